#include "data/model/ZoneFormatters.h"

#include "data/model/CommonStringFormatters.h"
#include "data/model/Zone.h"
#include "utility/NText.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace vanrik {

namespace {

// Zone lists are read by people: ordered as the user-interface language orders text ("a" before "B"), not by
// code point. One collator per thread, made again when the language changes.
const QCollator& interfaceCollator()
{
    thread_local QCollator collator;
    thread_local QString language;
    const QLocale locale;
    if (locale.name() != language || language.isEmpty()) {
        collator = QCollator(locale);
        language = locale.name();
    }
    return collator;
}

bool cultureLess(const QString& a, const QString& b)
{
    return interfaceCollator().compare(a, b) < 0;
}

QList<std::shared_ptr<Zone>> sortedByOrderableName(QList<std::shared_ptr<Zone>> zones)
{
    std::stable_sort(zones.begin(), zones.end(),
                     [](const auto& a, const auto& b) { return cultureLess(a->OrderableName(), b->OrderableName()); });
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
    std::stable_sort(keys.begin(), keys.end(), cultureLess);
    return keys.join(QStringLiteral(", "));
}

} // namespace vanrik
