#include "data/viewmodel/gallery/LogoCreatorVM.h"

#include "data/database/ElementTypeDatabaseService.h"

namespace vanrik {

QString LogoCreatorVM::SerializeIconMetaData(const std::optional<vanrik::IconMetaData>& metadata)
{
    return ElementTypeDatabaseService::SerializeIconMetaData(metadata);
}

QImage LogoCreatorVM::ApplyPixelPass(const QImage& source, const PixelOptions& options)
{
    if (source.isNull())
        return {};
    // Straight alpha, so that inverted or tinted colour never exceeds its alpha and transparent stays transparent.
    const QImage input = source.convertToFormat(QImage::Format_ARGB32);
    QImage output(input.size(), QImage::Format_ARGB32);
    output.fill(0);
    const std::uint8_t tint[3] = {options.Foreground.B, options.Foreground.G, options.Foreground.R};
    for (int y = 0; y < input.height(); ++y) {
        const uchar* in = input.constScanLine(y);
        uchar* out = output.scanLine(y);
        for (int x = 0; x < input.width(); ++x) {
            const QRgb pixel = reinterpret_cast<const QRgb*>(in)[x];
            int bgr[3] = {qBlue(pixel), qGreen(pixel), qRed(pixel)};
            int alpha = qAlpha(pixel);
            if (options.InvertColor)
                for (int& c : bgr)
                    c = 255 - c;
            if (options.RemoveBackground && bgr[0] + bgr[1] + bgr[2] >= options.Threshold) {
                reinterpret_cast<QRgb*>(out)[x] = 0;
                continue;
            }
            if (options.ReColorImage) {
                for (int i = 0; i < 3; ++i)
                    bgr[i] = int(double(255 - bgr[i]) * double(tint[i]) / 255.0);
                alpha = 255;
            }
            reinterpret_cast<QRgb*>(out)[x] = qRgba(bgr[2], bgr[1], bgr[0], alpha);
        }
    }
    return output;
}

} // namespace vanrik
