#pragma once

#include "utility/ImageInfo.h"

#include <QByteArray>
#include <optional>

namespace vanrik {

// Reads the size and resolution of an encoded image from its header alone. PNG ("IHDR", "pHYs")
// and JPEG (frame header, JFIF density, EXIF resolution) are read by our own bounded parser; other
// formats get their size from the image reader and no resolution. A resolution that is not given
// in absolute units or is 0 or less is ignored (the image then reads as 96 DPI).
class ImageHeaderReader
{
public:
    static std::optional<ImageInfo> Identify(const QByteArray& bytes);
    static std::optional<ImageInfo> IdentifyPng(const QByteArray& bytes);
    static std::optional<ImageInfo> IdentifyJpeg(const QByteArray& bytes);
    // A JPEG whose data ends before its end-of-image marker: readers fill the missing rows with grey and report
    // success. False for every other format.
    static bool IsTruncatedJpeg(const QByteArray& bytes);
};

} // namespace vanrik
