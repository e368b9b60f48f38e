#pragma once

#include <QByteArray>
#include <QImage>

namespace vanrik {

// Decodes a JPEG plan raster with libjpeg into 32-bit rows (QImage::Format_RGB32; grey and CMYK converted as the image
// reader converts them), the pixels the image reader gives, without applying orientation tags. Its memory stays
// within what the file can fill: a frame that its data cannot fill (ImageHeaderReader::JpegDataCanFillFrame) is
// refused before anything is decoded, and libjpeg's own working memory is held to the pixels' limit.
class JpegDecoder
{
public:
    // True when the bytes start with the JPEG start-of-image marker.
    static bool IsJpeg(const QByteArray& encoded);

    // Throws FormatError when the bytes are no readable JPEG, their data cannot fill the frame, the image would take
    // more than maxBytes of pixels, or, when refuseDamaged, the decoder finds the data cut short or corrupt (without
    // it such data decodes as far as it goes, the rest filled as the decoder fills it).
    static QImage Decode(const QByteArray& encoded, qint64 maxBytes, bool refuseDamaged);
};

} // namespace vanrik
