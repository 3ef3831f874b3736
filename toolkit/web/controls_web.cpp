// Controls as the page's own elements: <button>, a <span> label, <input>,
// two arrow buttons for the up-down and a <canvas> for image controls, each
// placed at its client coordinates on the form's <div>.
#include "backend_web.h"

#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

namespace {

// Creates the control's element under the form's element, or with no parent when there is no
// owner. It records the element's selector for the html5.h callbacks. The element serves as its
// own field until a subclass replaces it, as TImage does with its canvas.
std::unique_ptr<TControl::Impl> Place(TForm* owner, const char* tag, const char* className)
{
    auto impl = std::make_unique<TControl::Impl>();
    impl->element = dom::Create(tag, owner ? TBackendAccess::Element(*owner) : 0, className);
    impl->selector = dom::Selector(impl->element);
    impl->field = impl->element;
    return impl;
}

std::string Px(int value) { return std::to_string(value) + "px"; }

} // namespace

// --- TControl ----------------------------------------------------------------

TControl::TControl(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TControl::~TControl()
{
    // A pending repeat timeout holds a pointer into this Impl's arrowData, so it is cleared before
    // the Impl is freed.
    if (impl_->repeat)
        emscripten_clear_timeout(impl_->repeat);
    for (int id : impl_->listeners)
        dom::Unlisten(id);
    // html5.h keeps its handlers by element: they go before the element does.
    const char* target = impl_->selector.c_str();
    emscripten_set_click_callback(target, nullptr, false, nullptr);
    emscripten_set_keydown_callback(target, nullptr, false, nullptr);
    emscripten_set_blur_callback(target, nullptr, false, nullptr);
    // Each arrow has its own pointer callbacks, which are dropped before the arrow element is
    // removed.
    for (dom::Element arrow : impl_->arrows) {
        if (arrow) {
            const std::string selector = dom::Selector(arrow);
            emscripten_set_mousedown_callback(selector.c_str(), nullptr, false, nullptr);
            emscripten_set_mouseup_callback(selector.c_str(), nullptr, false, nullptr);
            emscripten_set_mouseleave_callback(selector.c_str(), nullptr, false, nullptr);
            dom::Remove(arrow);
        }
    }
    // The field is a separate element only when a subclass created one, such as TImage's canvas.
    if (impl_->field != impl_->element)
        dom::Remove(impl_->field);
    dom::Remove(impl_->element);
}

int TControl::Left() const { return impl_->bounds.Left; }
int TControl::Top() const { return impl_->bounds.Top; }

int TControl::Width() const
{
    // Labels size to their text, so their size is read from the laid-out element rather than from
    // bounds.
    return impl_->sizesToText ? dom::OffsetWidth(impl_->element) : impl_->bounds.Width();
}

int TControl::Height() const
{
    return impl_->sizesToText ? dom::OffsetHeight(impl_->element) : impl_->bounds.Height();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // bounds records the requested size even for labels, whose style keeps the size of their text.
    impl_->bounds = {left, top, left + width, top + height};
    dom::SetStyle(impl_->element, "left", Px(left));
    dom::SetStyle(impl_->element, "top", Px(top));
    if (impl_->sizesToText)
        return;
    dom::SetStyle(impl_->element, "width", Px(width));
    dom::SetStyle(impl_->element, "height", Px(height));
}

bool TControl::Visible() const { return impl_->visible; }

void TControl::SetVisible(bool visible)
{
    impl_->visible = visible;
    // Hidden, not removed from the layout: a hidden label still has its size.
    dom::SetStyle(impl_->element, "visibility", visible ? "" : "hidden");
}

void TControl::SetFont(const TFont& font)
{
    dom::SetStyle(impl_->element, "font", CssFont(font));
    dom::SetStyle(impl_->element, "color", CssColor(font.Color));
}

bool TControl::Focused() const { return dom::Focused() == impl_->field; }
void TControl::SetFocus() { dom::Focus(impl_->field); }

// --- TButton -----------------------------------------------------------------

namespace {

EM_BOOL ButtonClicked(int, const EmscriptenMouseEvent*, void* button)
{
    static_cast<TButton*>(button)->Click();
    // Returning false leaves the browser's own handling of the click in place.
    return false;
}

} // namespace

TButton::TButton(TForm* owner) : TControl(Place(owner, "button", "rofo-button"))
{
    // Type button keeps the element from acting as a form submit button.
    dom::SetAttribute(impl_->element, "type", "button");
    dom::SetAttribute(impl_->element, "tabindex", "0");
    // The browser clicks a focused button on Enter and Space itself.
    emscripten_set_click_callback(impl_->selector.c_str(), this, false, ButtonClicked);
}

std::string TButton::Caption() const { return impl_->caption; }

void TButton::SetCaption(const std::string& caption)
{
    impl_->caption = caption;
    dom::SetText(impl_->element, caption);
}

void TButton::Click()
{
    // Runs the handler inside InvokeHandler's guard, as every control event here does.
    if (OnClick)
        InvokeHandler([this] { OnClick(this); });
}

// --- TLabel ------------------------------------------------------------------

TLabel::TLabel(TForm* owner) : TControl(Place(owner, "span", "rofo-label"))
{
    // Makes Width and Height measure the text, and makes SetBounds set only the position.
    impl_->sizesToText = true;
}

std::string TLabel::Caption() const { return impl_->caption; }

void TLabel::SetCaption(const std::string& caption)
{
    impl_->caption = caption;
    dom::SetText(impl_->element, caption);
}

void TLabel::SetFont(const TFont& font) { TControl::SetFont(font); }

// --- TEdit -------------------------------------------------------------------

namespace {

// Only Up, Down and Enter are passed to OnKeyDown. If the handler zeroes the key, as the up-down
// does with its arrows, returning true stops the box's default action. Enter then also runs
// OnExit, so the value is settled without the box losing focus.
EM_BOOL EditKeyDown(int, const EmscriptenKeyboardEvent* e, void* data)
{
    auto* edit = static_cast<TEdit*>(data);
    // 229: the key belongs to an input method's composition.
    if (e->keyCode == 229)
        return false;
    const std::string name = e->key;
    // For example, "ArrowUp" maps to vkUp and "a" maps to 0, which the box handles as usual.
    int key = name == "ArrowUp" ? vkUp : name == "ArrowDown" ? vkDown : name == "Enter" ? vkReturn : 0;
    if (key == 0)
        return false;
    if (edit->OnKeyDown)
        InvokeHandler([edit, &key] { edit->OnKeyDown(edit, key); });
    if (key == 0)
        return true;   // the box does not act on it
    if (key == vkReturn && edit->OnExit)
        InvokeHandler([edit] { edit->OnExit(edit); });
    return false;
}

EM_BOOL EditBlurred(int, const EmscriptenFocusEvent*, void* data)
{
    auto* edit = static_cast<TEdit*>(data);
    // Leaving the box by Tab or by clicking elsewhere runs the same OnExit that Enter runs.
    if (edit->OnExit)
        InvokeHandler([edit] { edit->OnExit(edit); });
    return false;
}

} // namespace

TEdit::TEdit(TForm* owner) : TControl(Place(owner, "input", "rofo-edit"))
{
    const dom::Element input = impl_->element;
    dom::SetAttribute(input, "type", "text");
    dom::SetAttribute(input, "tabindex", "0");
    // The boxes take numbers: ask for a number pad and no word helpers.
    dom::SetAttribute(input, "inputmode", "numeric");
    dom::SetAttribute(input, "autocomplete", "off");
    dom::SetAttribute(input, "autocorrect", "off");
    dom::SetAttribute(input, "autocapitalize", "off");
    dom::SetAttribute(input, "spellcheck", "false");
    const char* target = impl_->selector.c_str();
    emscripten_set_keydown_callback(target, this, false, EditKeyDown);
    emscripten_set_blur_callback(target, this, false, EditBlurred);
    // The player changed the text: typed, deleted, pasted, or committed
    // through an input method (not while a composition is still open).
    const auto changed = [this] {
        // Dropping the stored text makes Text read the input's live value from now on.
        impl_->text.reset();
        if (OnChange)
            InvokeHandler([this] { OnChange(this); });
    };
    // Every input event drops the stored text, but OnChange runs only for edits outside a
    // composition. A composition's result is reported once, through compositionend.
    impl_->listeners.push_back(dom::Listen(input, "input", false, [this, changed](const dom::InputEvent& e) {
        impl_->text.reset();
        if (!e.composing && e.inputType != "insertCompositionText")
            changed();
    }));
    impl_->listeners.push_back(dom::Listen(input, "compositionend", false, [changed](const dom::InputEvent&) { changed(); }));
}

// The stored text is preferred because it keeps the line breaks that the input's value drops.
std::string TEdit::Text() const { return impl_->text ? *impl_->text : dom::Value(impl_->field); }

void TEdit::SetText(const std::string& text)
{
    impl_->text = text;
    dom::SetValue(impl_->field, text);
}

// A tabindex of -1 takes the box out of Tab order, but code can still focus it.
void TEdit::SetTabStop(bool tabStop) { dom::SetAttribute(impl_->field, "tabindex", tabStop ? "0" : "-1"); }

// --- TUpDown -----------------------------------------------------------------

namespace {

// A held arrow steps again after this long, then at this pace.
constexpr int RepeatDelay = 300;
constexpr int RepeatInterval = 100;

// Clears any pending repeat and marks none as pending.
void StopRepeat(TControl::Impl& impl)
{
    if (impl.repeat)
        emscripten_clear_timeout(impl.repeat);
    impl.repeat = 0;
}

// Schedules the next repeat before stepping, so a handler that throws does not end the repeat.
// Holding an arrow steps at 0, 300, 400, 500 ms and so on, until a release or a leave clears the
// timeout.
void Repeat(void* data)
{
    auto* arrow = static_cast<TControl::Impl::Arrow*>(data);
    TControl::Impl& impl = TBackendAccess::Of(*arrow->updown);
    impl.repeat = emscripten_set_timeout(Repeat, RepeatInterval, arrow);
    InvokeHandler([arrow] { arrow->updown->Step(arrow->delta); });
}

EM_BOOL ArrowPressed(int, const EmscriptenMouseEvent* e, void* data)
{
    // Only the primary button steps, so a right click does nothing.
    if (e->button != 0)
        return false;
    auto* arrow = static_cast<TControl::Impl::Arrow*>(data);
    TControl::Impl& impl = TBackendAccess::Of(*arrow->updown);
    StopRepeat(impl);
    // The first repeat waits RepeatDelay; each later one waits RepeatInterval.
    impl.repeat = emscripten_set_timeout(Repeat, RepeatDelay, arrow);
    InvokeHandler([arrow] { arrow->updown->Step(arrow->delta); });
    // Returning true suppresses the default mousedown action.
    return true;   // the arrows take no focus: the edit box keeps it
}

EM_BOOL ArrowReleased(int, const EmscriptenMouseEvent*, void* data)
{
    // A release and a leave both end the repeat, so dragging the pointer off an arrow stops it.
    StopRepeat(TBackendAccess::Of(*static_cast<TControl::Impl::Arrow*>(data)->updown));
    return false;
}

} // namespace

TUpDown::TUpDown(TForm* owner) : TControl(Place(owner, "div", "rofo-updown"))
{
    for (int i = 0; i < 2; ++i) {
        // The arrow at index 0 is up and steps +1; the one at index 1 is down and steps -1.
        const dom::Element arrow = dom::Create("button", impl_->element, i == 0 ? "rofo-arrow rofo-up" : "rofo-arrow rofo-down");
        dom::SetAttribute(arrow, "type", "button");
        // The arrows stay out of Tab order; the edit box is the only stop.
        dom::SetAttribute(arrow, "tabindex", "-1");
        dom::SetAttribute(arrow, "aria-label", i == 0 ? "+1" : "-1");
        impl_->arrows[i] = arrow;
        // The arrowData array lives in the heap-allocated Impl, so the addresses given to the
        // callbacks stay valid for the control's lifetime.
        impl_->arrowData[i] = {this, i == 0 ? 1 : -1};
        const std::string target = dom::Selector(arrow);
        emscripten_set_mousedown_callback(target.c_str(), &impl_->arrowData[i], false, ArrowPressed);
        emscripten_set_mouseup_callback(target.c_str(), &impl_->arrowData[i], false, ArrowReleased);
        // Leaving the arrow counts as a release.
        emscripten_set_mouseleave_callback(target.c_str(), &impl_->arrowData[i], false, ArrowReleased);
    }
}

// --- TImage ------------------------------------------------------------------

namespace {

// Copies one changed rectangle of the picture onto the canvas, as RGBA.
void Repaint(TControl::Impl& impl, TPicture& picture, const TRect& changed)
{
    // An empty picture sends nothing to the canvas.
    if (picture.Empty())
        return;
    const TPixels& pixels = picture.Bitmap().Pixels();
    // Clips the change to the picture, so rows and columns outside it are never read.
    const TRect area = Intersect(changed, pixels.Bounds());
    // The buffer is reused between repaints and holds only the changed area, packed row after row.
    impl.rgba.resize(std::size_t(area.Width()) * std::size_t(area.Height()));
    std::uint32_t* out = impl.rgba.data();
    for (int y = area.Top; y < area.Bottom; ++y) {
        const TPixel* in = pixels.Row(y) + area.Left;
        // For example, the pixel 0x00112233 becomes 0xff332211, which is stored as the bytes 11 22
        // 33 ff.
        for (int x = 0; x < area.Width(); ++x) {
            // 0xAARRGGBB to the bytes R, G, B, A (little-endian), always opaque.
            const TPixel p = in[x];
            *out++ = 0xff000000u | ((p & 0xffu) << 16) | (p & 0xff00u) | ((p >> 16) & 0xffu);
        }
    }
    // Passes the whole picture's size together with the changed area and its packed pixels.
    dom::PutPixels(impl.field, pixels.Width(), pixels.Height(), reinterpret_cast<const std::uint8_t*>(impl.rgba.data()), area);
}

} // namespace

TImage::TImage(TForm* owner) : TControl(Place(owner, "div", "rofo-image"))
{
    // The canvas becomes the field, so Focused, SetFocus and TBackendAccess::Field all refer to
    // the canvas rather than the surrounding div.
    impl_->field = dom::Create("canvas", impl_->element, "");
    // Starts the canvas with no picture.
    dom::PutPixels(impl_->field, 0, 0, nullptr, {});
    // Each change to the picture repaints only the rectangle that changed.
    Picture.SetListener([this](const TRect& r) { Repaint(*impl_, Picture, r); });
}
