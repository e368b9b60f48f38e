#include "utility/ImageSharpHelpers.h"

#include "utility/Errors.h"
#include "utility/ImageHeaderReader.h"

namespace vanrik {

std::pair<bool, double> ImageSharpHelpers::GetDPI(const ImageMetadata& metadata)
{
    switch (metadata.ResolutionUnits) {
    case PixelResolutionUnit::PixelsPerInch:
        return {true, metadata.HorizontalResolution};
    case PixelResolutionUnit::PixelsPerCentimeter:
        return {true, metadata.HorizontalResolution * 2.54};
    case PixelResolutionUnit::PixelsPerMeter:
        return {true, metadata.HorizontalResolution * 0.0254};
    case PixelResolutionUnit::AspectRatio:
        break;
    }
    return {false, 0.0};
}

float ImageSharpHelpers::ConvertToRenderPixels(int pixels, double resolution, PixelResolutionUnit unit)
{
    if (!(resolution > 0.0))
        return float(pixels);
    switch (unit) {
    case PixelResolutionUnit::AspectRatio:
    case PixelResolutionUnit::PixelsPerInch:
        return float(pixels / resolution * 96.0);
    case PixelResolutionUnit::PixelsPerCentimeter:
        return float(pixels / (resolution * 100.0 / 39.37) * 96.0);
    case PixelResolutionUnit::PixelsPerMeter:
        return float(pixels / (resolution / 39.37) * 96.0);
    }
    return float(pixels);
}

QVector2D ImageSharpHelpers::GetDPICorrectedDimensions(const ImageInfo& imageInfo)
{
    const ImageMetadata& m = imageInfo.Metadata;
    return QVector2D(ConvertToRenderPixels(imageInfo.Width, m.HorizontalResolution, m.ResolutionUnits),
                     ConvertToRenderPixels(imageInfo.Height, m.VerticalResolution, m.ResolutionUnits));
}

QVector2D ImageSharpHelpers::GetDPICorrectedDimensions(const QByteArray& encodedImage)
{
    const auto info = ImageHeaderReader::Identify(encodedImage);
    if (!info)
        throw FormatError(QStringLiteral("The image format could not be recognised."));
    return GetDPICorrectedDimensions(*info);
}

} // namespace vanrik
