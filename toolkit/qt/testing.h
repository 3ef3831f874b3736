// What tests of the Qt backend may reach behind the toolkit's interface: the
// widgets behind controls and forms, and how much of the images was painted.
#pragma once

#include "backend_qt.h"

#include <QLineEdit>

#include <string>

inline QWidget* WidgetOf(const TControl& control) { return TBackendAccess::Widget(control); }
inline QLineEdit* LineEditOf(const TEdit& edit) { return static_cast<QLineEdit*>(TBackendAccess::Widget(edit)); }
inline QWidget* WindowOf(const TForm& form) { return TBackendAccess::Window(form); }
inline QWidget* ClientOf(const TForm& form) { return TBackendAccess::Client(form); }

// Pixels of image controls painted on screen since the last reset.
long long PaintedArea();
void ResetPaintedArea();

// The family that a font request resolves to on this machine.
std::string ResolvedFamily(const TFont& font);
