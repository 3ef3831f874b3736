// Runs the unit tests inside one application object; on Qt, on its
// offscreen platform unless a display was asked for.
#include "toolkit/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
#ifndef _WIN32
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
    Application->Initialize("rofo");
    const int result = RUN_ALL_TESTS();
    Application->Finalize();
    return result;
}
