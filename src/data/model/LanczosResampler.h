#pragma once

#include <QImage>

namespace vanrik {

// Resamples a picture with the Lanczos filter of radius 3, separably, on the stored (premultiplied) channel
// values; the filter widens with the reduction so small icons do not alias.
class LanczosResampler
{
public:
    static QImage Resize(const QImage& source, int width, int height);
    // The same separable passes with the bicubic (Catmull-Rom) kernel of radius 2.
    static QImage ResizeBicubic(const QImage& source, int width, int height);
};

} // namespace vanrik
