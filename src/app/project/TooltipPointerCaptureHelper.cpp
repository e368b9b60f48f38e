#include "app/project/TooltipPointerCaptureHelper.h"

#include "utility/Errors.h"

namespace vanrik {

std::vector<TooltipPointerCaptureHelper::Entry>& TooltipPointerCaptureHelper::stack()
{
    static std::vector<Entry> entries;
    return entries;
}

void TooltipPointerCaptureHelper::TempDisableTooltipOn(QWidget* element)
{
    if (!element)
        throw ArgumentNullError(QStringLiteral("element"));
    stack().push_back(Entry{element, element->toolTip()});
    element->setToolTip(QString());
}

void TooltipPointerCaptureHelper::TempDisableTooltipOnChildren(QWidget* panel)
{
    if (!panel)
        return;
    for (QObject* child : panel->children())
        if (auto* widget = qobject_cast<QWidget*>(child))
            TempDisableTooltipOn(widget);
}

void TooltipPointerCaptureHelper::RestoreTooltips()
{
    auto& entries = stack();
    while (!entries.empty()) {
        Entry entry = entries.back();
        entries.pop_back();
        if (entry.element)
            entry.element->setToolTip(entry.toolTip);
    }
}

} // namespace vanrik
