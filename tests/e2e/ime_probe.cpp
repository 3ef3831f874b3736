// A plain Qt line edit that reports, one line each, what an input method
// sends it ("preedit=TEXT commit=TEXT") and each change of its text
// ("text=TEXT"). It quits once an input method commits text.
// input_method.sh types into it to see that the input method composes, and
// pastes into it to read what the game's box holds.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>

namespace {

class ProbeEdit : public QLineEdit {
protected:
    void inputMethodEvent(QInputMethodEvent* event) override
    {
        std::printf("preedit=%s commit=%s\n", event->preeditString().toUtf8().constData(),
                    event->commitString().toUtf8().constData());
        std::fflush(stdout);
        QLineEdit::inputMethodEvent(event);
        if (!event->commitString().isEmpty())
            QTimer::singleShot(0, qApp, &QApplication::quit);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ProbeEdit edit;
    QObject::connect(&edit, &QLineEdit::textChanged, [](const QString& text) {
        std::printf("text=%s\n", text.toUtf8().constData());
        std::fflush(stdout);
    });
    edit.setWindowTitle("ime-probe");
    edit.setGeometry(0, 0, 300, 40);
    edit.show();
    return app.exec();
}
