/*
 * Builds each toolkit control on a Qt widget: Place parents the widget to its form's client area,
 * shows it and wraps it in the control's Impl, and every control method then reaches the widget
 * through that Impl. Qt signals and key events become the toolkit's events, each run through
 * InvokeHandler. Labels put off fitting their size while hidden, edit boxes keep input methods out
 * and offer arrow and Enter keys to OnKeyDown first, and image controls paint straight from their
 * picture's pixels, repainting only the rectangles the picture reports. Image painting also keeps
 * a running total of painted pixels that PaintedArea reads and ResetPaintedArea clears.
 */
#include "backend_qt.h"

#include "testing.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

std::unique_ptr<TControl::Impl> Place(TForm* owner, QWidget* widget)
{
    // A null owner leaves the widget without a parent, so show makes it a window of its own.
    if (owner)
        widget->setParent(TBackendAccess::Client(*owner));
    widget->show();
    auto impl = std::make_unique<TControl::Impl>();
    // The QPointer turns null if Qt deletes the widget, for instance along with its parent.
    impl->widget = widget;
    return impl;
}

template <class Widget>
Widget* As(const std::unique_ptr<TControl::Impl>& impl)
{
    // The cast is not checked: the caller must name the widget class Place was given for this
    // control.
    return static_cast<Widget*>(impl->widget.data());
}

} // namespace

// --- TLabel's widget ----------------------------------------------------------

namespace {

// A label sizes itself to its text. Laying out a text is the costly part of
// building the window, and two labels start hidden: a hidden label is sized
// when it shows or when its size is asked for, whichever comes first.
class AutoSizeLabel : public QLabel {
public:
    void Fit()
    {
        // A hidden label is only marked; a visible one is fitted now.
        stale_ = isHidden();
        if (!stale_)
            adjustSize();
    }
    void FitIfStale()
    {
        // Fits at most once per text or font change, however often its size is asked for.
        if (stale_) {
            adjustSize();
            stale_ = false;
        }
    }
    void setVisible(bool visible) override
    {
        // Fitted before the base class shows it, so it appears at its new size.
        if (visible)
            FitIfStale();
        QLabel::setVisible(visible);
    }

private:
    bool stale_ = false;
};

QWidget* Sized(QWidget* widget)
{
    // Only labels can be stale; other widgets pass through unchanged.
    if (auto* label = dynamic_cast<AutoSizeLabel*>(widget))
        label->FitIfStale();
    return widget;
}

} // namespace

// --- TControl ----------------------------------------------------------------

TControl::TControl(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// If Qt already deleted the widget the QPointer gives null, and deleting null does nothing.
TControl::~TControl() { delete impl_->widget.data(); }

int TControl::Left() const { return impl_->widget->x(); }
int TControl::Top() const { return impl_->widget->y(); }
// Width and height fit a stale label first, so a hidden label still reports its text's size.
int TControl::Width() const { return Sized(impl_->widget)->width(); }
int TControl::Height() const { return Sized(impl_->widget)->height(); }

void TControl::SetBounds(int left, int top, int width, int height)
{
    impl_->widget->setGeometry(left, top, width, height);
}

bool TControl::Visible() const { return !impl_->widget->isHidden(); }
void TControl::SetVisible(bool visible) { impl_->widget->setVisible(visible); }

void TControl::SetFont(const TFont& font)
{
    QWidget* widget = impl_->widget;
    widget->setFont(ToQFont(font, FontRendering::Smooth));
    // The default text colour keeps the style's palette; any other colour replaces both
    // WindowText, used by labels, and Text, used by edit boxes.
    if (font.Color != clWindowText) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, ToQColor(font.Color));
        palette.setColor(QPalette::Text, ToQColor(font.Color));
        widget->setPalette(palette);
    }
}

bool TControl::Focused() const { return impl_->widget->hasFocus(); }
void TControl::SetFocus() { impl_->widget->setFocus(Qt::OtherFocusReason); }

// --- TButton -----------------------------------------------------------------

namespace {

// Enter and the keypad's Enter click a focused push button, as Space does.
class EnterClicks : public QObject {
public:
    // Parented to the button, so Qt deletes the filter with it.
    explicit EnterClicks(QPushButton* button) : QObject(button), button_(button) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Auto-repeat is ignored, so holding Enter clicks once.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
                button_->click();
                // Consumed, so the button's own key handling never sees it.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton* button_;
};

} // namespace

TButton::TButton(TForm* owner) : TControl(Place(owner, new QPushButton))
{
    auto* button = As<QPushButton>(impl_);
    // StrongFocus lets both Tab and a mouse click give the button focus.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    button->installEventFilter(new EnterClicks(button));
    // clicked is emitted for mouse clicks, Space, Enter through EnterClicks and Click alike, so
    // OnClick runs in each case.
    QObject::connect(button, &QPushButton::clicked, [this] {
        if (OnClick)
            InvokeHandler([this] { OnClick(this); });
    });
}

std::string TButton::Caption() const { return As<QPushButton>(impl_)->text().toStdString(); }
void TButton::SetCaption(const std::string& caption) { As<QPushButton>(impl_)->setText(QString::fromStdString(caption)); }
void TButton::Click() { As<QPushButton>(impl_)->click(); }

// --- TLabel ------------------------------------------------------------------

TLabel::TLabel(TForm* owner) : TControl(Place(owner, new AutoSizeLabel))
{
    auto* label = As<QLabel>(impl_);
    // Captions are shown as plain text, never read as markup.
    label->setTextFormat(Qt::PlainText);
    // The label paints its background in its palette's colour.
    label->setAutoFillBackground(true);
    label->setContentsMargins(0, 0, 0, 0);
}

std::string TLabel::Caption() const { return As<QLabel>(impl_)->text().toStdString(); }

void TLabel::SetCaption(const std::string& caption)
{
    As<AutoSizeLabel>(impl_)->setText(QString::fromStdString(caption));
    // Every new text is fitted, or marked stale while the label is hidden.
    As<AutoSizeLabel>(impl_)->Fit();
}

void TLabel::SetFont(const TFont& font)
{
    TControl::SetFont(font);
    // A new font changes the text's size, so the label is fitted again.
    As<AutoSizeLabel>(impl_)->Fit();
}

// --- TEdit -------------------------------------------------------------------

namespace {

// The game's boxes hold numbers and the time: they never take part in an
// input method's composition, so j, k, l and digits arrive as typed keys
// whatever mode the input method is in. Input methods ask the widget
// whether it takes composed text; the flag alone is not heeded by all.
class PlainEdit : public QLineEdit {
public:
    PlainEdit() { setAttribute(Qt::WA_InputMethodEnabled, false); }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override
    {
        // Answering false here tells an input method that asks that the box takes no composed
        // text.
        if (query == Qt::ImEnabled)
            return false;
        return QLineEdit::inputMethodQuery(query);
    }
};

// Hands the keys an edit box's owner may want to its OnKeyDown first.
class EditKeys : public QObject {
public:
    // Parented to the edit's widget, so the filter is deleted with it.
    explicit EditKeys(TEdit& edit) : QObject(TBackendAccess::Widget(edit)), edit_(edit) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Other events, or a missing handler, go on to default filtering.
        if (event->type() != QEvent::KeyPress || !edit_.OnKeyDown)
            return QObject::eventFilter(watched, event);
        int key = 0;
        // Only Up, Down and the two Enter keys are offered; every other key goes straight to the
        // line edit.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up: key = vkUp; break;
        case Qt::Key_Down: key = vkDown; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: key = vkReturn; break;
        default: return QObject::eventFilter(watched, event);
        }
        // key is captured by reference so a change made by the handler is seen after it returns.
        InvokeHandler([this, &key] { edit_.OnKeyDown(&edit_, key); });
        // A handler that set the key to 0 consumes the event; otherwise the line edit still
        // handles it, so Return still emits editingFinished.
        return key == 0;
    }

private:
    TEdit& edit_;
};

} // namespace

TEdit::TEdit(TForm* owner) : TControl(Place(owner, new PlainEdit))
{
    auto* line = As<QLineEdit>(impl_);
    line->installEventFilter(new EditKeys(*this));
    // textEdited fires only on user edits, so SetText never raises OnChange.
    QObject::connect(line, &QLineEdit::textEdited, [this] {
        if (OnChange)
            InvokeHandler([this] { OnChange(this); });
    });
    // editingFinished fires on Return or when the box loses focus.
    QObject::connect(line, &QLineEdit::editingFinished, [this] {
        if (OnExit)
            InvokeHandler([this] { OnExit(this); });
    });
}

std::string TEdit::Text() const { return As<QLineEdit>(impl_)->text().toStdString(); }
void TEdit::SetText(const std::string& text) { As<QLineEdit>(impl_)->setText(QString::fromStdString(text)); }

void TEdit::SetTabStop(bool tabStop)
{
    // ClickFocus keeps Tab from stopping at the box while a click still focuses it.
    impl_->widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

// --- TUpDown -----------------------------------------------------------------

TUpDown::TUpDown(TForm* owner) : TControl(Place(owner, new QWidget))
{
    QWidget* widget = impl_->widget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // +1 builds the upper arrow, -1 the lower.
    for (int delta : {1, -1}) {
        auto* arrow = new QToolButton(widget);
        arrow->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
        // The arrows never take focus, so clicking them leaves the focus where it was.
        arrow->setFocusPolicy(Qt::NoFocus);
        // Held down, an arrow keeps emitting clicked, and so keeps stepping.
        arrow->setAutoRepeat(true);
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Each click, repeated ones included, runs Step inside the handler guard.
        QObject::connect(arrow, &QToolButton::clicked, [this, delta] { InvokeHandler([this, delta] { Step(delta); }); });
        layout->addWidget(arrow);
    }
    widget->setFocusPolicy(Qt::NoFocus);
}

// --- TImage ------------------------------------------------------------------

namespace {

// Running total of pixels painted from pictures by every image widget.
long long paintedArea = 0;

class ImageWidget : public QWidget {
public:
    // The widget paints every pixel itself, so Qt does not paint the form's
    // background under it first.
    explicit ImageWidget(TPicture& picture) : picture_(picture)
    {
        // On growth Qt then repaints only the newly exposed area.
        setAttribute(Qt::WA_StaticContents);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        // An empty picture is not asked for its bitmap, since asking would create one.
        const TPixels* pixels = picture_.Empty() ? nullptr : &picture_.Bitmap().Pixels();
        const QRect bounds = pixels ? QRect(0, 0, pixels->Width(), pixels->Height()) : QRect();
        // Wraps the pixels without copying them; Format_RGB32 ignores the alpha byte.
        const QImage image = pixels ? QImage(reinterpret_cast<const uchar*>(pixels->Data()), pixels->Width(),
                                          pixels->Height(), pixels->Width() * 4, QImage::Format_RGB32)
                                    : QImage();
        // Each rectangle of the damaged region splits into the part inside the picture, drawn from
        // the image, and the rest, filled.
        for (const QRect& r : event->region()) {
            const QRect shown = r.intersected(bounds);
            if (!shown.isEmpty()) {
                painter.drawImage(shown, image, shown);
                // Only picture pixels are counted, not the filled rest.
                paintedArea += (long long)shown.width() * shown.height();
            }
            // Outside the picture the form's colour shows, as through a hole.
            for (const QRect& rest : QRegion(r).subtracted(shown))
                painter.fillRect(rest, palette().color(QPalette::Window));
        }
    }

private:
    TPicture& picture_;
};

} // namespace

TImage::TImage(TForm* owner) : TControl(Place(owner, new ImageWidget(Picture)))
{
    // The listener holds a QPointer, so a change after the widget is gone does nothing; rectangles
    // are in widget coordinates, as the picture is drawn from the widget's top-left.
    Picture.SetListener([widget = impl_->widget](const TRect& r) {
        if (widget)
            widget->update(r.Left, r.Top, r.Width(), r.Height());
    });
}

long long PaintedArea() { return paintedArea; }
void ResetPaintedArea() { paintedArea = 0; }
