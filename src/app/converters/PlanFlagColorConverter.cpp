#include "app/converters/PlanFlagColorConverter.h"

namespace vanrik {

const QBrush& PlanFlagColorConverter::GetFlagBrush(bool allCommentsResolved)
{
    static const QBrush resolved(QColor(0x80, 0x80, 0x80));
    static const QBrush open(QColor(0xF7, 0x95, 0x22));
    return allCommentsResolved ? resolved : open;
}

} // namespace vanrik
