#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>

namespace vanrik::test {

// The image as the bytes of an image file in the format.
inline QByteArray encodeImage(const QImage& image, const char* format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A PNG plan of one colour without a resolution chunk, so it measures its pixel size at 96 DPI.
inline QByteArray planPng(int width, int height, QColor colour = Qt::white)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const qsizetype type = bytes.indexOf("pHYs");
    if (type >= 4)
        bytes.remove(type - 4, 4 + 4 + 9 + 4); // length, type, data, checksum
    return bytes;
}

} // namespace vanrik::test
