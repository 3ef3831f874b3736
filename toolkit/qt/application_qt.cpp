#include "backend_qt.h"

#include "toolkit/dib.h"
#include "toolkit/resources.h"

#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QDBusConnection>
#include <QStyleFactory>

#include <fontconfig/fontconfig.h>

#include <thread>


namespace {

int qtArgc = 1;
char* qtArgv[] = {nullptr, nullptr};

// The icon group named MAINICON, if the executable holds a readable one.
QIcon MainIcon()
{
    const auto data = FindResourceData("MAINICON", "ICON");
    if (data.empty())
        return {};
    try {
        const TPixels icon = DecodeIcon(data, "MAINICON");
        const QImage image(reinterpret_cast<const uchar*>(icon.Data()), icon.Width(), icon.Height(),
            icon.Width() * 4, QImage::Format_ARGB32);
        return QIcon(QPixmap::fromImage(image));
    } catch (const Exception&) {
        return {};
    }
}

} // namespace

TApplication::TApplication() : impl_(std::make_unique<Impl>()) {}

TApplication::~TApplication() { Finalize(); }

void TApplication::StartPlatform(const char* programPath)
{
    // Qt names the program (and its windows' class) after argv[0].
    static std::string program = programPath ? programPath : "rofo";
    qtArgv[0] = program.data();
    // While Qt connects to the display and loads its plugins, a second core
    // reads the font configuration (thread-safe, and Qt-free: nothing of Qt
    // may be touched before the application object exists).
    std::thread fonts([] { FcInit(); });
    impl_->qt = std::make_unique<QApplication>(qtArgc, qtArgv);
    fonts.join();
    // The accessibility bridge connects to the session bus when the first
    // control gets its text; that connection is made meanwhile, while the
    // form is built. Joined before the window shows.
    impl_->busReady = std::thread([] { QDBusConnection::sessionBus(); });
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The menu entry's name (data/io.github.rofo.Rofo.desktop): Wayland shells
    // find the task-bar icon through it, as no window icon is sent there.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.rofo.Rofo"));
    RegisterFonts();
    QApplication::setWindowIcon(MainIcon());
}

void TApplication::StopPlatform()
{
    if (impl_->busReady.joinable())
        impl_->busReady.join();
    impl_->qt.reset();
}

void TApplication::Run()
{
    if (impl_->busReady.joinable())
        impl_->busReady.join();
    if (!mainForm_)
        return;
    mainForm_->Show();
    QApplication::exec();
}

void TApplication::ShowErrorBox(const std::string& message)
{
    if (!impl_->qt)
        return;
    QWidget* window = mainForm_ ? TBackendAccess::Window(*mainForm_) : nullptr;
    QWidget* parent = window && window->isVisible() ? window : nullptr;
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title_), QString::fromStdString(message),
        QMessageBox::Ok, parent);
    box.exec();
}
