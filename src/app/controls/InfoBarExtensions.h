#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>

namespace vanrik {

class InfoBar;

// The four standard notifications of an info bar.
class InfoBarExtensions
{
public:
    static void ShowError(InfoBar* bar, const QString& message);
    static void ShowSuccess(InfoBar* bar, const QString& message);
    // A button on the bar opens the file with its default application.
    static void ShowSuccessWithFile(InfoBar* bar, const QString& filePath, const QString& message);
    // Clicking the button runs the action and closes the bar; closing the bar without it calls the dismiss
    // callback, once.
    static void ShowWithActionButton(InfoBar* bar, const QString& message, std::function<QCoro::Task<void>()> action,
                                     std::function<void()> dismiss, const QString& buttonText);
    // Hides the bar's action button; it stays assigned.
    static void ClearActionButton(InfoBar* bar);

    // How files are opened; tests replace it.
    static std::function<bool(const QString&)>& FileLauncher();
};

} // namespace vanrik
