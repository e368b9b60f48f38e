#pragma once

#include "data/json/PlanElementDTO.h"

#include <QtGlobal>
#include <optional>
#include <vector>

namespace vanrik {

// A plan element in the private export: sort keys, coupler fields, floor and zone ids and the alarm-state
// colours, written before the public keys.
struct PlaneElementPrivateDTO : PlanElementDTO
{
    NText Number;
    bool IsChild = false;
    bool IsFavorite = false;
    NText AlarmStateAbbreviation;
    std::optional<std::vector<std::optional<qint64>>> FloorList = std::vector<std::optional<qint64>>();
    // "ASP" and "OrderableASP"
    NText KopplerISP;
    NText OrderableKopplerISP;
    NText Koppelpunkt;
    NText OrderableKoppelpunkt;
    // "Steuergruppe" and "OrderableSteuergruppe"
    NText KopplerSteuergruppe;
    NText OrderableKopplerSteuergruppe;
    std::optional<std::vector<std::optional<qint64>>> ZoneList = std::vector<std::optional<qint64>>();
    NText KopplerPositionInRoom;
    NText LocationKoppler;
    NText OrderableFullName;
    NText LocationInRoom;
    NText OrderableZoneString;
    NText OrderableTypeNameAndName;
    // A sensor's alarm-state colour and its text colour; empty for an actuator.
    std::optional<std::vector<QString>> AlarmStateColors = std::vector<QString>();

    PlaneElementPrivateDTO() = default;
    explicit PlaneElementPrivateDTO(const PlanElement& e, bool children = false);
};

} // namespace vanrik
