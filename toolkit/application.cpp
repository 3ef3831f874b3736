/*
 * Holds the one TApplication, reached through Application. Initialize derives the title and starts
 * the platform; Finalize destroys the forms before stopping it. InvokeHandler runs an event
 * handler and routes any exception to ShowException, which hands it to OnException or else prints
 * it and shows an error box.
 */
#include "application.h"

#include <cstdio>

namespace {

TApplication theApplication;

} // namespace

TApplication* Application = &theApplication;

std::string ApplicationTitleFor(const std::string& programPath)
{
    // For "/opt/game/TileGame.v2.bin", the name "TileGame.v2.bin" is cut to "TileGame", which then
    // becomes "Tilegame".
    std::string name = programPath.substr(programPath.find_last_of("/\\") + 1);
    name = name.substr(0, name.find('.'));
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (name[i] >= 'A' && name[i] <= 'Z')
            name[i] = char(name[i] - 'A' + 'a');
    }
    return name;
}

void TApplication::Initialize(const char* programPath)
{
    title_ = ApplicationTitleFor(programPath ? programPath : "");
    StartPlatform(programPath);
}

void TApplication::Finalize()
{
    forms_.clear();
    mainForm_ = nullptr;
    StopPlatform();
}

void TApplication::ShowException(const Exception& error)
{
    if (OnException) {
        OnException(error);
        return;
    }
    // The message also goes to the terminal, for runs without a desktop.
    std::fprintf(stderr, "%s: %s\n", title_.c_str(), error.what());
    ShowErrorBox(error.Message());
}

void InvokeHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& error) {
        Application->ShowException(error);
    } catch (const std::exception& error) {
        Application->ShowException(Exception(error.what()));
    } catch (...) {
        Application->ShowException(Exception(""));
    }
}
