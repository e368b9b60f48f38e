#pragma once

#include "utility/IClock.h"

namespace vanrik {

class SystemClock final : public IClock
{
public:
    DateTime utcNow() const override;
    DateTime now() const override;
    DateTimeOffset offsetNow() const override;
};

} // namespace vanrik
