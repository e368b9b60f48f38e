#include "data/model/VanrikImageExtensions.h"

#include "data/model/LanczosResampler.h"
#include "data/model/PictureDecoder.h"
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

// A picture decoded whole for resizing, within the limit of a shown picture; nothing for an unknown format.
std::optional<QImage> decodeForResize(const QByteArray& data)
{
    const PictureDecoder::Result decoded = PictureDecoder::Decode(data, PictureDecoder::kShownPixels);
    switch (decoded.status) {
    case PictureDecoder::Status::NotAPicture:
        return std::nullopt;
    case PictureDecoder::Status::TooLarge:
        throw FormatError(PictureDecoder::TooLargeMessage(decoded.claimed, PictureDecoder::kShownPixels));
    case PictureDecoder::Status::Damaged:
        throw FormatError(QStringLiteral("The image data is damaged"));
    case PictureDecoder::Status::Decoded:
        break;
    }
    return decoded.image;
}

// The picture resized as PNG bytes; a target beyond the limit (a narrow picture widened) is refused too.
QByteArray resizedPng(const QImage& decoded, int width, int height)
{
    const QSize target = targetSize(decoded.size(), width, height);
    if (qint64(target.width()) * target.height() > PictureDecoder::kShownPixels)
        throw FormatError(PictureDecoder::TooLargeMessage(target, PictureDecoder::kShownPixels));
    return encodePng(LanczosResampler::Resize(decoded, target.width(), target.height()));
}

// Worker half of the stream variant: null for an unknown format, the given bytes when they fit, else PNG bytes.
std::optional<QByteArray> resizeEncoded(const QByteArray& data, int width, int height)
{
    // Outside pictures are judged by their header before anything is allocated for their pixels.
    const std::optional<QImage> decoded = decodeForResize(data);
    if (!decoded)
        return std::nullopt;
    if (fits(decoded->size(), width, height))
        return data;
    return resizedPng(*decoded, width, height);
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
    // not decoded.
    const PictureDecoder::Result result = PictureDecoder::Decode(image->GetRawData(), PictureDecoder::kShownPixels);
    if (result.status == PictureDecoder::Status::NotAPicture || result.status == PictureDecoder::Status::TooLarge)
        return nullptr;
    if (result.status == PictureDecoder::Status::Damaged)
        throw FormatError(QStringLiteral("The image data is damaged"));
    const std::optional<QImage> decoded = result.image;
    if (fits(decoded->size(), width, height))
        return image;
    return std::make_shared<VanrikImage>(resizedPng(*decoded, width, height));
}

} // namespace vanrik
