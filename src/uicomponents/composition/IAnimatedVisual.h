#pragma once

#include <QVector2D>

#include <cstdint>
#include <memory>

namespace vanrik {

class CompositionVisual;

// An animation built on a compositor, as a player shows it: its root visual, whose "Progress" property (0 to 1)
// it moves over Duration, and the size of its canvas.
class IAnimatedVisual
{
public:
    virtual ~IAnimatedVisual() = default;
    virtual std::shared_ptr<CompositionVisual> RootVisual() const = 0;
    virtual std::int64_t Duration() const = 0; // in ticks of 100 ns
    virtual QVector2D Size() const = 0;
    virtual void Dispose() = 0;
};

} // namespace vanrik
