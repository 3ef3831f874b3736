#include "backend_qt.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

// Installed on the application, so it sees key presses before any widget
// does. Events travel from the focused widget up to its parents; only the
// first delivery, the one to the focused widget (or to the window when
// nothing has the focus), counts as the character being typed.
class TForm::Impl::KeyPreviewFilter : public QObject {
public:
    explicit KeyPreviewFilter(TForm& form) : form_(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool typed = event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod;
        if (!typed || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* window = TBackendAccess::Window(form_);
        if (widget->window() != window)
            return false;
        QWidget* focus = QApplication::focusWidget();
        if (widget != (focus ? focus : window))
            return false;
        // Text an input method commits arrives without a key press.
        const QString text = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->text()
                                                               : static_cast<QInputMethodEvent*>(event)->commitString();
        for (char32_t c : text.toUcs4())
            form_.PreviewCharacter(c);
        return false;
    }

private:
    TForm& form_;
};

TForm::TForm(TApplication*) : impl_(std::make_unique<Impl>())
{
    impl_->window = new QScrollArea;
    impl_->client = new QWidget;
    impl_->filter = std::make_unique<Impl::KeyPreviewFilter>(*this);
    QScrollArea* window = impl_->window;
    window->setFrameShape(QFrame::NoFrame);
    window->setWidgetResizable(true);
    window->setFocusPolicy(Qt::NoFocus);
    window->setWidget(impl_->client);
    window->setAttribute(Qt::WA_QuitOnClose, true);
    impl_->client->setAutoFillBackground(true);
    if (qApp)
        qApp->installEventFilter(impl_->filter.get());
}

TForm::~TForm()
{
    if (qApp)
        qApp->removeEventFilter(impl_->filter.get());
    delete impl_->window.data();
}

void TForm::SetBounds(int left, int top, int outerWidth, int outerHeight)
{
    const int width = outerWidth - 2 * FrameBorder;
    const int height = outerHeight - 2 * FrameBorder - FrameCaption;
    // Scroll bars appear once the window is smaller than the layout.
    impl_->client->setMinimumSize(width, height);
    impl_->window->resize(width, height);
    impl_->window->move(left, top);
}

int TForm::ClientWidth() const { return impl_->client->width(); }
int TForm::ClientHeight() const { return impl_->client->height(); }

std::string TForm::Caption() const { return impl_->window->windowTitle().toStdString(); }
void TForm::SetCaption(const std::string& caption) { impl_->window->setWindowTitle(QString::fromStdString(caption)); }

void TForm::SetColor(TColor colour)
{
    QPalette palette = impl_->client->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    impl_->client->setPalette(palette);
    impl_->window->setPalette(palette);
}

void TForm::SetFont(const TFont& font)
{
    font_ = font;
    impl_->client->setFont(ToQFont(font, FontRendering::Smooth));
}

void TForm::SetTabOrder(std::initializer_list<TControl*> controls)
{
    const TControl* previous = nullptr;
    for (const TControl* control : controls) {
        if (previous)
            QWidget::setTabOrder(TBackendAccess::Widget(*previous), TBackendAccess::Widget(*control));
        previous = control;
    }
}

void TForm::Show() { impl_->window->show(); }

void TForm::Close()
{
    if (impl_->window)
        impl_->window->close();
}
