#pragma once

#include <QString>

namespace vanrik {

// Where the user works: "de-CH" for Switzerland, else "de-DE".
class IUserRegion
{
public:
    virtual ~IUserRegion() = default;
    virtual QString Region() const = 0;
};

} // namespace vanrik
