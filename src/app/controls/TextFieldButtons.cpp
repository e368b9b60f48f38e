#include "app/controls/TextFieldButtons.h"

#include <QAction>
#include <QLineEdit>

namespace vanrik {

void TextFieldButtons::NameClearButton(QLineEdit* box)
{
    // Qt's own name for the action behind the clear button; the button takes its text from the action.
    if (auto* clear = box->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction")))
        clear->setText(qtTrId("TextFieldButtons_Clear"));
}

} // namespace vanrik
