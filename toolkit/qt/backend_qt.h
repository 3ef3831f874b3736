// The Qt backend's own declarations: the platform state behind the toolkit's
// classes, and conversions between toolkit values and Qt's. Only sources in
// this folder (and the backend's tests) include it.
#pragma once

#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/forms.h"
#include "toolkit/graphics.h"
#include "toolkit/timers.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <thread>

struct TControl::Impl {
    QPointer<QWidget> widget;
};

struct TForm::Impl {
    class KeyPreviewFilter;
    QPointer<QScrollArea> window;
    QWidget* client = nullptr;
    std::unique_ptr<KeyPreviewFilter> filter;
};

struct TTimer::Impl {
    QTimer timer;
};

struct TApplication::Impl {
    std::unique_ptr<QApplication> qt;
    std::thread busReady;
};

struct TBackendAccess {
    static QWidget* Widget(const TControl& control) { return control.impl_->widget; }
    static QWidget* Window(const TForm& form) { return form.impl_->window; }
    static QWidget* Client(const TForm& form) { return form.impl_->client; }
    static void Tick(TTimer& timer) { timer.Tick(); }
};

// Frame metrics the client area is derived from: a sizeable frame of 4
// pixels on each side and a 26-pixel caption bar.
constexpr int FrameBorder = 4;
constexpr int FrameCaption = 26;

QColor ToQColor(TColor colour);

// Crisp text is drawn without anti-aliasing, in exactly two colours, as the
// board's text has always been; Smooth is for the controls.
enum class FontRendering { Crisp, Smooth };
QFont ToQFont(const TFont& font, FontRendering rendering);

// Settles which face stands for the design face: called once when the
// application starts, before any text is drawn.
void RegisterFonts();
