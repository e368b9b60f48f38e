#pragma once

#include "uicomponents/composition/IAnimatedVisualSource.h"

#include <QMap>
#include <QString>

namespace vanrik {

// The confetti burst: three seconds of 81 pieces flying in, spinning and vanishing on a 1500 x 2000 canvas. Every
// call makes a new visual with a tree of its own.
class Confetti_partyyy final : public IAnimatedVisualSource
{
public:
    class _37723_confetti_partyyy_AnimatedVisual;

    static constexpr double FrameCount = 180;
    static constexpr double Framerate = 60;
    static constexpr std::int64_t Duration = 30'000'000; // ticks of 100 ns: 3 s

    // Named positions of the animation: none.
    QMap<QString, double> Markers() const { return {}; }

    // Never null; a failure while the tree is built propagates.
    std::unique_ptr<IAnimatedVisual> TryCreateAnimatedVisual(const std::shared_ptr<Compositor>& compositor,
                                                             QVariant& diagnostics) override;
};

} // namespace vanrik
