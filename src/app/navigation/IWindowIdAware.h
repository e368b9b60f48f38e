#pragma once

#include <QWidget>
#include <QtGlobal>
#include <optional>

namespace vanrik {

// A page that knows the key under which its window is registered with the message-box service; a
// dialog of an element goes to the nearest such page above it.
class IWindowIdAware
{
public:
    virtual ~IWindowIdAware() = default;
    virtual qint64 WindowId() const = 0;
};

// The id of the first widget from `element` up its parents that knows one; none when none does.
inline std::optional<qint64> NearestWindowId(const QWidget* element)
{
    for (const QWidget* w = element; w; w = w->parentWidget())
        if (const auto* aware = dynamic_cast<const IWindowIdAware*>(w))
            return aware->WindowId();
    return std::nullopt;
}

} // namespace vanrik
