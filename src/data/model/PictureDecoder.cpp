#include "data/model/PictureDecoder.h"

#include "data/strings/Resources.h"
#include "utility/ImageHeaderReader.h"

#include <QBuffer>
#include <QImageReader>
#include <QLocale>

#include <atomic>

namespace vanrik {

namespace {

std::atomic<qint64> g_pictureDecodes {0};

} // namespace

PictureDecoder::Result PictureDecoder::Decode(const QByteArray& bytes, qint64 maxPixels, QSize fit)
{
    Result result;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    if (reader.format().isEmpty())
        return result;
    const QSize claimed = reader.size();
    result.claimed = claimed;
    if (!claimed.isValid() || claimed.isEmpty() || qint64(claimed.width()) * qint64(claimed.height()) > maxPixels) {
        // A header that names no size cannot be judged, so it is not decoded either.
        result.status = claimed.isValid() && !claimed.isEmpty() ? Status::TooLarge : Status::Damaged;
        return result;
    }
    // A JPEG frame its data cannot fill would cost memory and time for pixels the file does not hold.
    if (!ImageHeaderReader::JpegDataCanFillFrame(bytes)) {
        result.status = Status::Damaged;
        return result;
    }
    if (fit.isValid() && !fit.isEmpty() && (claimed.width() > fit.width() || claimed.height() > fit.height()))
        reader.setScaledSize(claimed.scaled(fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    result.image = reader.read();
    if (result.image.isNull()) {
        result.status = Status::Damaged;
        return result;
    }
    g_pictureDecodes.fetch_add(1, std::memory_order_relaxed);
    result.status = Status::Decoded;
    return result;
}

QImage PictureDecoder::DecodeShown(const QByteArray& bytes, QSize fit)
{
    return Decode(bytes, kShownPixels, fit).image;
}

QString PictureDecoder::TooLargeMessage(const QSize& claimed, qint64 maxPixels)
{
    const QLocale locale;
    return Resources::Text(u"PictureDecoder_TooLarge")
        .arg(locale.toString(claimed.width()), locale.toString(claimed.height()),
             locale.toString(maxPixels / (1024 * 1024)));
}

qint64 PictureDecoder::DecodeCount() noexcept
{
    return g_pictureDecodes.load(std::memory_order_relaxed);
}

} // namespace vanrik
