#pragma once

class QPainter;

namespace vanrik {

class CompositionVisual;

// Paints a visual tree with the properties as they stand (evaluate the compositor first). The painter's transform
// maps the visual's coordinates to the device; render hints are the caller's.
class VisualPainter
{
public:
    static void Paint(QPainter& painter, const CompositionVisual& visual);
};

} // namespace vanrik
