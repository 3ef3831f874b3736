// Compiled only by the test that expects it to fail: game code sees the
// toolkit's headers, never the platform's.
#include "ROFOmain.h"

#include <QWidget>
