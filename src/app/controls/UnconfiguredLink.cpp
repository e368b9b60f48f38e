#include "app/controls/UnconfiguredLink.h"

#include <QAbstractButton>

namespace vanrik {

void UnconfiguredLink::Apply(QAbstractButton* button, bool configured, const QString& reason)
{
    if (!button)
        return;
    button->setEnabled(configured);
    button->setToolTip(configured ? QString() : reason);
}

QString UnconfiguredLink::NoWebAddress()
{
    return qtTrId("UnconfiguredLink_NoWebAddress");
}

} // namespace vanrik
