#include "uicomponents/PlainTextLabels.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace vanrik {

void PlainTextLabels::Install(QCoreApplication& application)
{
    if (application.findChild<PlainTextLabels*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application.installEventFilter(new PlainTextLabels(&application));
}

bool PlainTextLabels::eventFilter(QObject* watched, QEvent* event)
{
    // Polish comes once per widget, before it is first shown or laid out for showing.
    if (event->type() == QEvent::Polish) {
        auto* label = qobject_cast<QLabel*>(watched);
        // Qt's tool tip is a label too; it keeps Qt's rule, and its outside texts are escaped where they are set.
        if (label && label->textFormat() == Qt::AutoText && !label->inherits("QTipLabel") &&
            label->objectName() != QLatin1String("qtooltip_label"))
            label->setTextFormat(Qt::PlainText);
    }
    return false;
}

} // namespace vanrik
