#pragma once

#include <QImage>
#include <QRandomGenerator>

namespace vanrik::test {

// Random pixels: a picture that compresses to about as many bytes as it has pixels.
inline QImage noiseImage(int width, int height, QImage::Format format = QImage::Format_ARGB32, quint32 seed = 3)
{
    QImage image(width, height, format);
    QRandomGenerator rng(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, rng.generate());
    return image;
}

} // namespace vanrik::test
