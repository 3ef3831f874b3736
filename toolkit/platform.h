// What a backend supplies besides the member functions that toolkit headers
// leave to it. Shared toolkit code calls these; the game never does.
#pragma once

#include "graphics.h"
#include "pixels.h"

#include <string>

// A colour as a pixel; the desktop's palette colours (clBtnFace,
// clWindowText) are looked up in the platform's current scheme.
TPixel ResolveColor(TColor colour);

// Draws one line of text into pixels with its top-left corner at (x, y), in
// the font and its colour, over a background filled with `background`.
// Returns the rectangle it filled (the text's advance by its line height).
TRect RenderTextLine(TPixels& target, int x, int y, const std::string& text, const TFont& font, TColor background);

// The height of one line of text in the font.
int TextLineHeight(const TFont& font);
