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
    // A JPEG whose data ends before its end-of-image marker, or whose data cannot fill its frame
    // (JpegDataCanFillFrame): readers fill the missing rows with grey and report success. False for every other
    // format.
    static bool IsTruncatedJpeg(const QByteArray& bytes);
    // Whether the data after a JPEG's first scan header is long enough to code every block its frame declares: a
    // Huffman code takes at least a bit for each block of a component in a scan, so the smallest component needs
    // that many bits; an arithmetic code may take less, and is held to a 32nd of a bit. A frame far larger than its
    // data would cost a decoder memory and time for pixels the file does not hold. True for every other format and
    // for a JPEG whose frame or scan cannot be found (a decoder refuses those).
    static bool JpegDataCanFillFrame(const QByteArray& bytes);
};

} // namespace vanrik
