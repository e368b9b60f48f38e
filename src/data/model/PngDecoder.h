#pragma once

#include <QByteArray>
#include <QImage>

namespace vanrik {

// Decodes PNG straight into 32-bit BGRA rows (QImage::Format_ARGB32, alpha not premultiplied) with libpng:
// the plan rasters are large, and this skips the per-row conversions of the generic image reader while giving
// the same pixels (palette and grey expanded, transparency to alpha, 16-bit samples rounded to 8 bits).
class PngDecoder
{
public:
    // True when the bytes start with the PNG signature.
    static bool IsPng(const QByteArray& encoded);

    // Throws FormatError when the bytes are no readable PNG or the image would exceed maxBytes of pixels.
    static QImage Decode(const QByteArray& encoded, qint64 maxBytes);
};

} // namespace vanrik
