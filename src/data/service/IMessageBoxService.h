#pragma once

#include "data/service/MessageBoxResult.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <QtGlobal>

class QWidget;

namespace vanrik {

// Modal dialogs of the registered window; each completes when the user has closed it.
class IMessageBoxService
{
public:
    virtual ~IMessageBoxService() = default;
    // Title "Hinweis" when none is given; one "OK" button.
    virtual QCoro::Task<void> Show(QString message, NText title) = 0;
    // Primary button ("OK" when none) gives OK, the close button ("Abbrechen" when none) Cancel.
    virtual QCoro::Task<MessageBoxResult> ShowOkCancel(QString message, NText title, NText primaryText,
                                                       NText closeText) = 0;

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
