#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace vanrik {

class Zone;

// Texts for lists of zones (element lists, exports).
class ZoneFormatters
{
public:
    // One zone: its LongName. Two: "A & B", then " " and A's description, then ", " and B's (each
    // only when not empty), in natural order of the names. More: the names in natural order joined
    // with ", ". None: "".
    static QString ToStringForListOfZones(const QList<std::shared_ptr<Zone>>& zones);
    // The ids of the zones that have one, in list order, joined with "_".
    static QString ToIdForListOfZones(const QList<std::shared_ptr<Zone>>& zones);
    // The natural-sort keys of the names, sorted, joined with ", ".
    static QString ToStringForOrderableZone(const QList<std::shared_ptr<Zone>>& zones);
};

} // namespace vanrik
