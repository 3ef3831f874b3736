// The application on Win32: window classes, the embedded face, the icon,
// the message loop and the error box.
#include "backend_win32.h"

#include "toolkit/resources.h"

namespace {

// Set by StartPlatform; until then, and for any code running before it, ModuleInstance falls back
// on the executable's own module handle.
HINSTANCE instance = nullptr;
// Mirrors the application's message window so that free functions such as MakeControl can reach
// it; it is null before StartPlatform and after StopPlatform.
HWND messageWindow = nullptr;

// Looks the export up in the user32 already loaded into the process and yields null when the
// module or the name is missing, so every caller must test the pointer before calling it.
template <class Function>
Function SystemFunction(const char* name)
{
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using SetProcessDpiAwarenessContextFunction = BOOL(WINAPI*)(HANDLE);

// Tick messages go to the timers with the timer's id and generation unchanged; every other message
// takes the default path.
LRESULT CALLBACK MessageWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ROFO_TICK) {
        DeliverTimerTick(wParam, lParam);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A window class of the program's own: the arrow cursor, no background brush
// (every window paints itself), icons only where given.
void RegisterOwnClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, UINT style = 0,
    HICON icon = nullptr, HICON smallIcon = nullptr)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

// Only the form class takes double-click messages and the icons; image and message windows get
// neither.
void RegisterClasses(TApplication::Impl& impl)
{
    RegisterOwnClass(impl.instance, FormClassName, FormWindowProc, CS_DBLCLKS, impl.bigIcon, impl.smallIcon);
    RegisterOwnClass(impl.instance, ImageClassName, ImageWindowProc);
    // Message-only: it is never shown, the cursor does not matter.
    RegisterOwnClass(impl.instance, MessageClassName, MessageWindowProc);
}

} // namespace

HINSTANCE ModuleInstance() { return instance ? instance : GetModuleHandleW(nullptr); }
HWND MessageWindow() { return messageWindow; }

// Tries the window's own DPI first, but only when that function exists and answers non-zero;
// otherwise it reads the screen's vertical DPI, and if that is not positive it uses 96.
int WindowDpi(HWND hwnd)
{
    static const auto getDpiForWindow = SystemFunction<GetDpiForWindowFunction>("GetDpiForWindow");
    if (hwnd && getDpiForWindow) {
        if (const UINT dpi = getDpiForWindow(hwnd))
            return int(dpi);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

// Falls back on the DPI-unaware adjustment both when the function is missing and when it fails;
// neither call counts a menu.
void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi)
{
    static const auto adjust = SystemFunction<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    if (adjust && adjust(&rect, style, FALSE, exStyle, UINT(dpi)))
        return;
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

TApplication::TApplication() : impl_(std::make_unique<Impl>()) {}

TApplication::~TApplication() { Finalize(); }

// A second call does nothing while started is set; the argument is ignored.
void TApplication::StartPlatform(const char*)
{
    if (impl_->started)
        return;
    impl_->started = true;
    impl_->instance = instance = GetModuleHandleW(nullptr);

    // The title comes from the executable's own file, whatever the command
    // line said; it is also the error box's title.
    std::wstring path(MAX_PATH, L'\0');
    // GetModuleFileNameW returns the full buffer size when it truncates, so the buffer doubles
    // until the name fits, for example from 260 to 520 characters.
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    title_ = ApplicationTitleFor(Narrow(path));

    // The manifest asks for this already; a copy without it still gets crisp
    // scaling rather than the system's blurred stretch.
    if (const auto setAwareness = SystemFunction<SetProcessDpiAwarenessContextFunction>("SetProcessDpiAwarenessContext"))
        setAwareness(reinterpret_cast<HANDLE>(-4));   // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2

    // The up-down class must be registered here before any TUpDown can create its window.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);

    // StopPlatform removes the registered face again, using this handle.
    impl_->fontMemory = RegisterEmbeddedFont();
    // The icons are loaded only when the resource exists; otherwise the form class is registered
    // with null icons.
    if (!FindResourceData("MAINICON", "ICON").empty()) {
        impl_->bigIcon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
            GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
        impl_->smallIcon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
            GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    }
    RegisterClasses(*impl_);
    // The message-only window must exist before ticks arrive, and controls made without a form are
    // parented to it.
    impl_->messageWindow = messageWindow = CreateWindowExW(0, MessageClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
        nullptr, instance, nullptr);
}

// Undoes StartPlatform only if it ran, so calling it twice, or from the destructor after an
// explicit stop, is harmless.
void TApplication::StopPlatform()
{
    if (!impl_->started)
        return;
    impl_->started = false;
    if (impl_->messageWindow)
        DestroyWindow(impl_->messageWindow);
    impl_->messageWindow = messageWindow = nullptr;
    UnregisterClassW(FormClassName, impl_->instance);
    UnregisterClassW(ImageClassName, impl_->instance);
    UnregisterClassW(MessageClassName, impl_->instance);
    if (impl_->bigIcon)
        DestroyIcon(impl_->bigIcon);
    if (impl_->smallIcon)
        DestroyIcon(impl_->smallIcon);
    impl_->bigIcon = impl_->smallIcon = nullptr;
    if (impl_->fontMemory)
        RemoveFontMemResourceEx(impl_->fontMemory);
    impl_->fontMemory = nullptr;
}

// Does nothing without a main form; the loop ends when GetMessageW returns 0 on WM_QUIT or -1 on
// an error.
void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->Show();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        ProcessMessage(msg);
}

// The form's pre-translation gets the first look, so keys it consumes never reach
// TranslateMessage.
void ProcessMessage(const MSG& msg)
{
    if (PreTranslateFormMessage(msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

// The main form owns the box only while it is visible; without an owner, MB_TASKMODAL blocks the
// thread's top-level windows instead.
void TApplication::ShowErrorBox(const std::string& message)
{
    HWND window = mainForm_ ? TBackendAccess::Handle(*mainForm_) : nullptr;
    HWND owner = window && IsWindowVisible(window) ? window : nullptr;
    MessageBoxW(owner, Widen(message).c_str(), Widen(title_).c_str(),
        MB_OK | MB_ICONERROR | (owner ? MB_APPLMODAL : MB_TASKMODAL));
}
