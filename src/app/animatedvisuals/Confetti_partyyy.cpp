#include "app/animatedvisuals/Confetti_partyyy.h"

#include "app/animatedvisuals/_37723_confetti_partyyy_AnimatedVisual.h"

namespace vanrik {

std::unique_ptr<IAnimatedVisual> Confetti_partyyy::TryCreateAnimatedVisual(const std::shared_ptr<Compositor>& compositor,
                                                                           QVariant& diagnostics)
{
    diagnostics = QVariant();
    return std::make_unique<_37723_confetti_partyyy_AnimatedVisual>(compositor);
}

} // namespace vanrik
