#pragma once

#include "common/NoiseImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <QtEndian>
#include <png.h>

#include <vector>

namespace vanrik::test {

// Pictures whose few bytes stand for gigabytes of pixels, made here rather than stored: rows of zeros compress to
// next to nothing.
namespace picturebombs {

inline void appendPngBytes(png_structp png, png_bytep data, size_t length)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// A one-bit grey PNG of side x side black pixels, written row by row: 16000 give about 31 KB, 23000 about 64 KB.
inline QByteArray blackPng(int side)
{
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, appendPngBytes, nullptr);
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(side), png_uint_32(side), 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t((side + 7) / 8), 0);
    for (int y = 0; y < side; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// An SVG that asks to be drawn side x side pixels large in about 120 bytes.
inline QByteArray hugeSvg(int side)
{
    const QByteArray s = QByteArray::number(side);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s + "\"><rect width=\"" + s +
        "\" height=\"" + s + "\" fill=\"red\"/></svg>";
}

// The picture as a JPEG, written in progressive scans when asked.
inline QByteArray jpegOf(const QImage& image, bool progressive = false, int quality = 95)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// A JPEG of random pixels, large in bytes for its size.
inline QByteArray noiseJpeg(int width, int height, bool progressive = false)
{
    return jpegOf(noiseImage(width, height, QImage::Format_RGB32), progressive);
}

// The JPEG with the size in its frame header replaced: the data behind it is too short for a larger size.
inline QByteArray jpegClaiming(QByteArray jpeg, quint16 width, quint16 height)
{
    qsizetype frame = jpeg.indexOf("\xFF\xC0");
    if (frame < 0)
        frame = jpeg.indexOf("\xFF\xC2");
    qToBigEndian<quint16>(height, jpeg.data() + frame + 5);
    qToBigEndian<quint16>(width, jpeg.data() + frame + 7);
    return jpeg;
}

} // namespace picturebombs

} // namespace vanrik::test
