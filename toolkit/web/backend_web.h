// The web backend's own declarations: the page state behind the toolkit's
// classes. Only sources in this folder (and the backend's tests) include it.
#pragma once

#include "dom.h"

#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/forms.h"
#include "toolkit/graphics.h"
#include "toolkit/timers.h"

#include <optional>
#include <string>
#include <vector>

struct TControl::Impl {
    dom::Element element = 0;   // the control's box on the form
    dom::Element field = 0;     // the <input> of an edit box, the <canvas> of an image
    std::string selector;       // the element's html5.h target
    std::string caption;        // of a button or label
    // An edit box's text as the program set it, until the player edits it:
    // an <input> drops line breaks from its value.
    std::optional<std::string> text;
    TRect bounds;
    bool visible = true;
    bool sizesToText = false;   // labels: their size is their text's
    std::vector<int> listeners;
    // An up-down's arrows, and the arrow being held down.
    struct Arrow {
        TUpDown* updown = nullptr;
        int delta = 0;
    };
    dom::Element arrows[2] = {};
    Arrow arrowData[2];
    long repeat = 0;
    // An image's pixels converted for the canvas.
    std::vector<std::uint32_t> rgba;
};

struct TForm::Impl {
    dom::Element element = 0;
    std::string caption;
    int clientWidth = 0;
    int clientHeight = 0;
    std::vector<TControl*> tabOrder;
    bool shown = false;
    bool closed = false;
};

struct TTimer::Impl {
    long timeout = 0;        // the pending setTimeout, 0 when none
    double deadline = 0;     // performance.now() of the next tick
};

struct TApplication::Impl {};

struct TBackendAccess {
    static dom::Element Element(const TControl& control) { return control.impl_->element; }
    static dom::Element Field(const TControl& control) { return control.impl_->field; }
    static dom::Element Element(const TForm& form) { return form.impl_->element; }
    static TForm::Impl& Of(TForm& form) { return *form.impl_; }
    static TControl::Impl& Of(TControl& control) { return *control.impl_; }
    static TTimer::Impl& Of(TTimer& timer) { return *timer.impl_; }
    static void Tick(TTimer& timer) { timer.Tick(); }
    static void PreviewCharacter(TForm& form, char32_t c) { form.PreviewCharacter(c); }
};

// A client area of the frame's outer size: a sizeable frame of 4 pixels on
// each side and a 26-pixel caption bar, as on the desktop.
constexpr int FrameBorder = 4;
constexpr int FrameCaption = 26;

// The CSS font for a toolkit font; the game's Gothic faces are the embedded one.
std::string CssFont(const TFont& font);
// A colour as CSS "rgb(r, g, b)".
std::string CssColor(TColor colour);

// The forms alive in the page, for the document-wide key handling.
void RegisterForm(TForm* form);
void UnregisterForm(TForm* form);
// Once the main form closed, the page is over: timers stop for good.
void StopAllTimers();
// Follows the pointer over the page, for TMouse::CursorPos.
void TrackPointer();
// Sets up the page: styles, key and pointer listeners. Called when the
// application starts.
void StartPage();
