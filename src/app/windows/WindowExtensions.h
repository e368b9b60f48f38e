#pragma once

class QWidget;

namespace vanrik {

class WindowExtensions
{
public:
    // Queues raising and activating the window on its thread; may be called from any thread. False when
    // there is no window.
    static bool BringToForeground(QWidget* window);
    static void SafeActivate(QWidget* window);
};

} // namespace vanrik
