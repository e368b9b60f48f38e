#pragma once

namespace vanrik {

// The properties of plan elements an element list can fill; the numbers are those of the setter table.
enum class PlanElementProperty : int {
    ExportId_1 = 0,
    ExportId_2 = 1,
    ElementTyp = 2,
    ConnectedByWiringTyp = 3,
    ConnectedBy = 4,
    LocationKoppler = 5,
    Koppelpunkt = 6,
    KopplerISP = 7,
    KopplerSteuergruppe = 8,
    KopplerPositionInRoom = 9,
    Number = 10,
    SpecialVerificationProperties = 11,
    AlarmState = 12,
    ProductName = 13,
    LocationInRoom = 14,
    PositionInRoom = 15,
    IsOutside = 16,
    MainSystem = 17,
    IsFavorite = 18,
};

} // namespace vanrik
