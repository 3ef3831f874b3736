// The application in a web page: the page's event loop is the message loop,
// so Run shows the main form and hands control back to the browser for good.
#include "backend_web.h"

#include "toolkit/dib.h"
#include "toolkit/resources.h"

#include <emscripten/emscripten.h>

namespace {

void ShowMainIcon()
{
    const auto data = FindResourceData("MAINICON", "ICON");
    if (data.empty())
        return;
    try {
        dom::SetIcon(DecodeIcon(data, "MAINICON"));
    } catch (const Exception&) {
        // A broken icon leaves the page without one; the game still runs.
    }
}

} // namespace

// The embedded face, for the page to load before main() runs (boot.js).
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* rofo_web_font_data()
{
    return FindResourceData("ROFOPGOTHIC", "FONT").data();
}

extern "C" EMSCRIPTEN_KEEPALIVE int rofo_web_font_size()
{
    return int(FindResourceData("ROFOPGOTHIC", "FONT").size());
}

TApplication::TApplication() : impl_(std::make_unique<Impl>()) {}

TApplication::~TApplication() { Finalize(); }

void TApplication::StartPlatform(const char*)
{
    StartPage();
    ShowMainIcon();
}

void TApplication::StopPlatform() {}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->Show();
    // Unwinds out of main(): the page's event loop runs the game from here,
    // and Finalize is not reached while the page lives.
    emscripten_exit_with_live_runtime();
}

void TApplication::ShowErrorBox(const std::string& message)
{
    StartPage();
    dom::ShowMessageBox(title_, message);
}
