#pragma once

#include "platform/IStateSaver.h"

#include <memory>

namespace vanrik {

class IStateSaverFactory
{
public:
    virtual ~IStateSaverFactory() = default;
    virtual std::shared_ptr<IStateSaver> Create(const QString& prefix) = 0;
};

} // namespace vanrik
