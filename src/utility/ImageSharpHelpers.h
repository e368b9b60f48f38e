#pragma once

#include "utility/ImageInfo.h"

#include <QByteArray>
#include <QVector2D>
#include <utility>

namespace vanrik {

// Image sizes in device-independent pixels (96 per inch).
class ImageSharpHelpers
{
public:
    // Whether the metadata states a resolution, and the horizontal resolution in dots per inch.
    static std::pair<bool, double> GetDPI(const ImageMetadata& metadata);

    // An image length converted to device-independent pixels. A resolution of 0 or less (or not
    // a number) counts as 96 DPI and leaves the length as it is.
    static float ConvertToRenderPixels(int pixels, double resolution, PixelResolutionUnit unit);

    static QVector2D GetDPICorrectedDimensions(const ImageInfo& imageInfo);
    // Reads the header of an encoded image; FormatError when the image cannot be identified.
    static QVector2D GetDPICorrectedDimensions(const QByteArray& encodedImage);
};

} // namespace vanrik
