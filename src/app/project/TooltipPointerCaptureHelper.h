#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

namespace vanrik {

// Keeps tool tips from opening while an item is dragged: they are put aside and given back afterwards.
class TooltipPointerCaptureHelper
{
public:
    static void TempDisableTooltipOn(QWidget* element);
    // Every direct child widget of the panel; nothing for none.
    static void TempDisableTooltipOnChildren(QWidget* panel);
    // Newest first; the stack is empty afterwards.
    static void RestoreTooltips();

private:
    struct Entry
    {
        QPointer<QWidget> element;
        QString toolTip;
    };
    static std::vector<Entry>& stack();
};

} // namespace vanrik
