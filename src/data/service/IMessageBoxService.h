#pragma once

#include "data/service/MessageBoxResult.h"
#include "utility/NText.h"

#include <QCoroTask>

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
};

} // namespace vanrik
