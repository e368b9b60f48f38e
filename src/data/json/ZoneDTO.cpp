#include "data/json/ZoneDTO.h"

#include "data/json/ZonePrivateDTO.h"
#include "data/model/CommonStringFormatters.h"
#include "data/model/Floor.h"
#include "data/model/Zone.h"
#include "utility/LinqExtensions.h"

namespace vanrik {

namespace {

NText nameOf(const Zone& zone)
{
    const QString name = zone.Name();
    return name.isNull() ? NText() : NText(name);
}

QStringList floorNamesOf(const Zone& zone)
{
    QStringList names;
    for (const auto& floor : zone.GetFloors())
        names << (floor ? floor->ShortName() : QString());
    return names;
}

} // namespace

ZoneDTO::ZoneDTO(const Zone& zone)
    : ZoneDTO(FromValues(nameOf(zone), zone.ZoneColor(), floorNamesOf(zone), zone.Description(), zone.AdditionalDescription()))
{
}

ZonePrivateDTO::ZonePrivateDTO(const Zone& zone)
    : ZonePrivateDTO(FromValues(zone.Id(), nameOf(zone), zone.ZoneColor(), floorNamesOf(zone), zone.Description(),
                                zone.AdditionalDescription()))
{
}

ZoneDTO ZoneDTO::FromValues(const NText& name, const VanrikColor& color, const QStringList& floorShortNames,
                            const NText& description, const NText& additionalDescription)
{
    static constexpr VanrikColor kWhite(255, 255, 255, 255);
    ZoneDTO r;
    r.Name = name;
    r.Color = color.ToString();
    r.ColorOpaque = VanrikColor::ConvertToOpaqueVanrikColor(color, kWhite).ToString();
    r.Floors = LinqExtensions::CommaAggregate(floorShortNames);
    r.Description = description.value_or(QString());
    r.AdditionalDescription = additionalDescription.value_or(QString());
    return r;
}

ZonePrivateDTO ZonePrivateDTO::FromValues(std::optional<qint64> zoneId, const NText& name, const VanrikColor& color,
                                          const QStringList& floorShortNames, const NText& description,
                                          const NText& additionalDescription)
{
    ZonePrivateDTO r;
    static_cast<ZoneDTO&>(r) = ZoneDTO::FromValues(name, color, floorShortNames, description, additionalDescription);
    r.ZoneId = zoneId;
    r.OrderableName = CommonStringFormatters::ToOrderable(name);
    return r;
}

} // namespace vanrik
