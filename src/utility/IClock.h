#pragma once

#include "utility/DateTime.h"
#include "utility/DateTimeOffset.h"

#include <memory>

namespace vanrik {

// The one source of "now"; tests inject a ManualClock.
class IClock
{
public:
    virtual ~IClock() = default;
    virtual DateTime utcNow() const = 0;
    virtual DateTime now() const = 0;            // local wall clock, kind Local
    virtual DateTimeOffset offsetNow() const = 0; // local wall clock with its offset
};

std::shared_ptr<IClock> systemClock();

} // namespace vanrik
