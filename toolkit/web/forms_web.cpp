// The form as a positioned <div> of the client area's size, and the page's
// keyboard: key preview, and Tab moving through the form's tab order.
#include "backend_web.h"

#include <emscripten/html5.h>

#include <algorithm>

namespace {

// Controls are placed at client coordinates; labels and inputs use the
// embedded face. Hidden controls keep their layout (labels are measured).
const char* const StyleSheet = R"css(
.rofo-form { position: relative; flex: none; overflow: hidden; visibility: hidden;
  font-family: "Rofo PGothic", sans-serif; font-size: 12px; color: rgb(0, 0, 0);
  -webkit-user-select: none; user-select: none; }
.rofo-form.rofo-shown { visibility: visible; }
.rofo-form > * { position: absolute; box-sizing: border-box; margin: 0; }
.rofo-button { font: inherit; color: inherit; padding: 0; border: 1px solid rgb(173, 173, 173);
  border-radius: 0; background: rgb(225, 225, 225); }
.rofo-button:hover { border-color: rgb(0, 120, 215); background: rgb(229, 241, 251); }
.rofo-button:active { background: rgb(204, 228, 247); }
.rofo-label { white-space: pre; line-height: normal; background-color: inherit; }
.rofo-edit { font: inherit; color: inherit; padding: 0 2px; border: 1px solid rgb(122, 122, 122);
  border-radius: 0; background: rgb(255, 255, 255); outline: none; -webkit-user-select: text; user-select: text; }
.rofo-edit:focus { border-color: rgb(0, 120, 215); }
.rofo-updown { display: flex; flex-direction: column; }
.rofo-arrow { position: relative; flex: 1 1 0; min-height: 0; padding: 0; margin: 0;
  border: 1px solid rgb(173, 173, 173); border-radius: 0; background: rgb(225, 225, 225); }
.rofo-arrow:hover { background: rgb(229, 241, 251); }
.rofo-arrow:active { background: rgb(204, 228, 247); }
.rofo-arrow::after { content: ""; position: absolute; left: 50%; top: 50%; margin: -2px 0 0 -4px;
  border: 4px solid transparent; }
.rofo-up::after { border-top-width: 0; border-bottom-color: rgb(0, 0, 0); }
.rofo-down::after { border-bottom-width: 0; border-top-color: rgb(0, 0, 0); }
.rofo-image { overflow: hidden; }
.rofo-image > canvas { display: block; image-rendering: pixelated; }
.rofo-box { min-width: 240px; max-width: 480px; padding: 0; border: 1px solid rgb(0, 120, 215);
  font: 12px "Rofo PGothic", sans-serif; background: rgb(255, 255, 255); color: rgb(0, 0, 0); }
.rofo-box::backdrop { background: rgba(0, 0, 0, 0.1); }
.rofo-box-caption { padding: 6px 10px; background: rgb(240, 240, 240); }
.rofo-box-text { margin: 20px 16px; white-space: pre-wrap; }
.rofo-box form { padding: 10px 16px; text-align: right; background: rgb(240, 240, 240); }
.rofo-box button { min-width: 75px; font: inherit; }
)css";

std::vector<TForm*>& Forms()
{
    static std::vector<TForm*> forms;
    return forms;
}

// Set when a key press was handed to the key preview, so that the text it
// inserts into an edit box is not handed over a second time.
bool keyPreviewed = false;

// The code points of UTF-8 text; a broken sequence gives U+FFFD.
std::u32string CodePoints(const std::string& text)
{
    std::u32string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at++]);
        const int extra = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
        if (extra < 0 || at + extra > text.size()) {
            out += U'\uFFFD';
            continue;
        }
        char32_t c = extra == 0 ? lead : lead & (0x3f >> extra);
        for (int i = 0; i < extra; ++i)
            c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3f);
        out += c;
    }
    return out;
}

// The form a key belongs to: the one holding the focus, or, with nothing
// focused, the first form on show. Keys for anything else (an error box) are
// not the form's.
TForm* KeyForm()
{
    const dom::Element focused = dom::Focused();
    if (focused < 0)
        return nullptr;
    for (TForm* form : Forms()) {
        const TForm::Impl& impl = TBackendAccess::Of(*form);
        if (impl.closed || !impl.shown)
            continue;
        if (focused == 0 || dom::Contains(impl.element, focused))
            return form;
    }
    return nullptr;
}

// Tab and Shift+Tab: the next (previous) visible control of the tab order,
// round and round.
bool MoveFocus(TForm& form, bool back)
{
    std::vector<TControl*> stops;
    for (TControl* control : TBackendAccess::Of(form).tabOrder) {
        if (control->Visible())
            stops.push_back(control);
    }
    if (stops.empty())
        return false;
    const auto at = std::find_if(stops.begin(), stops.end(), [](TControl* c) { return c->Focused(); });
    const int n = int(stops.size());
    int next = back ? n - 1 : 0;
    if (at != stops.end())
        next = (int(at - stops.begin()) + (back ? n - 1 : 1)) % n;
    stops[std::size_t(next)]->SetFocus();
    return true;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void*)
{
    keyPreviewed = false;
    TForm* form = KeyForm();
    if (!form)
        return false;
    const std::string key = e->key;
    if (key == "Tab" && !e->ctrlKey && !e->altKey && !e->metaKey)
        return MoveFocus(*form, e->shiftKey);
    // 229 is a key taken by an input method: its text comes with compositionend.
    if (e->keyCode == 229 || (e->ctrlKey && !e->altKey) || e->metaKey)
        return false;
    const std::u32string typed = CodePoints(key);
    if (typed.size() != 1)
        return false;
    keyPreviewed = true;
    TBackendAccess::PreviewCharacter(*form, typed[0]);
    return false;   // the focused control still gets the key
}

EM_BOOL OnKeyUp(int, const EmscriptenKeyboardEvent*, void*)
{
    keyPreviewed = false;
    return false;
}

// Text that arrives without a key press of its own: committed by an input
// method, or inserted by an on-screen keyboard.
void PreviewText(const std::string& text)
{
    TForm* form = KeyForm();
    if (!form)
        return;
    for (char32_t c : CodePoints(text))
        TBackendAccess::PreviewCharacter(*form, c);
}

void OnInput(const dom::InputEvent& e)
{
    if (e.inputType != "insertText" || e.composing)
        return;
    if (keyPreviewed) {
        keyPreviewed = false;
        return;
    }
    PreviewText(e.data);
}

void OnCompositionEnd(const dom::InputEvent& e) { PreviewText(e.data); }

} // namespace

void StartPage()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    dom::Init(StyleSheet);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, OnKeyDown);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, OnKeyUp);
    dom::Listen(0, "input", true, OnInput);
    dom::Listen(0, "compositionend", true, OnCompositionEnd);
    TrackPointer();
}

void RegisterForm(TForm* form) { Forms().push_back(form); }

void UnregisterForm(TForm* form) { std::erase(Forms(), form); }

TForm::TForm(TApplication*) : impl_(std::make_unique<Impl>())
{
    StartPage();
    impl_->element = dom::Create("div", 0, "rofo-form");
    SetColor(clBtnFace);
    RegisterForm(this);
}

TForm::~TForm()
{
    UnregisterForm(this);
    dom::Remove(impl_->element);
}

void TForm::SetBounds(int, int, int outerWidth, int outerHeight)
{
    // A page places the form itself (the shell centres it): only the size counts.
    impl_->clientWidth = std::max(0, outerWidth - 2 * FrameBorder);
    impl_->clientHeight = std::max(0, outerHeight - 2 * FrameBorder - FrameCaption);
    dom::SetStyle(impl_->element, "width", std::to_string(impl_->clientWidth) + "px");
    dom::SetStyle(impl_->element, "height", std::to_string(impl_->clientHeight) + "px");
}

int TForm::ClientWidth() const { return impl_->clientWidth; }
int TForm::ClientHeight() const { return impl_->clientHeight; }

std::string TForm::Caption() const { return impl_->caption; }

void TForm::SetCaption(const std::string& caption)
{
    impl_->caption = caption;
    dom::SetTitle(caption);
}

void TForm::SetColor(TColor colour) { dom::SetStyle(impl_->element, "background-color", CssColor(colour)); }

void TForm::SetFont(const TFont& font)
{
    font_ = font;
    dom::SetStyle(impl_->element, "font", CssFont(font));
    dom::SetStyle(impl_->element, "color", CssColor(font.Color));
}

void TForm::SetTabOrder(std::initializer_list<TControl*> controls)
{
    impl_->tabOrder.assign(controls.begin(), controls.end());
}

void TForm::Show()
{
    if (impl_->closed)
        return;
    impl_->shown = true;
    dom::SetAttribute(impl_->element, "class", "rofo-form rofo-shown");
    // As on the desktop, the first tab stop has the focus when the window opens.
    for (TControl* control : impl_->tabOrder) {
        if (control->Visible()) {
            control->SetFocus();
            break;
        }
    }
}

void TForm::Close()
{
    if (impl_->closed)
        return;
    impl_->closed = true;
    dom::SetStyle(impl_->element, "display", "none");
    // Closing the main window ends the program: nothing ticks any more, and
    // the page says how to play again.
    if (Application && Application->MainForm() == this) {
        StopAllTimers();
        dom::ShowEndedNotice();
    }
}
