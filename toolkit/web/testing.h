// What tests of the web backend may reach behind the toolkit's interface:
// the page elements behind controls and forms.
#pragma once

#include "backend_web.h"

inline dom::Element ElementOf(const TControl& control) { return TBackendAccess::Element(control); }
inline dom::Element ElementOf(const TForm& form) { return TBackendAccess::Element(form); }
