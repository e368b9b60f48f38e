#pragma once

#include "data/model/IconMetaData.h"
#include "data/model/VanrikColor.h"
#include "data/model/VanrikImage.h"

#include <QImage>
#include <QString>
#include <optional>

namespace vanrik {

// What the element-type page and the logo creator share for one visit: the settings going in and out, and,
// once the planner saved, the rendered pictogram.
class LogoCreatorVM
{
public:
    std::optional<vanrik::IconMetaData> IconMetaData;
    VanrikImagePtr RenderedImage;
    bool IsSaved = false;

    // The settings as JSON text; empty for none or when they cannot be written.
    static QString SerializeIconMetaData(const std::optional<vanrik::IconMetaData>& metadata);

    struct PixelOptions
    {
        bool InvertColor = false;
        bool RemoveBackground = false;
        int Threshold = 255;
        bool ReColorImage = false;
        VanrikColor Foreground{0, 0, 0, 255};
    };
    // The pictogram filters, pixel by pixel on straight (not premultiplied) colour: inversion, then removal of
    // pixels whose B + G + R reaches the threshold, else re-tinting with the foreground colour (opaque). The
    // result is Format_ARGB32 of the source's size; a null source gives a null image.
    static QImage ApplyPixelPass(const QImage& source, const PixelOptions& options);
};

} // namespace vanrik
