#pragma once

#include <QString>

namespace vanrik {

class PlanElement;

// The two composed texts of an element that lists and exports show. The coupler formats are taken from the
// string table on first use and keep that language.
class PlanElementFormatters
{
public:
    // "Raum 1 (in der Zwischendecke)"; without a position label the location as stored ("" when null).
    static QString GetLocationDescription(const PlanElement& element);
    // "-" for a direct connection; the coupler location and the details for a coupler; the details for building
    // automation ("ASP: 3, Steuergruppe: 7, Koppelpunkt: 12").
    static QString GetConnectionDetailsDescription(const PlanElement& element);
};

} // namespace vanrik
