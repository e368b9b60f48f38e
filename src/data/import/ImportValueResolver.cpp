#include "data/import/ImportValueResolver.h"

#include "data/model/ConnectionTypeExtensions.h"
#include "data/model/PositionInRoomExtensions.h"
#include "data/model/WiringTypeExtensions.h"
#include "data/strings/Resources.h"
#include "utility/Levenshtein.h"

#include <limits>

namespace vanrik {

namespace {

struct Source
{
    int value;
    const char16_t* key; // resource key of the label; null for the empty label
    QString aliasKey;    // German canonical text of the alias table; null when the value has none
};

ImportAliasTable toTable(const QMap<QString, QStringList>& map, const QStringList& order)
{
    ImportAliasTable table;
    for (const QString& key : order) {
        if (map.contains(key))
            table.emplace_back(key, map.value(key));
    }
    return table;
}

QStringList lowerTexts(const Source& source, const ImportAliasTable& aliases)
{
    QStringList texts;
    auto add = [&texts](const QString& text) {
        const QString lower = text.trimmed().toLower();
        if (!texts.contains(lower))
            texts.append(lower);
    };
    if (source.key) {
        add(Resources::German(source.key).value_or(QString()));
        add(Resources::English(source.key).value_or(QString()));
    } else {
        add(QString());
    }
    for (const auto& [key, alternatives] : aliases) {
        if (!source.aliasKey.isNull() && key == source.aliasKey) {
            add(key);
            for (const QString& alternative : alternatives)
                add(alternative);
        }
    }
    return texts;
}

} // namespace

ImportAliasTable ImportValueResolver::WiringAliases()
{
    return toTable(WiringTypeExtensions::ValueAliases(),
                   {QString(), QStringLiteral(u"ÜW1"), QStringLiteral(u"ÜW2"), QStringLiteral(u"ÜW3")});
}

ImportAliasTable ImportValueResolver::ConnectionAliases()
{
    const auto& labels = ConnectionTypeExtensions::Labels();
    return toTable(ConnectionTypeExtensions::ValueAliases(),
                   {labels.value(ConnectionType::DIRECT), labels.value(ConnectionType::GA),
                    labels.value(ConnectionType::KOPPLER)});
}

ImportAliasTable ImportValueResolver::PositionAliases()
{
    return toTable(PositionInRoomExtensions::ValueAliases(),
                   {QString(), QStringLiteral(u"Zwischendecke"), QStringLiteral(u"Doppelboden"),
                    QStringLiteral(u"Anlage"), QStringLiteral(u"Schrank"), QStringLiteral(u"Wand"),
                    QStringLiteral(u"Lüftung")});
}

std::optional<int> ImportValueResolver::resolve(const std::vector<Entry>& entries, const QString& cell)
{
    const QString text = cell.trimmed().toLower();
    if (text.isEmpty())
        return entries.front().value;
    for (const auto& entry : entries) {
        if (entry.texts.contains(text))
            return entry.value;
    }
    int best = std::numeric_limits<int>::max();
    std::optional<int> value;
    for (const auto& entry : entries) {
        for (const QString& candidate : entry.texts) {
            const int distance = Levenshtein::EditDistance(candidate, text);
            if (distance < best) {
                best = distance;
                value = entry.value;
            }
        }
    }
    return best < kMaxDistance ? value : std::nullopt;
}

std::optional<WiringType> ImportValueResolver::ResolveWiringType(const QString& cell)
{
    static const std::vector<Entry> entries = [] {
        const auto aliases = WiringAliases();
        const Source sources[] = {{int(WiringType::NotSpecified), nullptr, QString()},
                                  {int(WiringType::UEW1), u"WiringTypeShort_UEW1", QStringLiteral(u"ÜW1")},
                                  {int(WiringType::UEW2), u"WiringTypeShort_UEW2", QStringLiteral(u"ÜW2")},
                                  {int(WiringType::UEW3), u"WiringTypeShort_UEW3", QStringLiteral(u"ÜW3")}};
        std::vector<Entry> list;
        for (const auto& source : sources)
            list.push_back({source.value, lowerTexts(source, aliases)});
        return list;
    }();
    const auto value = resolve(entries, cell);
    return value ? std::optional<WiringType>(WiringType(*value)) : std::nullopt;
}

std::optional<ConnectionType> ImportValueResolver::ResolveConnectionType(const QString& cell)
{
    static const std::vector<Entry> entries = [] {
        // The alias keys are the labels of the language of the moment; their German and English texts are taken too.
        const auto aliases = ConnectionAliases();
        const auto& labels = ConnectionTypeExtensions::Labels();
        const Source sources[] = {
            {int(ConnectionType::DIRECT), u"ConnectionType_Direct", labels.value(ConnectionType::DIRECT)},
            {int(ConnectionType::GA), u"ConnectionType_GA", labels.value(ConnectionType::GA)},
            {int(ConnectionType::KOPPLER), u"ConnectionType_Koppler", labels.value(ConnectionType::KOPPLER)}};
        std::vector<Entry> list;
        for (const auto& source : sources)
            list.push_back({source.value, lowerTexts(source, aliases)});
        return list;
    }();
    const auto value = resolve(entries, cell);
    return value ? std::optional<ConnectionType>(ConnectionType(*value)) : std::nullopt;
}

std::optional<PositionInRoom> ImportValueResolver::ResolvePositionInRoom(const QString& cell)
{
    static const std::vector<Entry> entries = [] {
        const auto aliases = PositionAliases();
        const Source sources[] = {
            {int(PositionInRoom::InRoom), nullptr, QString()},
            {int(PositionInRoom::Subceiling), u"PositionInRoomShort_Subceiling", QStringLiteral(u"Zwischendecke")},
            {int(PositionInRoom::RaisedFloor), u"PositionInRoomShort_RaisedFloor", QStringLiteral(u"Doppelboden")},
            {int(PositionInRoom::InMachine), u"PositionInRoomShort_InMachine", QStringLiteral(u"Anlage")},
            {int(PositionInRoom::InCupboard), u"PositionInRoomShort_InCupboard", QStringLiteral(u"Schrank")},
            {int(PositionInRoom::InWall), u"PositionInRoomShort_InWall", QStringLiteral(u"Wand")},
            {int(PositionInRoom::InVentilation), u"PositionInRoomShort_InVentilation", QStringLiteral(u"Lüftung")}};
        std::vector<Entry> list;
        for (const auto& source : sources)
            list.push_back({source.value, lowerTexts(source, aliases)});
        return list;
    }();
    const auto value = resolve(entries, cell);
    return value ? std::optional<PositionInRoom>(PositionInRoom(*value)) : std::nullopt;
}

} // namespace vanrik
