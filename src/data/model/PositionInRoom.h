#pragma once

namespace vanrik {

// Where within a room an element (or its coupler) sits; the number is stored.
enum class PositionInRoom : int {
    InRoom = 0,
    Subceiling = 1,
    RaisedFloor = 2,
    InMachine = 3,
    InCupboard = 4,
    InWall = 5,
    InVentilation = 6,
};

} // namespace vanrik
