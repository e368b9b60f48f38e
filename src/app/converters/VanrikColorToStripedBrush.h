#pragma once

#include "app/converters/IValueConverter.h"
#include "data/model/VanrikColor.h"

#include <QBrush>

namespace vanrik {

// A swatch brush: the colour, made opaque, cross-faded half and half with a tiled checkerboard of 10-pixel grey
// and transparent squares. One texture per colour, made on first use and shared.
class VanrikColorToStripedBrush : public IValueConverter
{
public:
    static constexpr int kTileSize = 20;
    static constexpr int kSquare = 10;
    static constexpr int kGrey = 177;

    static QBrush Brush(const VanrikColor& color);
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override;
};

} // namespace vanrik
