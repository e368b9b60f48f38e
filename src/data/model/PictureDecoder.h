#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace vanrik {

// Decodes a picture that is not a plan raster (attachments, element, zone, system and flag pictures, pictograms,
// logos, icons, avatars): judged by its header against the pixel limit of its use before any pixel is allocated, and
// decoded no larger than it is shown. Qt's process-wide allocation limit is left as it is.
class PictureDecoder
{
public:
    // What a shown or resized picture may claim: 64 million pixels, 256 MB at 32 bits a pixel (the reader's own
    // default allocation limit).
    static constexpr qint64 kShownPixels = qint64(64) * 1024 * 1024;

    enum class Status { Decoded, NotAPicture, TooLarge, Damaged };

    struct Result
    {
        Status status = Status::NotAPicture;
        QImage image;
        // The size the header claims; invalid when the bytes are no picture.
        QSize claimed;
    };

    // No picture format the reader knows: NotAPicture. A header that claims no size or more than maxPixels:
    // TooLarge (nothing decoded). Otherwise the picture, scaled down to fit `fit` (aspect ratio kept, never
    // enlarged) when `fit` is valid and the picture is larger, else at its own size; Damaged when it cannot be read
    // (a JPEG whose data cannot fill its frame is not decoded).
    // Orientation tags are not applied. Callable on any thread.
    static Result Decode(const QByteArray& bytes, qint64 maxPixels, QSize fit = QSize());
    // Decode at the shown limit: the picture, or a null image for whatever was refused.
    static QImage DecodeShown(const QByteArray& bytes, QSize fit = QSize());

    // The message for a picture whose header claims more than maxPixels, in the interface language.
    static QString TooLargeMessage(const QSize& claimed, qint64 maxPixels);

    // How many pictures this process has decoded (refusals not counted).
    static qint64 DecodeCount() noexcept;
};

} // namespace vanrik
