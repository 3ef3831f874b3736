// What the decoders' neighbours ask of a platform, for the fuzzers: no
// resources, no text, plain colours.
#include "toolkit/platform.h"
#include "toolkit/resources.h"

std::span<const std::uint8_t> FindResourceData(const std::string&, const std::string&) { return {}; }

TPixel ResolveColor(TColor colour) { return PixelOf(colour); }

TRect RenderTextLine(TPixels&, int, int, const std::string&, const TFont&, TColor) { return {}; }

int TextLineHeight(const TFont&) { return 0; }
