#pragma once

#include "utility/Signal.h"

#include <memory>

namespace vanrik {

// Tells when the machine's network reachability changes; raised on the UI thread.
class INetworkStatusSource
{
public:
    virtual ~INetworkStatusSource() = default;
    Signal<> NetworkStatusChanged;
};

// The system's network information; a source that never reports when the platform has no backend.
std::shared_ptr<INetworkStatusSource> systemNetworkStatusSource();

} // namespace vanrik
