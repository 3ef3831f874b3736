// Native controls on Win32: BUTTON, STATIC, EDIT and the up-down of the
// common controls, and an image window class of our own.
#include "backend_win32.h"

#include <algorithm>

namespace {

// Property under which each control's window keeps a pointer to its Impl; ControlOf reads it and
// the Impl destructor removes it.
constexpr const wchar_t* ControlProperty = L"RofoControl";

TForm::Impl* FormImpl(TForm* form) { return form ? TBackendAccess::ImplOf(*form) : nullptr; }

// The window starts at zero size until SetBounds places it, and without a form it hangs under the
// hidden message window. It joins the form's controls list and gets its font without a redraw.
std::unique_ptr<TControl::Impl> MakeControl(TForm* owner, ControlKind kind, const wchar_t* windowClass, DWORD style,
    DWORD exStyle = 0)
{
    auto impl = std::make_unique<TControl::Impl>();
    impl->kind = kind;
    impl->form = owner;
    TForm::Impl* form = FormImpl(owner);
    HWND parent = form ? form->hwnd : MessageWindow();
    impl->hwnd = CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0,
        0, parent, nullptr, ModuleInstance(), nullptr);
    SetPropW(impl->hwnd, ControlProperty, impl.get());
    // Each control lies above the ones made before it, as in the layout.
    SetWindowPos(impl->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (form)
        form->controls.push_back(impl.get());
    SendMessageW(impl->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont(*impl)), FALSE);
    return impl;
}

// Returns null for windows that were not made by MakeControl, and for a control whose Impl has
// already removed the property.
TControl::Impl* ControlOf(HWND hwnd) { return static_cast<TControl::Impl*>(GetPropW(hwnd, ControlProperty)); }

// One extra character makes room for the terminator; the result is cut to the copied count, so a
// failed call yields an empty string.
std::wstring WindowText(HWND hwnd)
{
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(std::size_t(length) + 1, L'\0');
    const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(std::size_t(std::max(copied, 0)));
    return text;
}

// Controls without a form are treated as 96 DPI.
int FormDpi(const TControl::Impl& control)
{
    const TForm::Impl* form = FormImpl(control.form);
    return form ? form->dpi : USER_DEFAULT_SCREEN_DPI;
}

// A label as wide and high as its text in its font.
void FitLabel(TControl::Impl& label)
{
    // The text is measured in window pixels with the label's current font, then both sizes are
    // turned back into layout pixels at the form's DPI before the window is placed again.
    const std::wstring text = Widen(label.caption);
    HDC dc = GetDC(label.hwnd);
    HGDIOBJ old = SelectObject(dc, ControlFont(label));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(label.hwnd, dc);
    const int dpi = FormDpi(label);
    // Unscale rounds outward, so at 144 DPI an extent of 100 window pixels gives 67 layout pixels
    // rather than 66.
    label.bounds.Right = label.bounds.Left + Unscale(extent.cx, dpi);
    label.bounds.Bottom = label.bounds.Top + Unscale(metrics.tmHeight, dpi);
    PlaceControl(label);
}

} // namespace

// The control leaves the form's controls list, tab order and last-focus record before its window
// goes, so the form keeps no pointer to it. Its own font is deleted only after the window that
// used it is destroyed.
TControl::Impl::~Impl()
{
    if (TForm::Impl* owner = FormImpl(form)) {
        std::erase(owner->controls, this);
        std::erase(owner->tabOrder, hwnd);
        if (owner->lastFocus == hwnd)
            owner->lastFocus = nullptr;
    }
    if (hwnd) {
        RemovePropW(hwnd, ControlProperty);
        DestroyWindow(hwnd);
    }
    if (ownFont && hfont)
        DeleteObject(hfont);
}

// The order is: the control's own font, then the form's font at the form's DPI, then the stock GUI
// font for controls without a form.
HFONT ControlFont(const TControl::Impl& control)
{
    if (control.ownFont && control.hfont)
        return control.hfont;
    const TForm::Impl* form = FormImpl(control.form);
    return form ? form->hfont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The old font is deleted before its replacement is made at the form's current DPI. TRUE asks for
// a redraw, and labels are refitted because their size depends on the font.
void RefreshControlFont(TControl::Impl& control)
{
    if (control.ownFont) {
        if (control.hfont)
            DeleteObject(control.hfont);
        control.hfont = CreateToolkitFont(control.font, FormDpi(control), FontRendering::Smooth);
    }
    SendMessageW(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont(control)), TRUE);
    if (control.kind == ControlKind::Label)
        FitLabel(control);
}

// Each edge is scaled on its own and the scroll offset subtracted, and the size is the difference
// of the scaled edges, so controls that touch in layout pixels still touch at any DPI.
void PlaceControl(TControl::Impl& control)
{
    const TForm::Impl* form = FormImpl(control.form);
    const int dpi = FormDpi(control);
    const int scrollX = form ? form->scrollX : 0;
    const int scrollY = form ? form->scrollY : 0;
    const int left = Scale(control.bounds.Left, dpi) - scrollX;
    const int top = Scale(control.bounds.Top, dpi) - scrollY;
    SetWindowPos(control.hwnd, nullptr, left, top, Scale(control.bounds.Right, dpi) - scrollX - left,
        Scale(control.bounds.Bottom, dpi) - scrollY - top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- TControl ----------------------------------------------------------------

TControl::TControl(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->control = this; }

TControl::~TControl() = default;

int TControl::Left() const { return impl_->bounds.Left; }
int TControl::Top() const { return impl_->bounds.Top; }
int TControl::Width() const { return impl_->bounds.Width(); }
int TControl::Height() const { return impl_->bounds.Height(); }

// The bounds are stored in layout pixels, and PlaceControl then converts them for the form's DPI
// and scroll.
void TControl::SetBounds(int left, int top, int width, int height)
{
    impl_->bounds = {left, top, left + width, top + height};
    PlaceControl(*impl_);
}

// Reads only the window's own WS_VISIBLE bit, so a control reports itself visible even while its
// form is hidden.
bool TControl::Visible() const { return (GetWindowLongPtrW(impl_->hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

// SW_SHOWNA shows the control without activating it or moving the focus.
void TControl::SetVisible(bool visible) { ShowWindow(impl_->hwnd, visible ? SW_SHOWNA : SW_HIDE); }

void TControl::SetFont(const TFont& font)
{
    impl_->ownFont = true;
    impl_->font = font;
    RefreshControlFont(*impl_);
}

bool TControl::Focused() const { return GetFocus() == impl_->hwnd; }
void TControl::SetFocus() { ::SetFocus(impl_->hwnd); }

// --- TButton -----------------------------------------------------------------

TButton::TButton(TForm* owner)
    : TControl(MakeControl(owner, ControlKind::Button, WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON))
{
}

std::string TButton::Caption() const { return Narrow(WindowText(impl_->hwnd)); }
void TButton::SetCaption(const std::string& caption) { SetWindowTextW(impl_->hwnd, Widen(caption).c_str()); }

// Nothing happens without a handler; a handler that is set runs inside InvokeHandler.
void TButton::Click()
{
    if (OnClick)
        InvokeHandler([this] { OnClick(this); });
}

// --- TLabel ------------------------------------------------------------------

TLabel::TLabel(TForm* owner)
    : TControl(MakeControl(owner, ControlKind::Label, WC_STATICW, SS_LEFT | SS_NOPREFIX))
{
}

std::string TLabel::Caption() const { return impl_->caption; }

// The caption is kept in the Impl as well as in the window, because FitLabel measures the stored
// copy.
void TLabel::SetCaption(const std::string& caption)
{
    impl_->caption = caption;
    SetWindowTextW(impl_->hwnd, Widen(caption).c_str());
    FitLabel(*impl_);
}

void TLabel::SetFont(const TFont& font) { TControl::SetFont(font); }

// --- TEdit -------------------------------------------------------------------

namespace {

// The up, down and Enter keys reach the box's owner before the box.
LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    // The reference data passed to SetWindowSubclass is the control's Impl, and its back pointer
    // leads to the TEdit.
    auto* control = reinterpret_cast<TControl::Impl*>(data);
    auto* edit = static_cast<TEdit*>(control->control);
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_RETURN)) {
        // Mapped to the toolkit's key codes; the handler may set key to 0 to swallow the key
        // altogether.
        int key = wParam == VK_UP ? vkUp : wParam == VK_DOWN ? vkDown : vkReturn;
        if (edit->OnKeyDown)
            InvokeHandler([edit, &key] { edit->OnKeyDown(edit, key); });
        if (key == 0)
            return 0;
        if (key == vkReturn) {
            // Enter ends the editing, as leaving the box does.
            if (edit->OnExit)
                InvokeHandler([edit] { edit->OnExit(edit); });
            // Enter is never passed on; Up and Down fall through to the box's default handling
            // unless swallowed.
            return 0;
        }
    }
    // A single-line box beeps at the character Enter makes.
    if (message == WM_CHAR && (wParam == L'\r' || wParam == L'\n'))
        return 0;
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

} // namespace

TEdit::TEdit(TForm* owner)
    : TControl(MakeControl(owner, ControlKind::Edit, WC_EDITW, ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE))
{
    // Subclass id 1, with the Impl as reference data for EditProc.
    SetWindowSubclass(impl_->hwnd, EditProc, 1, reinterpret_cast<DWORD_PTR>(impl_.get()));
    // Numbers and the elapsed time: the input method stays out of the box.
    ImmAssociateContextEx(impl_->hwnd, nullptr, 0);
}

std::string TEdit::Text() const { return Narrow(WindowText(impl_->hwnd)); }

// The flag is raised only while SetWindowTextW runs, during which the box sends its change
// notification, so that notice can be told apart from the player's typing.
void TEdit::SetText(const std::string& text)
{
    impl_->settingText = true;
    SetWindowTextW(impl_->hwnd, Widen(text).c_str());
    impl_->settingText = false;
}

// Clears or sets only the WS_TABSTOP bit and leaves the rest of the style as it is.
void TEdit::SetTabStop(bool tabStop)
{
    LONG_PTR style = GetWindowLongPtrW(impl_->hwnd, GWL_STYLE);
    style = tabStop ? style | WS_TABSTOP : style & ~LONG_PTR(WS_TABSTOP);
    SetWindowLongPtrW(impl_->hwnd, GWL_STYLE, style);
}

// --- TUpDown -----------------------------------------------------------------

TUpDown::TUpDown(TForm* owner) : TControl(MakeControl(owner, ControlKind::UpDown, UPDOWN_CLASSW, 0))
{
    // The control's own position is never shown or used: it sits mid-range so
    // both arrows always report a step, which the form takes and vetoes.
    SendMessageW(impl_->hwnd, UDM_SETRANGE32, 0, 100);
    SendMessageW(impl_->hwnd, UDM_SETPOS32, 0, 50);
}

// --- TImage ------------------------------------------------------------------

namespace {

// Running total of layout pixels copied to the screen by PaintImage; PaintedArea reads it and
// ResetPaintedArea zeroes it.
long long paintedArea = 0;

void PaintImage(HWND hwnd, TControl::Impl& control)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    const int dpi = FormDpi(control);
    const TForm::Impl* form = FormImpl(control.form);
    HBRUSH background = form ? form->brush : GetSysColorBrush(COLOR_BTNFACE);
    const TPixels* pixels =
        control.picture && !control.picture->Empty() ? &control.picture->Bitmap().Pixels() : nullptr;

    // The invalid rectangle in layout pixels, rounded outward.
    const RECT& dirty = paint.rcPaint;
    TRect wanted{MulDiv(dirty.left, USER_DEFAULT_SCREEN_DPI, dpi), MulDiv(dirty.top, USER_DEFAULT_SCREEN_DPI, dpi),
        Unscale(dirty.right, dpi), Unscale(dirty.bottom, dpi)};
    // Empty when there is no picture, or when the dirty area lies outside it; then the whole dirty
    // area is filled with the background.
    const TRect shown = pixels ? Intersect(wanted, pixels->Bounds()) : TRect{};
    if (!shown.IsEmpty()) {
        // Only the rows in question, described as a top-down DIB of their own.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        // The full row width keeps each row's stride equal to the pixel buffer's, and the negative
        // height makes the DIB top-down, starting at row shown.Top.
        info.bmiHeader.biWidth = pixels->Width();
        info.bmiHeader.biHeight = -shown.Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        const int left = Scale(shown.Left, dpi);
        const int top = Scale(shown.Top, dpi);
        // Whole pixels, each one a uniform block: no smoothing.
        SetStretchBltMode(dc, COLORONCOLOR);
        // The source x is shown.Left and the source y is 0, because the DIB begins at the first
        // shown row.
        StretchDIBits(dc, left, top, Scale(shown.Right, dpi) - left, Scale(shown.Bottom, dpi) - top, shown.Left, 0,
            shown.Width(), shown.Height(), pixels->Row(shown.Top), &info, DIB_RGB_COLORS, SRCCOPY);
        paintedArea += (long long)shown.Width() * shown.Height();
        // The drawn block is clipped out, so the FillRect below paints only around the picture and
        // never over it.
        ExcludeClipRect(dc, left, top, Scale(shown.Right, dpi), Scale(shown.Bottom, dpi));
    }
    // Outside the picture the form's colour shows.
    FillRect(dc, &dirty, background);
    EndPaint(hwnd, &paint);
}

} // namespace

// Windows whose control property is missing fall back on default painting.
LRESULT CALLBACK ImageWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TControl::Impl* control = ControlOf(hwnd);
    switch (message) {
    case WM_ERASEBKGND:
        return 1;   // WM_PAINT covers every pixel
    case WM_PAINT:
        if (control) {
            PaintImage(hwnd, *control);
            return 0;
        }
        break;
    case WM_NCHITTEST:
        // Pictures take no clicks, as in the layout they are drawn on the form.
        return HTTRANSPARENT;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The listener captures the Impl, not the TImage, and turns each changed layout rectangle into
// window pixels at the form's DPI. Only that area is invalidated, with no erase.
TImage::TImage(TForm* owner) : TControl(MakeControl(owner, ControlKind::Image, ImageClassName, 0))
{
    impl_->picture = &Picture;
    Picture.SetListener([impl = impl_.get()](const TRect& r) {
        const int dpi = FormDpi(*impl);
        const RECT area{Scale(r.Left, dpi), Scale(r.Top, dpi), Scale(r.Right, dpi), Scale(r.Bottom, dpi)};
        InvalidateRect(impl->hwnd, &area, FALSE);
    });
}

long long PaintedArea() { return paintedArea; }
void ResetPaintedArea() { paintedArea = 0; }
