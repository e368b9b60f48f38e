#include "data/model/VanrikImageExtensions.h"

#include "data/model/FloorTiles.h"
#include "data/model/LanczosResampler.h"
#include "utility/Errors.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <exception>

namespace vanrik {

namespace {

void checkSides(int width, int height)
{
    if (width == 0 && height == 0)
        throw ArgumentError(QStringLiteral("width and height can not be 0 at the same time"));
    if (width < 0 || height < 0)
        throw ArgumentError(QStringLiteral("width and height must be 0 or positive"));
}

bool fits(const QSize& size, int width, int height)
{
    const int w = size.width();
    const int h = size.height();
    return (w == width && h == height) || (w == width && height == 0) || (width == 0 && h == height);
}

QSize targetSize(const QSize& size, int width, int height)
{
    // The free side keeps the aspect ratio: rounded to nearest, ties to even, at least 1.
    const auto freeSide = [](qint32 a, qint32 b, qint32 c) {
        const float value = std::nearbyint(float(a * b) / float(c));
        return std::max(1, int(value));
    };
    const int w = size.width();
    const int h = size.height();
    return {width == 0 ? freeSide(w, height, h) : width, height == 0 ? freeSide(h, width, w) : height};
}

QByteArray encodePng(const QImage& image)
{
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, "PNG"))
        throw FormatError(QStringLiteral("The picture cannot be encoded as PNG."));
    return png;
}

// Worker half of the stream variant: null for an unknown format, the given bytes when they fit, else PNG bytes.
std::optional<QByteArray> resizeEncoded(const QByteArray& data, int width, int height)
{
    QBuffer probe;
    probe.setData(data);
    probe.open(QIODevice::ReadOnly);
    QImageReader header(&probe);
    if (header.format().isEmpty())
        return std::nullopt;
    // Outside pictures are judged by their header before anything is allocated for their pixels.
    const QSize claimed = header.size();
    if (claimed.isValid() && !FloorTiles::FitsAllocationLimit(claimed.width(), claimed.height()))
        throw FormatError(QStringLiteral("The picture has %1 x %2 pixels, more than can be loaded.")
                              .arg(claimed.width())
                              .arg(claimed.height()));
    const QImage decoded = FloorTiles::DecodeRaster(data);
    if (fits(decoded.size(), width, height))
        return data;
    const QSize target = targetSize(decoded.size(), width, height);
    return encodePng(LanczosResampler::Resize(decoded, target.width(), target.height()));
}

} // namespace

QCoro::Task<VanrikImagePtr> VanrikImageExtensions::GetResized(QIODevice& stream, int width, int height)
{
    checkSides(width, height);
    if (!stream.isOpen() || !stream.isReadable())
        throw IOError(QStringLiteral("The picture stream cannot be read."));
    if (!stream.isSequential())
        stream.seek(0);
    const QByteArray data = stream.readAll();
    struct Outcome
    {
        std::optional<QByteArray> bytes;
        std::exception_ptr failure;
    };
    // The worker hands its failure back as it is: a future would turn it into an anonymous one.
    auto work = QtConcurrent::run([data, width, height] {
        Outcome outcome;
        try {
            outcome.bytes = resizeEncoded(data, width, height);
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        return outcome;
    });
    const Outcome outcome = co_await std::move(work);
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    const std::optional<QByteArray>& bytes = outcome.bytes;
    if (!bytes)
        co_return VanrikImagePtr();
    co_return std::make_shared<const VanrikImage>(*bytes);
}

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
    checkSides(width, height);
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
    if (fits(decoded.size(), width, height))
        return image;
    const QSize target = targetSize(decoded.size(), width, height);
    return std::make_shared<VanrikImage>(encodePng(LanczosResampler::Resize(decoded, target.width(), target.height())));
}

} // namespace vanrik
