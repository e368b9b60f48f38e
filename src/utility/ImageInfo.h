#pragma once

namespace vanrik {

enum class PixelResolutionUnit { AspectRatio = 0, PixelsPerInch = 1, PixelsPerCentimeter = 2, PixelsPerMeter = 3 };

// The resolution an image states; an image that states none reads as 96 pixels per inch.
struct ImageMetadata
{
    double HorizontalResolution = 96.0;
    double VerticalResolution = 96.0;
    PixelResolutionUnit ResolutionUnits = PixelResolutionUnit::PixelsPerInch;
};

// What an image's header says: its size in pixels and its resolution.
struct ImageInfo
{
    int Width = 0;
    int Height = 0;
    ImageMetadata Metadata;
};

} // namespace vanrik
