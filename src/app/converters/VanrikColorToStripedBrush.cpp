#include "app/converters/VanrikColorToStripedBrush.h"

#include "app/converters/ConverterValues.h"

#include <QHash>
#include <QImage>
#include <QMutex>

namespace vanrik {

namespace {

// Half of the colour over half of the tile: grey squares blend to their mean, clear squares keep the colour at
// half alpha.
QImage tile(const VanrikColor& color)
{
    QImage image(VanrikColorToStripedBrush::kTileSize, VanrikColorToStripedBrush::kTileSize, QImage::Format_ARGB32);
    const auto mean = [](int a, int b) { return (a + b + 1) / 2; };
    const QRgb onGrey = qRgba(mean(color.R, VanrikColorToStripedBrush::kGrey), mean(color.G, VanrikColorToStripedBrush::kGrey),
                              mean(color.B, VanrikColorToStripedBrush::kGrey), 255);
    const QRgb onClear = qRgba(color.R, color.G, color.B, 128);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool grey = (x < VanrikColorToStripedBrush::kSquare) == (y < VanrikColorToStripedBrush::kSquare);
            image.setPixel(x, y, grey ? onGrey : onClear);
        }
    }
    return image;
}

} // namespace

QBrush VanrikColorToStripedBrush::Brush(const VanrikColor& color)
{
    static QMutex mutex;
    static QHash<QRgb, QBrush> brushes;
    VanrikColor opaque = color;
    opaque.A = 255;
    QMutexLocker guard(&mutex);
    const QRgb key = opaque.ToQRgb();
    auto it = brushes.constFind(key);
    if (it == brushes.constEnd())
        it = brushes.insert(key, QBrush(tile(opaque)));
    return *it;
}

QVariant VanrikColorToStripedBrush::Convert(const QVariant& value, QMetaType, const QVariant&) const
{
    const auto color = ConverterValues::As<VanrikColor>(value);
    if (!color)
        ConverterValues::NotAColor();
    return Brush(*color);
}

QVariant VanrikColorToStripedBrush::ConvertBack(const QVariant&, QMetaType, const QVariant&) const
{
    ConverterValues::NotSupported();
}

} // namespace vanrik
