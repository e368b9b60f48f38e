#pragma once

#include "data/service/MessageBoxResult.h"
#include "data/service/MessageBoxStyleOptions.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <QVariant>
#include <optional>

class QWidget;

namespace vanrik {

// Modal messages and questions, each shown in a window registered with the service and completed when the user
// has closed it. Every operation takes the same trailing arguments: a content object shown in place of the
// message (text, or a widget the implementation knows how to show), the id of the window to show it in, and
// whether to close the dialog that is open now. Absent texts take the defaults named below.
class IMessageBoxService
{
public:
    virtual ~IMessageBoxService() = default;
    // Title "Hinweis"; one "OK" button. Waits in a queue while no window is registered.
    virtual QCoro::Task<void> Show(QString message, NText title = std::nullopt, QVariant content = {},
                                   std::optional<qint64> targetWindowId = std::nullopt, bool hideCurrent = false) = 0;
    // Primary ("OK") gives OK; the close button ("Abbrechen") and Escape give Cancel.
    virtual QCoro::Task<MessageBoxResult> ShowOkCancel(QString message, NText title = std::nullopt,
                                                       NText primaryText = std::nullopt, NText closeText = std::nullopt,
                                                       QVariant content = {},
                                                       std::optional<qint64> targetWindowId = std::nullopt,
                                                       std::optional<MessageBoxStyleOptions> style = std::nullopt,
                                                       bool hideCurrent = false) = 0;
    // Primary ("Ja") gives Yes; the close button ("Nein") and Escape give No.
    virtual QCoro::Task<MessageBoxResult> ShowYesNo(QString message, NText title = std::nullopt,
                                                    NText primaryText = std::nullopt, NText closeText = std::nullopt,
                                                    QVariant content = {},
                                                    std::optional<qint64> targetWindowId = std::nullopt,
                                                    std::optional<MessageBoxStyleOptions> style = std::nullopt,
                                                    bool hideCurrent = false) = 0;
    // Primary ("Ja") Yes, secondary ("Nein") No, the close button ("Abbrechen") and Escape Cancel.
    virtual QCoro::Task<MessageBoxResult> ShowYesNoCancel(QString message, NText title = std::nullopt,
                                                          NText primaryText = std::nullopt,
                                                          NText secondaryText = std::nullopt,
                                                          NText closeText = std::nullopt, QVariant content = {},
                                                          std::optional<qint64> targetWindowId = std::nullopt,
                                                          std::optional<MessageBoxStyleOptions> style = std::nullopt,
                                                          bool hideCurrent = false) = 0;

    // Dialogs go to the window registered under a page's or window's key; messages asked for before any
    // window is registered wait for the first one.
    virtual QCoro::Task<void> RegisterWindow(qint64 windowKey, QWidget* root)
    {
        Q_UNUSED(windowKey);
        Q_UNUSED(root);
        co_return;
    }
    virtual void UnregisterWindow(qint64 windowKey) { Q_UNUSED(windowKey); }
};

} // namespace vanrik
