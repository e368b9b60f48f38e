#pragma once

#include "uicomponents/composition/IAnimatedVisual.h"

#include <QVariant>

#include <memory>

namespace vanrik {

class Compositor;

// Makes an animated visual for a player.
class IAnimatedVisualSource
{
public:
    virtual ~IAnimatedVisualSource() = default;
    // diagnostics: whatever the source wants to tell about the attempt, or null.
    virtual std::unique_ptr<IAnimatedVisual> TryCreateAnimatedVisual(const std::shared_ptr<Compositor>& compositor,
                                                                     QVariant& diagnostics) = 0;
};

} // namespace vanrik
