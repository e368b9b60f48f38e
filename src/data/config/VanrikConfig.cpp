#include "data/config/VanrikConfig.h"

#include "data/config/ConfigEntryNames.h"
#include "data/json/DetectorTypeEnumConverter.h"
#include "data/json/JsonDocument.h"
#include "data/json/JsonElement.h"
#include "data/json/WiringTypeEnumConverter.h"

#include <QIODevice>

namespace vanrik {

namespace {

// The keys both entry kinds share; returns false for a key that is not one of them.
bool readSharedKey(const JsonElement::Member& m, ConfigPlanElementType& e, QStringView typeName, bool seen[6])
{
    const auto& v = m.value();
    if (m.is(u"IconPath")) {
        e.IconPath = v.getNText();
        seen[0] = true;
    } else if (m.is(u"DefaultAlarmState")) {
        e.DefaultAlarmState = v.getNText();
        seen[1] = true;
    } else if (m.is(u"Identifier")) {
        e.Identifier = m.nonNullParameter(typeName, u"Identifier").getGuid();
        seen[2] = true;
    } else if (m.is(u"InfoText")) {
        e.InfoText = v.getNText();
        seen[3] = true;
    } else if (m.is(u"Abbreviation")) {
        e.Abbreviation = v.getNText();
        seen[4] = true;
    } else if (m.is(u"Name")) {
        e.Name = v.getNText();
        seen[5] = true;
    } else if (m.is(u"DefaultConnectedByWiringType")) {
        e.DefaultConnectedByWiringType = WiringTypeEnumConverter::read(v);
    } else if (m.is(u"ConfigurationVersion")) {
        e.ConfigurationVersion = m.nonNullParameter(typeName, u"ConfigurationVersion").getInt32();
    } else if (m.is(u"AddedToProject")) {
        e.AddedToProject = m.nonNullParameter(typeName, u"AddedToProject").getBool();
    } else if (m.is(u"Hidden")) {
        e.Hidden = m.nonNullParameter(typeName, u"Hidden").getBool();
    } else if (m.is(u"Global")) {
        e.Global = m.nonNullParameter(typeName, u"Global").getBool();
    } else if (m.is(u"TargetRegion")) {
        e.TargetRegion = JsonTextEnum::read(m.nonNullParameter(typeName, u"TargetRegion"),
                                            ConfigEntryNames::kTargetRegion, u"ElementTargetRegion");
    } else if (m.is(u"Availability")) {
        e.Availability = JsonTextEnum::read(m.nonNullParameter(typeName, u"Availability"),
                                            ConfigEntryNames::kAvailability, u"PlanElementTypeAvailability");
    } else {
        return false;
    }
    return true;
}

template <typename Entry, typename Read>
std::vector<Entry> readList(const JsonElement& array, Read read)
{
    std::vector<Entry> list;
    list.reserve(std::size_t(array.size()));
    for (const JsonElement item : array.items()) {
        // A null entry would reach the project as a type without anything; the catalogue is refused instead.
        if (item.isNull())
            item.fail(QStringLiteral("A catalogue entry is null."));
        list.push_back(read(item));
    }
    return list;
}

} // namespace

ConfigSensorType VanrikConfig::readSensorType(const JsonElement& e)
{
    static constexpr QStringView kType = u"ConfigSensorType";
    ConfigSensorType s;
    bool seen[6] = {};
    for (const auto& m : e.membersOf(kType)) {
        if (readSharedKey(m, s, kType, seen))
            continue;
        if (m.is(u"DetectorTyp"))
            s.DetectorTyp = DetectorTypeEnumConverter::read(m.value());
        else if (m.is(u"IsWaterRelated"))
            s.IsWaterRelated = m.nonNullParameter(kType, u"IsWaterRelated").getBool();
    }
    e.requireKeys(kType, {{u"IconPath", seen[0]}, {u"DefaultAlarmState", seen[1]}, {u"Identifier", seen[2]},
                          {u"InfoText", seen[3]}, {u"Abbreviation", seen[4]}, {u"Name", seen[5]}});
    return s;
}

ConfigActorType VanrikConfig::readActorType(const JsonElement& e)
{
    static constexpr QStringView kType = u"ConfigActorType";
    ConfigActorType a;
    bool seen[6] = {};
    bool category = false;
    for (const auto& m : e.membersOf(kType)) {
        if (readSharedKey(m, a, kType, seen))
            continue;
        if (m.is(u"Category")) {
            a.Category = m.value().getNText();
            category = true;
        }
    }
    e.requireKeys(kType, {{u"Category", category}, {u"IconPath", seen[0]}, {u"DefaultAlarmState", seen[1]},
                          {u"Identifier", seen[2]}, {u"InfoText", seen[3]}, {u"Abbreviation", seen[4]},
                          {u"Name", seen[5]}});
    return a;
}

std::optional<VanrikConfig> VanrikConfig::parse(QByteArrayView utf8)
{
    static constexpr QStringView kType = u"VanrikConfig";
    const auto doc = JsonDocument::parse(utf8);
    const auto root = doc.root();
    if (root.isNull())
        return std::nullopt;
    VanrikConfig config;
    for (const auto& m : root.membersOf(kType)) {
        if (m.is(u"$schema")) {
            config.SchemaUrl = m.nonNull(kType).getString();
        } else if (m.is(u"Actortypes")) {
            if (m.value().isNull())
                config.Actortypes.reset();
            else
                config.Actortypes = readList<ConfigActorType>(m.value(), &VanrikConfig::readActorType);
        } else if (m.is(u"Sensortypes")) {
            if (m.value().isNull())
                config.Sensortypes.reset();
            else
                config.Sensortypes = readList<ConfigSensorType>(m.value(), &VanrikConfig::readSensorType);
        } else if (m.is(u"LegacyIcons")) {
            QStringList icons;
            for (const JsonElement item : m.nonNull(kType).items())
                icons.push_back(item.getString());
            config.LegacyIcons = std::move(icons);
        }
    }
    return config;
}

QCoro::Task<std::optional<VanrikConfig>> VanrikConfig::FromConfigFile(QIODevice& stream)
{
    const QByteArray bytes = stream.readAll();
    co_return parse(bytes);
}

} // namespace vanrik
