/*
 * Reads the pointer position through Qt, once a GUI application is known to exist.
 */
#include "platform/controls/cursor_pos.h"

#include <QCursor>
#include <QGuiApplication>

bool platform::GetScreenCursorPos(TPoint& P)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const QPoint pos = QCursor::pos();
    P = {pos.x(), pos.y()};
    return true;
}
