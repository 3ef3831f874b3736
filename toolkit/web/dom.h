// The page as the web backend sees it: elements named by small integer
// handles, and the few things C++ cannot do through html5.h. Every line of
// JavaScript the backend runs is behind these functions (dom_web.cpp).
#pragma once

#include "toolkit/pixels.h"

#include <cstdint>
#include <functional>
#include <string>

namespace dom {

// A handle of an element; 0 is none.
using Element = int;

// Sets up the page once: the backend's style sheet and the element table.
void Init(const char* styleSheet);

// A new element; parent 0 puts it into the page's game area (the element
// with id "rofo", or the body). Its id is "rofo-<handle>".
Element Create(const char* tag, Element parent, const char* className);
void Remove(Element element);
// "#rofo-<handle>", the target html5.h callbacks are registered on.
std::string Selector(Element element);

void SetText(Element element, const std::string& text);
std::string Value(Element element);
void SetValue(Element element, const std::string& value);
// A CSS property; an empty value removes it.
void SetStyle(Element element, const char* property, const std::string& value);
// An attribute; a null value removes it.
void SetAttribute(Element element, const char* name, const char* value);
// The element's laid-out size in CSS pixels.
int OffsetWidth(Element element);
int OffsetHeight(Element element);

void Focus(Element element);
// The element that has the keyboard focus, if it is one of ours; 0 for
// none, and -1 for an element of the page that is not ours.
Element Focused();
bool Contains(Element outer, Element inner);

// Sets the canvas's size to width x height when it differs (which clears
// it), then copies the RGBA bytes of one rectangle onto it.
void PutPixels(Element canvas, int canvasWidth, int canvasHeight, const std::uint8_t* rgba, const TRect& area);

// Events html5.h does not offer (input, composition): the handler gets the
// event's data, its inputType and whether a composition is going on.
struct InputEvent {
    std::string data;
    std::string inputType;
    bool composing = false;
};
using InputHandler = std::function<void(const InputEvent&)>;
// Element 0 listens on the document. Returns an id for Unlisten.
int Listen(Element element, const char* type, bool capture, InputHandler handler);
void Unlisten(int id);

void SetTitle(const std::string& title);
// The page's icon, from pixels (0xAARRGGBB), as a PNG data URL.
void SetIcon(const TPixels& icon);

// A modal dialog with a caption, the message and one OK button. It closes
// itself; the page goes on behind it.
void ShowMessageBox(const std::string& caption, const std::string& message);
// Shows the page's notice that the game has ended (an element with id
// "rofo-ended" in the page, hidden until now) in place of the game's area.
void ShowEndedNotice();

// Text through a 2D canvas. font is a CSS font value.
struct FontMetrics {
    double ascent = 0;
    double descent = 0;
};
FontMetrics MeasureFont(const std::string& font);
double MeasureText(const std::string& font, const std::string& text);
// Draws the text at baseline `ascent` on a width x height canvas and stores
// each pixel's coverage (0..255) in coverage, row by row.
void RenderText(const std::string& font, const std::string& text, int width, int height, double ascent,
    std::uint8_t* coverage);

} // namespace dom
