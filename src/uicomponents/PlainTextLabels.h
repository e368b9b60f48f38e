#pragma once

#include <QObject>

class QCoreApplication;

namespace vanrik {

// Every label of the program shows its text as typed. Qt reads a label's text as rich text when it merely looks
// like markup, so a zone named "<b>A</b>" would show bold and "&lt;" as "<". Installed on the application, this
// makes each label that has not been told otherwise plain text before it is first shown; a label that shows
// markup on purpose sets Qt::RichText itself and escapes what it did not write. Tool tips are not labels of
// ours: those with outside text go through AsTyped::ToolTip.
class PlainTextLabels final : public QObject
{
    Q_OBJECT
public:
    static void Install(QCoreApplication& application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace vanrik
