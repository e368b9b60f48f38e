#pragma once

#include "data/viewmodel/canvas/DISPLAY_CHANGE_REASON.h"

#include <QLocale>
#include <QString>
#include <QVector2D>

namespace vanrik {

// The texts of the sidebar's debug readouts, in the given culture.
class SidebarReadouts
{
public:
    SidebarReadouts() = delete;

    // "<X x Y>" with each part to at most two decimals ("0.##").
    static QString PresentVector2(const QVector2D& value, const QLocale& locale = QLocale());
    // The shortest text that reads back as the same number.
    static QString ShortestNumber(float value, const QLocale& locale = QLocale());
    // The member's name ("MOUSE_ZOOM"); the number for a value outside the enumeration.
    static QString ReasonName(DISPLAY_CHANGE_REASON reason);
    static QString TruthValue(bool value);
};

} // namespace vanrik
