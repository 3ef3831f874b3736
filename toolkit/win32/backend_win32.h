// The Win32 backend's own declarations: the platform state behind the
// toolkit's classes and the helpers its sources share. This is the only
// header that includes windows.h; only sources in this folder (and the
// backend's tests) include it.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif

#include <windows.h>
#include <commctrl.h>
#include <imm.h>

// windows.h names that clash with the toolkit's own: TCanvas::TextOut would
// otherwise become TextOutW here and nowhere else.
#undef TextOut

#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/forms.h"
#include "toolkit/graphics.h"
#include "toolkit/timers.h"

#include <atomic>
#include <string>
#include <vector>

// --- Text encodings ------------------------------------------------------------

// The toolkit speaks UTF-8, Windows UTF-16: every conversion goes through these.
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);
std::string Narrow(const wchar_t* text, int length);

// --- Platform state --------------------------------------------------------------

enum class ControlKind { Button, Label, Edit, UpDown, Image };

struct TControl::Impl {
    ControlKind kind;
    TControl* control = nullptr;
    TForm* form = nullptr;
    HWND hwnd = nullptr;
    // Geometry in layout pixels (96 per inch); the window is placed at the
    // form's scale.
    TRect bounds;
    bool ownFont = false;
    TFont font;
    HFONT hfont = nullptr;   // made for the form's DPI, owned here when ownFont
    bool settingText = false;   // EN_CHANGE from our own SetText is not the player's
    WNDPROC baseProc = nullptr;   // of subclassed native controls
    TPicture* picture = nullptr;   // image controls
    std::string caption;   // labels: sized from it

    ~Impl();
};

struct TForm::Impl {
    TForm* form = nullptr;
    HWND hwnd = nullptr;
    int dpi = USER_DEFAULT_SCREEN_DPI;
    // The client area as laid out, in layout pixels.
    int clientWidth = 0;
    int clientHeight = 0;
    TColor colour = clBtnFace;
    HBRUSH brush = nullptr;
    HFONT hfont = nullptr;   // the form's font at its DPI
    std::vector<TControl::Impl*> controls;
    std::vector<HWND> tabOrder;
    HWND lastFocus = nullptr;
    // Scroll position in window pixels.
    int scrollX = 0;
    int scrollY = 0;
};

struct TTimer::Impl {
    TTimer* timer = nullptr;
    HANDLE waitable = nullptr;
    HANDLE stop = nullptr;
    HANDLE rearm = nullptr;   // Restart has set a new period
    HANDLE thread = nullptr;
    unsigned id = 0;
    // A tick is in the queue: the waiting thread posts no second one.
    std::atomic<bool> pending{false};
    // Ticks posted before the last restart belong to a period that is over.
    std::atomic<unsigned> generation{0};
    // When the current period began and how long it is (0: stopped), in
    // performance-counter counts; read by the waiting thread at a restart.
    std::atomic<long long> armedAt{0};
    std::atomic<long long> period{0};
};

struct TApplication::Impl {
    HINSTANCE instance = nullptr;
    HWND messageWindow = nullptr;   // receives the timers' ticks
    HANDLE fontMemory = nullptr;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    bool started = false;
};

struct TBackendAccess {
    static HWND Handle(const TControl& control) { return control.impl_->hwnd; }
    static TControl::Impl* ImplOf(const TControl& control) { return control.impl_.get(); }
    static HWND Handle(const TForm& form) { return form.impl_->hwnd; }
    static TForm::Impl* ImplOf(const TForm& form) { return form.impl_.get(); }
    static TApplication::Impl* ImplOf(const TApplication& application) { return application.impl_.get(); }
    static void Tick(TTimer& timer) { timer.Tick(); }
    static TTimer::Impl* ImplOf(const TTimer& timer) { return timer.impl_.get(); }
};

// --- Shared helpers -----------------------------------------------------------------

// Window classes of our own, registered when the platform starts.
inline constexpr const wchar_t* FormClassName = L"RofoForm";
inline constexpr const wchar_t* ImageClassName = L"RofoImage";
inline constexpr const wchar_t* MessageClassName = L"RofoMessages";
// A timer tick posted to the application's message window: wParam the
// timer's id, lParam the generation it belongs to.
inline constexpr UINT WM_ROFO_TICK = WM_APP + 1;

HINSTANCE ModuleInstance();
HWND MessageWindow();

LRESULT CALLBACK FormWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ImageWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The form a window belongs to (the form's own window or any of its
// descendants), or null.
TForm::Impl* FormOfWindow(HWND hwnd);
// One message of the loop: looked at by the form, then translated and
// dispatched.
void ProcessMessage(const MSG& msg);
// What the message loop does with a message before it is dispatched:
// true when it was handled and must not be dispatched.
bool PreTranslateFormMessage(const MSG& msg);
// Handles a tick message from a timer's waiting thread.
void DeliverTimerTick(WPARAM id, LPARAM generation);

// The DPI functions of Windows 10, looked up at run time so the program
// still starts on older systems, where they fall back on the system DPI.
int WindowDpi(HWND hwnd);
void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi);

// Layout pixels to window pixels at a DPI, and back (rounding outward).
int Scale(int value, int dpi);
int Unscale(int value, int dpi);

// Colours: toolkit colour to COLORREF, palette colours resolved.
COLORREF ToColorRef(TColor colour);

// A GDI font for a toolkit font at a DPI: em height -Height, the Shift-JIS
// character set, the face the system has. Crisp fonts are not anti-aliased.
enum class FontRendering { Crisp, Smooth };
HFONT CreateToolkitFont(const TFont& font, int dpi, FontRendering rendering);
// The face a request for this name resolves to: "ＭＳ Ｐゴシック" where the
// system has it, otherwise the embedded face.
std::wstring FaceFor(const std::string& name);
// Registers the embedded face; called once when the platform starts.
HANDLE RegisterEmbeddedFont();
inline constexpr const wchar_t* EmbeddedFace = L"Rofo PGothic";

// Places a control's window at its bounds for the form's DPI and scroll.
void PlaceControl(TControl::Impl& control);
// Re-creates the fonts and places every control again for a new DPI.
void ApplyFormDpi(TForm::Impl& form, int dpi);
// The font a control is drawn in now (its own or its form's).
HFONT ControlFont(const TControl::Impl& control);
// Sends a control its font and, for labels, sizes it to its text.
void RefreshControlFont(TControl::Impl& control);
