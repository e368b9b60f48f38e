#pragma once

#include <QString>

namespace vanrik {

class PlanElement;

// Composed texts of an element, in the user-interface language.
class PlanElementFormatters
{
public:
    // The location in the room, followed by the position in brackets when the position has a label.
    static QString GetLocationDescription(const PlanElement& element);
    // "-" for a direct connection; otherwise the coupler location (coupler connections only) and the details.
    static QString GetConnectionDetailsDescription(const PlanElement& element);
};

} // namespace vanrik
