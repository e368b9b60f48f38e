#include "data/model/ZoneFormatters.h"

#include "data/model/CommonStringFormatters.h"
#include "data/model/Zone.h"
#include "utility/NText.h"

#include <QStringList>
#include <algorithm>

namespace vanrik {

namespace {

QList<std::shared_ptr<Zone>> sortedByOrderableName(QList<std::shared_ptr<Zone>> zones)
{
    std::stable_sort(zones.begin(), zones.end(), [](const auto& a, const auto& b) {
        return ordinalCompare(NText(a->OrderableName()), NText(b->OrderableName())) < 0;
    });
    return zones;
}

} // namespace

QString ZoneFormatters::ToStringForListOfZones(const QList<std::shared_ptr<Zone>>& zones)
{
    if (zones.isEmpty())
        return QString();
    if (zones.size() == 1)
        return zones.first()->LongName();
    const QList<std::shared_ptr<Zone>> sorted = sortedByOrderableName(zones);
    if (sorted.size() == 2) {
        QString text = sorted[0]->Name() + QStringLiteral(" & ") + sorted[1]->Name();
        if (!isNullOrEmpty(sorted[0]->Description()))
            text += QStringLiteral(" ") + *sorted[0]->Description();
        if (!isNullOrEmpty(sorted[1]->Description()))
            text += QStringLiteral(", ") + *sorted[1]->Description();
        return text;
    }
    QStringList names;
    for (const auto& zone : sorted)
        names.append(zone->Name());
    return names.join(QStringLiteral(", "));
}

QString ZoneFormatters::ToIdForListOfZones(const QList<std::shared_ptr<Zone>>& zones)
{
    QStringList ids;
    for (const auto& zone : zones) {
        if (zone->Id())
            ids.append(QString::number(*zone->Id()));
    }
    return ids.join(QStringLiteral("_"));
}

QString ZoneFormatters::ToStringForOrderableZone(const QList<std::shared_ptr<Zone>>& zones)
{
    QStringList keys;
    for (const auto& zone : zones)
        keys.append(zone->OrderableName());
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    return keys.join(QStringLiteral(", "));
}

} // namespace vanrik
