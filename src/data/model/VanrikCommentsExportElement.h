#pragma once

#include "data/model/ConnectionType.h"
#include "data/model/PositionInRoom.h"
#include "data/model/WiringType.h"
#include "utility/DateTime.h"
#include "utility/NText.h"

#include <QtGlobal>
#include <cstdint>
#include <optional>

namespace vanrik {

// The on-site connection details of one plan element in a comments exchange body; each member carries the plan
// element's member of the same name.
struct VanrikCommentsExportElement
{
    qint64 ElementId = 0;
    WiringType ConnectedByWiringTyp = WiringType::NotSpecified;
    ConnectionType ConnectedBy = ConnectionType::DIRECT;
    NText LocationKoppler;
    PositionInRoom KopplerPositionInRoom = PositionInRoom::InRoom;
    NText KopplerISP;
    NText KopplerSteuergruppe;
    NText Koppelpunkt;
    std::optional<DateTime> ConnectionDetailsUpdated;
    NText ConnectionDetailsAuthor;
    std::optional<DateTime> ConnectedByWiringTypUpdated;
    NText ConnectedByWiringTypAuthor;
};

} // namespace vanrik
