// The form on Win32: a top-level window whose client area holds the
// controls at the layout's positions scaled for its DPI, with scroll bars
// when it is made smaller than that layout.
#include "backend_win32.h"

#include <algorithm>

namespace {

// Scroll bars come and go with SetScrollInfo as the size asks.
constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// FormStyle and FormExStyle are used both to create the window and in SetBounds to size its frame,
// so the frame sizes computed there match the real window.
constexpr DWORD FormExStyle = WS_EX_APPWINDOW;

// Each TForm adds its Impl here in the constructor and removes it in the destructor; FormOfWindow
// searches this list to map any window back to its form.
std::vector<TForm::Impl*> liveForms;

// Reads the pointer stored on WM_NCCREATE; it is null before that message and after the destructor
// clears it.
TForm::Impl* FormOf(HWND hwnd) { return reinterpret_cast<TForm::Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

// Yields the control a window belongs to through its "RofoControl" property; a null handle or a
// window without the property gives null.
TControl::Impl* ControlOf(HWND hwnd)
{
    return hwnd ? static_cast<TControl::Impl*>(GetPropW(hwnd, L"RofoControl")) : nullptr;
}

// --- Scrolling ----------------------------------------------------------------------

void UpdateScrollBars(TForm::Impl& form)
{
    // The scroll range is the layout's client size scaled to the form's DPI, and the page is the
    // real client size. For example, clientWidth 400 at 144 DPI gives extent 600; a 500-pixel-wide
    // client allows positions 0 to 100, so a stored scrollX of 150 becomes 100 and dx is 50.
    RECT client{};
    GetClientRect(form.hwnd, &client);
    const int extents[2] = {Scale(form.clientWidth, form.dpi), Scale(form.clientHeight, form.dpi)};
    const int pages[2] = {client.right, client.bottom};
    int* positions[2] = {&form.scrollX, &form.scrollY};
    int dx = 0, dy = 0;
    for (int bar : {SB_HORZ, SB_VERT}) {
        const int i = bar == SB_HORZ ? 0 : 1;
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, extents[i] - 1, UINT(std::max(pages[i], 0)), 0, 0};
        // When the client is at least as large as the extent, the upper bound is 0, so the
        // position returns to 0 and the page covers the whole range.
        const int position = std::clamp(*positions[i], 0, std::max(extents[i] - pages[i], 0));
        (i == 0 ? dx : dy) = *positions[i] - position;
        *positions[i] = info.nPos = position;
        SetScrollInfo(form.hwnd, bar, &info, TRUE);
    }
    // dx and dy are old minus new, so a position pulled back moves the children right or down by
    // the same amount; nothing moves when the position held.
    if (dx || dy)
        ScrollWindowEx(form.hwnd, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

void Scroll(TForm::Impl& form, int bar, int request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(form.hwnd, bar, &info);
    // A line step is 16 layout pixels at the form's DPI, for example 20 pixels at 120 DPI.
    const int line = Scale(16, form.dpi);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= int(info.nPage); break;
    case SB_PAGEDOWN: position += int(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
    }
    // With nMax set to extent - 1 by UpdateScrollBars, nMax + 1 - nPage is extent - page, the same
    // upper bound UpdateScrollBars uses; SB_BOTTOM's nMax is pulled down to it here.
    position = std::clamp(position, 0, std::max(info.nMax + 1 - int(info.nPage), 0));
    int& current = bar == SB_HORZ ? form.scrollX : form.scrollY;
    // A positive delta scrolls the content right or down; only the axis of the requested bar
    // moves.
    const int delta = current - position;
    if (delta == 0)
        return;
    current = position;
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(form.hwnd, bar, &info, TRUE);
    ScrollWindowEx(form.hwnd, bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0, nullptr, nullptr, nullptr,
        nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

// --- Focus ---------------------------------------------------------------------------

void MoveFocus(TForm::Impl& form, bool backwards)
{
    // Only visible, enabled entries of the tab order take part, in the order SetTabOrder gave.
    std::vector<HWND> order;
    for (HWND hwnd : form.tabOrder)
        if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd))
            order.push_back(hwnd);
    if (order.empty())
        return;
    // If the focus is outside the list, Tab goes to the first entry and Shift+Tab to the last;
    // otherwise it wraps, so with three entries and the focus on the first, backwards gives (0 + 3
    // - 1) % 3 = 2.
    const auto at = std::find(order.begin(), order.end(), GetFocus());
    std::size_t next = 0;
    if (at == order.end())
        next = backwards ? order.size() - 1 : 0;
    else if (backwards)
        next = (std::size_t(at - order.begin()) + order.size() - 1) % order.size();
    else
        next = (std::size_t(at - order.begin()) + 1) % order.size();
    SetFocus(order[next]);
}

// --- Key preview ---------------------------------------------------------------------

// Characters outside the basic plane come as two WM_CHAR messages.
void PreviewUnit(TForm& form, WPARAM unit)
{
    // The high surrogate waits here between calls; it is a single static, shared by every form.
    static wchar_t high = 0;
    const auto c = wchar_t(unit);
    if (c >= 0xD800 && c <= 0xDBFF) {
        high = c;
        return;
    }
    char32_t key = c;
    if (c >= 0xDC00 && c <= 0xDFFF) {
        // A low surrogate with no high one before it is dropped.
        if (!high)
            return;
        // For example, high 0xD83D and low 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        key = 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(c) - 0xDC00);
    }
    // Any unit that is not a high surrogate clears the waiting one, so a high surrogate followed
    // by an ordinary character is dropped.
    high = 0;
    form.PreviewCharacter(key);
}

} // namespace

// GA_ROOT maps a control's window to its top-level form window; a null handle, as thread messages
// carry, gives null.
TForm::Impl* FormOfWindow(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    HWND root = GetAncestor(hwnd, GA_ROOT);
    for (TForm::Impl* form : liveForms)
        if (form->hwnd == root)
            return form;
    return nullptr;
}

// Returns true only when it handled a Tab or Enter key itself; every other message, and every
// window outside a live form, gives false.
bool PreTranslateFormMessage(const MSG& msg)
{
    TForm::Impl* form = FormOfWindow(msg.hwnd);
    if (!form)
        return false;
    switch (msg.message) {
    case WM_CHAR:
        // Seen here before any window of the form gets it, and still delivered.
        PreviewUnit(*form->form, msg.wParam);
        return false;
    case WM_KEYDOWN: {
        // The high bit of GetKeyState means the key is down; Tab or Enter pressed with Ctrl or Alt
        // is not taken here.
        const bool modified = (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
        if (msg.wParam == VK_TAB && !modified) {
            MoveFocus(*form, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
            return true;
        }
        // Enter (the keypad's too) clicks a focused button, as in a dialog.
        if (msg.wParam == VK_RETURN && !modified) {
            // The key message's window is the one with the focus, so this is the focused control.
            TControl::Impl* control = ControlOf(msg.hwnd);
            if (control && control->kind == ControlKind::Button) {
                static_cast<TButton*>(control->control)->Click();
                return true;
            }
        }
        return false;
    }
    default:
        return false;
    }
}

// Each control is refreshed and placed only after form.dpi and form.hfont hold the new values; the
// scroll bars follow because their extents depend on the DPI.
void ApplyFormDpi(TForm::Impl& form, int dpi)
{
    form.dpi = dpi;
    if (form.hfont)
        DeleteObject(form.hfont);
    form.hfont = CreateToolkitFont(form.form->Font(), dpi, FontRendering::Smooth);
    for (TControl::Impl* control : form.controls) {
        RefreshControlFont(*control);
        PlaceControl(*control);
    }
    UpdateScrollBars(form);
    InvalidateRect(form.hwnd, nullptr, TRUE);
}

LRESULT CALLBACK FormWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE is the first message carrying the create parameter; storing hwnd here sets
    // impl_->hwnd while CreateWindowExW is still running in the constructor.
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm::Impl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        form->hwnd = hwnd;
    }
    TForm::Impl* form = FormOf(hwnd);
    // Messages that come before WM_NCCREATE, or after the destructor clears the pointer, get
    // default handling only.
    if (!form)
        return DefWindowProcW(hwnd, message, wParam, lParam);

    switch (message) {
    case WM_ERASEBKGND: {
        RECT area{};
        GetClientRect(hwnd, &area);
        // Returning 1 tells the system the background is erased, filled with the form's colour.
        FillRect(reinterpret_cast<HDC>(wParam), &area, form->brush);
        return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        TControl::Impl* control = ControlOf(reinterpret_cast<HWND>(lParam));
        // The text colour is the control's own font colour when it has one, otherwise the form
        // font's; a window that is not a control gets clWindowText.
        const TColor text = control ? (control->ownFont ? control->font : form->form->Font()).Color : clWindowText;
        SetTextColor(dc, ToColorRef(text));
        if (control && control->kind == ControlKind::Label) {
            // Labels are opaque in the form's colour.
            SetBkMode(dc, OPAQUE);
            SetBkColor(dc, ToColorRef(form->colour));
            return reinterpret_cast<LRESULT>(form->brush);
        }
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_COMMAND: {
        TControl::Impl* control = ControlOf(reinterpret_cast<HWND>(lParam));
        // Menu and accelerator commands carry no control window, so they go to DefWindowProc.
        if (!control)
            break;
        const WORD code = HIWORD(wParam);
        if (control->kind == ControlKind::Button && code == BN_CLICKED) {
            static_cast<TButton*>(control->control)->Click();
            return 0;
        }
        if (control->kind == ControlKind::Edit) {
            auto* edit = static_cast<TEdit*>(control->control);
            // EN_CHANGE is not passed on while settingText is set on the control.
            if (code == EN_CHANGE && !control->settingText && edit->OnChange)
                InvokeHandler([edit] { edit->OnChange(edit); });
            else if (code == EN_KILLFOCUS && edit->OnExit)
                InvokeHandler([edit] { edit->OnExit(edit); });
            return 0;
        }
        break;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        TControl::Impl* control = ControlOf(header->hwndFrom);
        if (control && control->kind == ControlKind::UpDown && header->code == UDN_DELTAPOS) {
            const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
            auto* updown = static_cast<TUpDown*>(control->control);
            // Only the sign of iDelta counts, so each notification is one step however large the
            // change.
            const int delta = change->iDelta > 0 ? 1 : -1;
            InvokeHandler([updown, delta] { updown->Step(delta); });
            return TRUE;   // the position is ours: the control keeps its own still
        }
        break;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(hwnd, focus))
                form->lastFocus = focus;
        } else if (!HIWORD(wParam)) {
            // IsWindow guards against a remembered child that has since been destroyed.
            HWND target = form->lastFocus && IsWindow(form->lastFocus) ? form->lastFocus
                : form->tabOrder.empty()                           ? nullptr
                                                                   : form->tabOrder.front();
            if (target) {
                SetFocus(target);
                return 0;
            }
        }
        break;
    case WM_IME_CHAR:
        // A character an input method committed while the form itself had
        // the focus: DefWindowProc turns it into a sent WM_CHAR that the
        // message loop never sees.
        PreviewUnit(*form->form, wParam);
        break;
    case WM_SIZE:
        // A new client size changes each bar's page and may pull the positions back.
        UpdateScrollBars(*form);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // lParam 0 means the window's own scroll bars; messages from scroll-bar controls pass to
        // DefWindowProc.
        if (lParam == 0) {
            Scroll(*form, message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
            return 0;
        }
        break;
    case WM_MOUSEWHEEL: {
        // Integer division: -240 gives two line-down steps, and a delta smaller than WHEEL_DELTA
        // gives none.
        const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        for (int i = 0; i < std::abs(steps); ++i)
            Scroll(*form, SB_VERT, steps > 0 ? SB_LINEUP : SB_LINEDOWN);
        return 0;
    }
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        // The new DPI is applied before SetWindowPos, so the WM_SIZE it sends computes the scroll
        // bars with the new scale.
        ApplyFormDpi(*form, HIWORD(wParam));
        SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
            suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_CLOSE:
        // The window stays until its form is destroyed; closing the main
        // form ends the message loop.
        ShowWindow(hwnd, SW_HIDE);
        // The window is hidden rather than destroyed, so the form object stays valid; only the
        // main form ends the run.
        if (Application->MainForm() == form->form)
            PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The brush exists before the window so the first WM_ERASEBKGND can use it; the form is listed
// before creation so FormOfWindow finds it for messages sent during CreateWindowExW.
TForm::TForm(TApplication*) : impl_(std::make_unique<Impl>())
{
    impl_->form = this;
    impl_->brush = CreateSolidBrush(ToColorRef(impl_->colour));
    liveForms.push_back(impl_.get());
    CreateWindowExW(FormExStyle, FormClassName, L"", FormStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
        CW_USEDEFAULT, nullptr, nullptr, ModuleInstance(), impl_.get());
    // The DPI is read only after WM_NCCREATE has set impl_->hwnd.
    impl_->dpi = WindowDpi(impl_->hwnd);
    impl_->hfont = CreateToolkitFont(font_, impl_->dpi, FontRendering::Smooth);
    // Icons are set only when the application has a backend part and the window was created.
    if (const auto* app = TBackendAccess::ImplOf(*Application); app && impl_->hwnd) {
        if (app->bigIcon)
            SendMessageW(impl_->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(app->bigIcon));
        if (app->smallIcon)
            SendMessageW(impl_->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(app->smallIcon));
    }
}

// The user-data pointer is cleared before DestroyWindow, so the messages destruction sends go to
// DefWindowProc and not to this form.
TForm::~TForm()
{
    std::erase(liveForms, impl_.get());
    if (impl_->hwnd) {
        SetWindowLongPtrW(impl_->hwnd, GWLP_USERDATA, 0);
        DestroyWindow(impl_->hwnd);
    }
    if (impl_->hfont)
        DeleteObject(impl_->hfont);
    DeleteObject(impl_->brush);
}

// For example, if the 96-DPI frame adds 16 by 39, an outer size of 416 by 339 leaves a 400 by 300
// layout client; at 144 DPI that is 600 by 450, with the 144-DPI frame added around it.
void TForm::SetBounds(int left, int top, int outerWidth, int outerHeight)
{
    // The client area is what the frame leaves of the outer size at the
    // layout's 96 pixels per inch; at other DPIs it is scaled and the frame
    // drawn at that DPI added around it.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectForDpi(frame, FormStyle, FormExStyle, USER_DEFAULT_SCREEN_DPI);
    impl_->clientWidth = outerWidth - (frame.right - frame.left);
    impl_->clientHeight = outerHeight - (frame.bottom - frame.top);
    const int dpi = impl_->dpi;
    RECT outer{0, 0, Scale(impl_->clientWidth, dpi), Scale(impl_->clientHeight, dpi)};
    AdjustWindowRectForDpi(outer, FormStyle, FormExStyle, dpi);
    SetWindowPos(impl_->hwnd, nullptr, Scale(left, dpi), Scale(top, dpi), outer.right - outer.left,
        outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateScrollBars(*impl_);
}

// These are layout sizes at 96 DPI, not window pixels.
int TForm::ClientWidth() const { return impl_->clientWidth; }
int TForm::ClientHeight() const { return impl_->clientHeight; }

std::string TForm::Caption() const
{
    const int length = GetWindowTextLengthW(impl_->hwnd);
    // One extra character leaves room for the terminator GetWindowTextW writes; the resize then
    // drops it.
    std::wstring text(std::size_t(length) + 1, L'\0');
    GetWindowTextW(impl_->hwnd, text.data(), length + 1);
    text.resize(std::size_t(length));
    return Narrow(text);
}

void TForm::SetCaption(const std::string& caption) { SetWindowTextW(impl_->hwnd, Widen(caption).c_str()); }

void TForm::SetColor(TColor colour)
{
    impl_->colour = colour;
    // The old brush is deleted before its replacement is stored; the repaint then erases with the
    // new colour.
    DeleteObject(impl_->brush);
    impl_->brush = CreateSolidBrush(ToColorRef(colour));
    InvalidateRect(impl_->hwnd, nullptr, TRUE);
}

void TForm::SetFont(const TFont& font)
{
    font_ = font;
    // Rebuilds the form font and re-places the controls at the current DPI.
    ApplyFormDpi(*impl_, impl_->dpi);
}

void TForm::SetTabOrder(std::initializer_list<TControl*> controls)
{
    // Replaces any earlier order; the list's order is the Tab order.
    impl_->tabOrder.clear();
    for (TControl* control : controls)
        impl_->tabOrder.push_back(TBackendAccess::Handle(*control));
}

void TForm::Show()
{
    ShowWindow(impl_->hwnd, SW_SHOW);
    UpdateWindow(impl_->hwnd);
    // The first tab entry gets the focus unless the focus is already inside this form.
    if (!impl_->tabOrder.empty() && !IsChild(impl_->hwnd, GetFocus()))
        SetFocus(impl_->tabOrder.front());
}

void TForm::Close()
{
    // Closing goes through WM_CLOSE, so it hides the form and, for the main form, ends the loop
    // just as the close box does.
    if (impl_->hwnd)
        SendMessageW(impl_->hwnd, WM_CLOSE, 0, 0);
}
