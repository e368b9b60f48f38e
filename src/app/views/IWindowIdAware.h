#pragma once

#include <QtGlobal>

namespace vanrik {

// A page that knows the key under which its window is registered with the message-box service; a
// dialog of an element goes to the nearest such page above it.
class IWindowIdAware
{
public:
    virtual ~IWindowIdAware() = default;
    virtual qint64 WindowId() const = 0;
};

} // namespace vanrik
