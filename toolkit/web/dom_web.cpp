// Every piece of JavaScript the web backend runs. Elements live in one table
// (Module.rofoDom.nodes), indexed by their handles; handles are not reused.
// The code is joined into one line when compiled, so each statement ends
// with a semicolon.
#include "dom.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace {

// Running it a second time changes nothing, so the style sheet is added only once. Slot 0 of both
// tables is null, so handle 0 and listener id 0 never name a live entry, which matches "0 is
// none".
EM_JS(void, js_init, (const char* css), {
    if (Module.rofoDom) return;
    Module.rofoDom = { nodes: [null], listeners: [null], text: null };
    const style = document.createElement('style');
    style.textContent = UTF8ToString(css);
    document.head.appendChild(style);
});

// The handle is the table's length before the push, so handles only grow. After Init the table is
// [null], so the first element gets handle 1 and id "rofo-1". An empty class name comes back as
// '', which is falsy, so no class is set.
EM_JS(int, js_create, (const char* tag, int parent, const char* cls), {
    const D = Module.rofoDom;
    const node = document.createElement(UTF8ToString(tag));
    const handle = D.nodes.length;
    node.id = 'rofo-' + handle;
    const name = UTF8ToString(cls);
    if (name) node.className = name;
    D.nodes.push(node);
    const host = parent ? D.nodes[parent] : (document.getElementById('rofo') || document.body);
    host.appendChild(node);
    return handle;
});

// The slot is set to null rather than spliced out, so every later handle keeps its index. An
// unknown handle, or one already removed, returns early.
EM_JS(void, js_remove, (int h), {
    const D = Module.rofoDom;
    const node = D.nodes[h];
    if (!node) return;
    node.remove();
    D.nodes[h] = null;
});

EM_JS(void, js_set_text, (int h, const char* text), { Module.rofoDom.nodes[h].textContent = UTF8ToString(text); });

// allocateUTF8 copies the value onto the module heap. The caller owns that block and must free it,
// which Take does.
EM_JS(char*, js_value, (int h), { return allocateUTF8(Module.rofoDom.nodes[h].value); });

EM_JS(void, js_set_value, (int h, const char* value), { Module.rofoDom.nodes[h].value = UTF8ToString(value); });

// An empty C string becomes '', which is falsy in JavaScript, so an empty value removes the
// property.
EM_JS(void, js_set_style, (int h, const char* property, const char* value), {
    const style = Module.rofoDom.nodes[h].style;
    const v = UTF8ToString(value);
    if (v) style.setProperty(UTF8ToString(property), v);
    else style.removeProperty(UTF8ToString(property));
});

// A null pointer reaches JavaScript as 0, which is falsy, so a null value removes the attribute.
EM_JS(void, js_set_attribute, (int h, const char* name, const char* value), {
    const node = Module.rofoDom.nodes[h];
    if (value) node.setAttribute(UTF8ToString(name), UTF8ToString(value));
    else node.removeAttribute(UTF8ToString(name));
});

// One function serves both sizes: a nonzero height flag returns offsetHeight, zero returns
// offsetWidth.
EM_JS(int, js_offset, (int h, int height), {
    const node = Module.rofoDom.nodes[h];
    return height ? node.offsetHeight : node.offsetWidth;
});

// preventScroll stops the page from scrolling to bring the focused element into view.
EM_JS(void, js_focus, (int h), { Module.rofoDom.nodes[h].focus({ preventScroll: true }); });

// Focus on the body or the root element counts as nothing focused and gives 0. For an id such as
// "rofo-12", 12 is returned only if nodes[12] is that very element. An element of the page that
// merely has such an id, or none, gives -1.
EM_JS(int, js_focused, (), {
    const active = document.activeElement;
    if (!active || active === document.body || active === document.documentElement) return 0;
    const match = /^rofo-([0-9]+)$/.exec(active.id || "");
    if (match && Module.rofoDom.nodes[+match[1]] === active) return +match[1];
    return -1;
});

// Both handles must be live. Node.contains is also true when outer and inner are the same element.
EM_JS(int, js_contains, (int outer, int inner), {
    const D = Module.rofoDom;
    return D.nodes[outer] && D.nodes[inner] && D.nodes[outer].contains(D.nodes[inner]) ? 1 : 0;
});

// Assigning canvas.width or height clears the canvas even when the value is unchanged, so the size
// is set only when it differs. The CSS size is set to match, giving one canvas pixel per CSS
// pixel. An empty rectangle still resizes, then returns before drawing.
EM_JS(void, js_put_pixels, (int h, int cw, int ch, const std::uint8_t* rgba, int x, int y, int w, int hh), {
    const canvas = Module.rofoDom.nodes[h];
    if (canvas.width !== cw || canvas.height !== ch) {
        canvas.width = cw;
        canvas.height = ch;
        canvas.style.width = cw + 'px';
        canvas.style.height = ch + 'px';
    }
    if (w <= 0 || hh <= 0) return;
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * hh * 4);
    canvas.getContext('2d', { alpha: false }).putImageData(new ImageData(bytes, w, hh), x, y);
});

// The listener id is the table's length, just like element handles. The listener hands the event
// to C++ through the exported rofo_web_input. A null e.data becomes "", and a missing inputType
// falls back to the event's type, such as "compositionend".
EM_JS(int, js_listen, (int h, const char* type, int capture), {
    const D = Module.rofoDom;
    const target = h ? D.nodes[h] : document;
    const id = D.listeners.length;
    const name = UTF8ToString(type);
    const fn = (e) => {
        const data = allocateUTF8(e.data == null ? "" : String(e.data));
        const kind = allocateUTF8(e.inputType || e.type);
        try {
            // Both strings are freed in the finally block, even if the C++ handler throws.
            _rofo_web_input(id, data, kind, e.isComposing ? 1 : 0);
        } finally {
            _free(data);
            _free(kind);
        }
    };
    target.addEventListener(name, fn, !!capture);
    D.listeners.push({ target: target, name: name, fn: fn, capture: !!capture });
    return id;
});

// The slot is set to null, so ids are not reused. Unlistening an id twice is ignored.
EM_JS(void, js_unlisten, (int id), {
    const D = Module.rofoDom;
    const l = D.listeners[id];
    if (!l) return;
    l.target.removeEventListener(l.name, l.fn, l.capture);
    D.listeners[id] = null;
});

EM_JS(void, js_set_title, (const char* title), { document.title = UTF8ToString(title); });

// slice copies the pixels out of the heap now. The timeout runs after SetIcon has returned and its
// vector is gone.
EM_JS(void, js_set_icon, (const std::uint8_t* rgba, int w, int h), {
    const bytes = new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + w * h * 4).buffer);
    // The PNG is made once the page has drawn its first frame.
    setTimeout(() => {
        const canvas = document.createElement('canvas');
        canvas.width = w;
        canvas.height = h;
        canvas.getContext('2d').putImageData(new ImageData(bytes, w, h), 0, 0);
        let link = document.querySelector('link[rel~="icon"]');
        if (!link) {
            // A page without an icon link gets one added to its head.
            link = document.createElement('link');
            link.rel = 'icon';
            document.head.appendChild(link);
        }
        link.type = 'image/png';
        link.href = canvas.toDataURL('image/png');
    }, 0);
});

// A form with method "dialog" closes the dialog when OK is pressed. The close listener then takes
// the dialog out of the page. showModal does not block, so the caller returns at once.
EM_JS(void, js_message_box, (const char* caption, const char* message), {
    const box = document.createElement('dialog');
    box.className = 'rofo-box';
    const title = document.createElement('div');
    title.className = 'rofo-box-caption';
    title.textContent = UTF8ToString(caption);
    const text = document.createElement('p');
    text.className = 'rofo-box-text';
    text.textContent = UTF8ToString(message);
    const form = document.createElement('form');
    form.method = 'dialog';
    const ok = document.createElement('button');
    ok.textContent = 'OK';
    ok.value = 'ok';
    form.appendChild(ok);
    box.append(title, text, form);
    box.addEventListener('close', () => box.remove());
    document.body.appendChild(box);
    box.showModal();
    ok.focus();
});

// Without a "rofo-ended" element nothing changes, and the game's area stays visible.
EM_JS(void, js_show_ended, (), {
    const notice = document.getElementById('rofo-ended');
    if (!notice) return;
    const host = document.getElementById('rofo');
    if (host) host.hidden = true;
    notice.hidden = false;
});

// The measuring context is made on first use and shared by the three text functions. The font-box
// ascent and descent depend on the font, not on the letter measured. The byte addresses are
// shifted right by 3 to index HEAPF64's 8-byte slots.
EM_JS(void, js_font_metrics, (const char* font, double* ascent, double* descent), {
    const D = Module.rofoDom;
    D.text = D.text || document.createElement('canvas').getContext('2d', { willReadFrequently: true });
    D.text.font = UTF8ToString(font);
    const m = D.text.measureText('M');
    HEAPF64[ascent >> 3] = m.fontBoundingBoxAscent;
    HEAPF64[descent >> 3] = m.fontBoundingBoxDescent;
});

EM_JS(double, js_text_width, (const char* font, const char* text), {
    const D = Module.rofoDom;
    D.text = D.text || document.createElement('canvas').getContext('2d', { willReadFrequently: true });
    D.text.font = UTF8ToString(font);
    return D.text.measureText(UTF8ToString(text)).width;
});

// The shared canvas only ever grows, so only the w x h corner is cleared. The text is drawn white,
// so the alpha channel alone is the coverage. With w=4, pixel (1,2) goes to out[9], taken from
// pixels[39].
EM_JS(void, js_render_text, (const char* font, const char* text, int w, int h, double ascent, std::uint8_t* out), {
    const D = Module.rofoDom;
    D.text = D.text || document.createElement('canvas').getContext('2d', { willReadFrequently: true });
    const g = D.text;
    if (g.canvas.width < w || g.canvas.height < h) {
        g.canvas.width = Math.max(g.canvas.width, w);
        g.canvas.height = Math.max(g.canvas.height, h);
    }
    g.clearRect(0, 0, w, h);
    g.font = UTF8ToString(font);
    g.fillStyle = '#fff';
    g.textBaseline = 'alphabetic';
    g.fillText(UTF8ToString(text), 0, ascent);
    const pixels = g.getImageData(0, 0, w, h).data;
    for (let i = 0, n = w * h; i < n; ++i) HEAPU8[out + i] = pixels[4 * i + 3];
});

// Maps listener ids to C++ handlers. It is created on first use, so no static initialisation order
// matters.
std::unordered_map<int, dom::InputHandler>& Handlers()
{
    static std::unordered_map<int, dom::InputHandler> handlers;
    return handlers;
}

// Copies the heap string and then frees it; a null pointer gives an empty string.
std::string Take(char* text)
{
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

} // namespace

// Called by the listeners js_listen installs.
extern "C" EMSCRIPTEN_KEEPALIVE void rofo_web_input(int id, const char* data, const char* type, int composing)
{
    // An id with no handler, such as one already unlistened, is ignored.
    const auto it = Handlers().find(id);
    if (it == Handlers().end())
        return;
    // The copy keeps the function object alive while it runs, even if the handler erases its own
    // map entry.
    const dom::InputHandler handler = it->second;   // it may unlisten itself
    handler({data, type, composing != 0});
}

namespace dom {

void Init(const char* styleSheet) { js_init(styleSheet); }
Element Create(const char* tag, Element parent, const char* className) { return js_create(tag, parent, className); }
void Remove(Element element) { js_remove(element); }
// This matches the id that js_create gives each element.
std::string Selector(Element element) { return "#rofo-" + std::to_string(element); }
void SetText(Element element, const std::string& text) { js_set_text(element, text.c_str()); }
std::string Value(Element element) { return Take(js_value(element)); }
void SetValue(Element element, const std::string& value) { js_set_value(element, value.c_str()); }

void SetStyle(Element element, const char* property, const std::string& value)
{
    js_set_style(element, property, value.c_str());
}

void SetAttribute(Element element, const char* name, const char* value) { js_set_attribute(element, name, value); }
int OffsetWidth(Element element) { return js_offset(element, 0); }
int OffsetHeight(Element element) { return js_offset(element, 1); }
void Focus(Element element) { js_focus(element); }
Element Focused() { return js_focused(); }
bool Contains(Element outer, Element inner) { return js_contains(outer, inner) != 0; }

void PutPixels(Element canvas, int canvasWidth, int canvasHeight, const std::uint8_t* rgba, const TRect& area)
{
    js_put_pixels(canvas, canvasWidth, canvasHeight, rgba, area.Left, area.Top, area.Width(), area.Height());
}

int Listen(Element element, const char* type, bool capture, InputHandler handler)
{
    // The JavaScript listener and the handler share one id as their key.
    const int id = js_listen(element, type, capture);
    Handlers()[id] = std::move(handler);
    return id;
}

void Unlisten(int id)
{
    // The page listener goes first, so no further events arrive for a handler that is erased.
    js_unlisten(id);
    Handlers().erase(id);
}

void SetTitle(const std::string& title) { js_set_title(title.c_str()); }

// Reorders 0xAARRGGBB into RGBA bytes. For example, 0x80FF2010 becomes FF 20 10 80.
void SetIcon(const TPixels& icon)
{
    std::vector<std::uint8_t> rgba;
    rgba.reserve(std::size_t(icon.Width()) * std::size_t(icon.Height()) * 4);
    for (int y = 0; y < icon.Height(); ++y) {
        for (int x = 0; x < icon.Width(); ++x) {
            const TPixel p = icon.At(x, y);
            rgba.insert(rgba.end(), {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), std::uint8_t(p >> 24)});
        }
    }
    js_set_icon(rgba.data(), icon.Width(), icon.Height());
}

void ShowMessageBox(const std::string& caption, const std::string& message)
{
    js_message_box(caption.c_str(), message.c_str());
}

void ShowEndedNotice() { js_show_ended(); }

FontMetrics MeasureFont(const std::string& font)
{
    FontMetrics metrics;
    js_font_metrics(font.c_str(), &metrics.ascent, &metrics.descent);
    return metrics;
}

double MeasureText(const std::string& font, const std::string& text)
{
    return js_text_width(font.c_str(), text.c_str());
}

void RenderText(const std::string& font, const std::string& text, int width, int height, double ascent,
    std::uint8_t* coverage)
{
    js_render_text(font.c_str(), text.c_str(), width, height, ascent, coverage);
}

} // namespace dom
