#include "data/json/PlanElementDTO.h"

#include "data/json/PlaneElementPrivateDTO.h"
#include "data/model/Actor.h"
#include "data/model/ConnectionTypeExtensions.h"
#include "data/model/DetectorTypesExtensions.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanElementFormatters.h"
#include "data/model/PositionInRoomExtensions.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/WiringTypeExtensions.h"
#include "data/model/Zone.h"
#include "data/model/ZoneFormatters.h"

#include <algorithm>

namespace vanrik {

namespace {

QString textOf(const NText& t) { return t.value_or(QString()); }

QList<std::shared_ptr<Zone>> zonesOf(const PlanElement& e)
{
    QList<std::shared_ptr<Zone>> zones;
    for (const auto& z : e.Zones())
        zones << z;
    return zones;
}

} // namespace

PlanElementDTO::PlanElementDTO(const PlanElement& e, bool children)
{
    Name = e.FullName();
    TypeIdentifier = e.ElementType()->Identifier();
    ExportId = e.ExportId();
    const std::shared_ptr<vanrik::VanrikSystem> mainSystem = e.MainSystem();
    if (mainSystem)
        VanrikSystemId = mainSystem->SystemId();
    Floors = e.CommaFormattedFloorNames();
    // The raw name, super system and sub-system separated by a backslash.
    VanrikSystem = mainSystem ? mainSystem->Name() : QString();
    Zones = ZoneFormatters::ToStringForListOfZones(zonesOf(e));
    // The product designation entered for the element, never the element type's name.
    TypeName = textOf(e.ProductName());
    AlarmState = textOf(e.AlarmState());
    ConnectedByWiringTyp = WiringTypeExtensions::ShortLabels().value(e.ConnectedByWiringTyp());
    Location = PlanElementFormatters::GetLocationDescription(e);
    SpecialVerificationProperties = textOf(e.SpecialVerificationProperties());
    ConnectedBy = ConnectionTypeExtensions::Labels().value(e.ConnectedBy());
    ConnectionDetails = PlanElementFormatters::GetConnectionDetailsDescription(e);
    if (children)
        for (const auto& child : e.Children())
            if (child)
                Children->push_back(child->ExportId());
    if (const auto* sensor = dynamic_cast<const Sensor*>(&e)) {
        DetectorType = DetectorTypesExtensions::ShortLabels().value(sensor->DetectorType());
        RelatedElements.emplace();
        for (const auto& actuator : sensor->RelatedElements().toVector())
            if (actuator)
                RelatedElements->push_back(actuator->ExportId());
    }
}

PlaneElementPrivateDTO::PlaneElementPrivateDTO(const PlanElement& e, bool children) : PlanElementDTO(e, children)
{
    Number = textOf(e.Number());
    IsChild = e.Parent() != nullptr;
    IsFavorite = e.IsFavorite();
    AlarmStateAbbreviation = e.AlarmStateAbbreviation();

    // Floors in sort order (ties keep the placing order), each id once; floors not yet stored share the null.
    auto floors = e.GetFloors();
    std::stable_sort(floors.begin(), floors.end(),
                     [](const auto& a, const auto& b) { return a->SortIndex() < b->SortIndex(); });
    for (const auto& floor : floors) {
        const std::optional<qint64> id = floor->Id();
        if (std::find(FloorList->begin(), FloorList->end(), id) == FloorList->end())
            FloorList->push_back(id);
    }

    KopplerISP = textOf(e.KopplerISP());
    OrderableKopplerISP = e.OrderableKopplerISP();
    Koppelpunkt = textOf(e.Koppelpunkt());
    OrderableKoppelpunkt = e.OrderableKoppelpunkt();
    KopplerSteuergruppe = textOf(e.KopplerSteuergruppe());
    OrderableKopplerSteuergruppe = e.OrderableKopplerSteuergruppe();
    for (const auto& zone : e.Zones())
        ZoneList->push_back(zone ? zone->Id() : std::nullopt);
    OrderableZoneString = ZoneFormatters::ToStringForOrderableZone(zonesOf(e));
    KopplerPositionInRoom = PositionInRoomExtensions::Labels().value(e.KopplerPositionInRoom());
    LocationKoppler = textOf(e.LocationKoppler());
    OrderableFullName = e.OrderableFullName();
    OrderableTypeNameAndName = e.OrderableTypeNameAndName();
    LocationInRoom = textOf(e.LocationInRoom());
    if (const auto* sensor = dynamic_cast<const Sensor*>(&e)) {
        const VanrikColor color = sensor->AlarmStateColor();
        AlarmStateColors = std::vector<QString>{color.ToString(), color.IdealTextColor().ToString()};
    }
}

} // namespace vanrik
