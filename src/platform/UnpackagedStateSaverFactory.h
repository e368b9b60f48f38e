#pragma once

#include "platform/IStateSaverFactory.h"
#include "platform/UnpackagedStateSaver.h"

namespace vanrik {

class UnpackagedStateSaverFactory final : public IStateSaverFactory
{
public:
    std::shared_ptr<IStateSaver> Create(const QString& prefix) override
    {
        return std::make_shared<UnpackagedStateSaver>(prefix);
    }
};

} // namespace vanrik
