#include "app/windows/WindowExtensions.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace vanrik {

bool WindowExtensions::BringToForeground(QWidget* window)
{
    if (!window)
        return false;
    QPointer<QWidget> target(window);
    return QMetaObject::invokeMethod(
        window,
        [target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            target->raise();
            target->activateWindow();
        },
        Qt::QueuedConnection);
}

void WindowExtensions::SafeActivate(QWidget* window)
{
    if (!window)
        return;
    try {
        window->activateWindow();
    } catch (...) {
    }
}

} // namespace vanrik
