// What tests of the Win32 backend may reach behind the toolkit's interface:
// the windows behind controls and forms, and how much of the images was
// painted.
#pragma once

#include "backend_win32.h"

inline HWND HandleOf(const TControl& control) { return TBackendAccess::Handle(control); }
inline HWND HandleOf(const TForm& form) { return TBackendAccess::Handle(form); }

// Pixels of image controls painted on screen since the last reset.
long long PaintedArea();
void ResetPaintedArea();
