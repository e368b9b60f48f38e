#pragma once

#include "app/animatedvisuals/Confetti_partyyy.h"
#include "app/animatedvisuals/_37723_confetti_partyyy_AnimatedVisual.h"
#include "uicomponents/composition/CompositionPropertySet.h"
#include "uicomponents/composition/Compositor.h"
#include "uicomponents/composition/ContainerShape.h"
#include "uicomponents/composition/ContainerVisual.h"
#include "uicomponents/composition/ShapeVisual.h"

#include <cmath>

namespace vanrik::test {

// The progress one step before or after a key frame, where the segment on that side holds.
inline float below(float key) { return std::nextafter(key, 0.0f); }
inline float above(float key) { return std::nextafter(key, 1.0f); }

// One confetti visual on its own compositor, moved to a root progress and evaluated.
struct ConfettiTestScene
{
    using AnimatedVisual = Confetti_partyyy::_37723_confetti_partyyy_AnimatedVisual;

    std::shared_ptr<Compositor> compositor = Compositor::Create();
    Confetti_partyyy source;
    QVariant diagnostics = QStringLiteral("not cleared");
    std::unique_ptr<IAnimatedVisual> visual = source.TryCreateAnimatedVisual(compositor, diagnostics);
    std::shared_ptr<ContainerVisual> root = std::dynamic_pointer_cast<ContainerVisual>(visual->RootVisual());

    AnimatedVisual& Confetti() const { return static_cast<AnimatedVisual&>(*visual); }
    std::shared_ptr<ShapeVisual> Shapes() const
    {
        return std::dynamic_pointer_cast<ShapeVisual>(*root->Children().begin());
    }
    // The layer's top shape: the wrapper for a piece that enters late.
    std::shared_ptr<CompositionShape> Layer(int layer) const { return Shapes()->Shapes().At(layer); }
    // The shape that moves: inside the wrapper where there is one.
    std::shared_ptr<CompositionShape> Piece(int layer) const
    {
        auto shape = Layer(layer);
        if (ConfettiData::Layers()[std::size_t(layer)].visibility >= 0)
            return std::static_pointer_cast<ContainerShape>(shape)->Shapes().At(0);
        return shape;
    }
    void At(float progress)
    {
        root->Properties().InsertScalar(QStringLiteral("Progress"), progress);
        compositor->EvaluateAnimations();
    }
    float Parameter(int n) const { return *root->Properties().TryGetScalar(QStringLiteral("t%1").arg(n)); }

    static float Key(double frame) { return float(frame / 180.0); }
};

} // namespace vanrik::test
