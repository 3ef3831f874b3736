// What tests of the web backend may reach behind the toolkit's interface:
// the elements behind controls and forms, and how much of the images was
// copied onto their canvases.
#pragma once

#include "backend_web.h"

inline dom::Element ElementOf(const TControl& control) { return TBackendAccess::Element(control); }
inline dom::Element ElementOf(const TForm& form) { return TBackendAccess::Element(form); }

// Pixels of image controls copied onto their canvases since the last reset.
long long PaintedArea();
void ResetPaintedArea();
