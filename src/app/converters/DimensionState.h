#pragma once

#include <QVector2D>
#include <optional>

namespace vanrik {

// What the paper-size editor's preset buttons look at: whether it may resize, whether the aspect ratio is
// locked, and the current size in millimetres.
struct DimensionState
{
    bool ResizeAllowed = false;
    bool AspectRatioLocked = false;
    std::optional<QVector2D> CurrentSize;
};

} // namespace vanrik
