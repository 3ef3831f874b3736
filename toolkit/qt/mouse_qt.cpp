#include "toolkit/runtime.h"

#include <QCursor>
#include <QGuiApplication>

TPoint TMouse::CursorPos() const
{
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void TMouse::SetCursorPos(TPoint position)
{
    // Wayland compositors do not let clients warp the pointer.
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        return;
    QCursor::setPos(position.X, position.Y);
}
