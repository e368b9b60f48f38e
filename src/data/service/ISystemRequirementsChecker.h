#pragma once

#include <QString>

namespace vanrik {

// Whether this computer meets the program's requirements; answered once per run and never blocking.
class ISystemRequirementsChecker
{
public:
    virtual ~ISystemRequirementsChecker() = default;
    virtual bool IsRequirementsNotSatisfied() const = 0;
    // Empty when every check passed; `detailed` adds the measured values.
    virtual QString GetWarningMessage(bool detailed) const = 0;
};

} // namespace vanrik
