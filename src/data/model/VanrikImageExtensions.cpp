#include "data/model/VanrikImageExtensions.h"

#include "data/model/LanczosResampler.h"
#include "utility/Errors.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace vanrik {

bool VanrikImageExtensions::IsKnownImageFormat(const VanrikImage& image)
{
    QByteArray data = image.GetRawData();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return !QImageReader::imageFormat(&buffer).isEmpty();
}

VanrikImagePtr VanrikImageExtensions::GetResized(const VanrikImagePtr& image, int width, int height)
{
    if (!image)
        throw ArgumentNullError(QStringLiteral("image"));
    if (width == 0 && height == 0)
        throw ArgumentError(QStringLiteral("width and height can not be 0 at the same time"));
    if (width < 0 || height < 0)
        throw ArgumentError(QStringLiteral("width and height must be 0 or positive"));
    if (!IsKnownImageFormat(*image))
        return nullptr;
    // The header alone may claim a huge picture (a few bytes can stand for gigabytes of pixels); such a picture is
    // not decoded. The limit is the image reader's own default, which the plan rasters lift for the whole process.
    {
        QByteArray data = image->GetRawData();
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        const QSize claimed = QImageReader(&buffer).size();
        if (claimed.isValid() && qint64(claimed.width()) * claimed.height() > kMaxDecodedPixels)
            return nullptr;
    }
    QImage decoded;
    if (!decoded.loadFromData(image->GetRawData()))
        throw FormatError(QStringLiteral("The image data is damaged"));
    const int w = decoded.width();
    const int h = decoded.height();
    if ((w == width && h == height) || (w == width && height == 0) || (width == 0 && h == height))
        return image;
    // The free side keeps the aspect ratio: rounded to nearest, ties to even, at least 1.
    const auto freeSide = [](qint32 a, qint32 b, qint32 c) {
        const float value = std::nearbyint(float(a * b) / float(c));
        return std::max(1, int(value));
    };
    const int targetW = width == 0 ? freeSide(w, height, h) : width;
    const int targetH = height == 0 ? freeSide(h, width, w) : height;
    const QImage resized = LanczosResampler::Resize(decoded, targetW, targetH);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    resized.save(&out, "PNG");
    return std::make_shared<VanrikImage>(std::move(png));
}

} // namespace vanrik
