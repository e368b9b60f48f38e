#pragma once

#include "utility/NText.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace vanrik {

// An encoded image (PNG or JPEG in practice), held byte for byte as it came. Immutable; shared as
// VanrikImagePtr, and two images are the same only when they are the same object.
class VanrikImage
{
public:
    // Keeps the array without copying (QByteArray shares its buffer). A null QByteArray stands for a
    // missing array and fails with ArgumentNullError("rawData"); an empty, non-null one is an image of
    // zero bytes.
    explicit VanrikImage(QByteArray rawData);

    VanrikImage(const VanrikImage&) = delete;
    VanrikImage& operator=(const VanrikImage&) = delete;

    const QByteArray& RawData() const noexcept { return m_rawData; }
    const QByteArray& GetRawData() const noexcept { return m_rawData; }

    // "image/png" for a PNG signature (bytes 1..3 "PNG"); otherwise null when strict and not a JPEG
    // (FF D8 FF), else "image/jpeg".
    NText GetMimeTypeGuess(bool strict) const;
    // "png" for PNG bytes, else "jpg": the extension a file of these bytes is given.
    QString GetFileExtensionGuess() const;
    // "data:image/png;base64,..." or "data:image/jpeg;base64,..." (every non-PNG is labelled JPEG).
    QString GetAsDataUrl() const;

    static bool IsPngData(const QByteArray& data) noexcept;
    static bool IsJpegData(const QByteArray& data) noexcept;

private:
    QByteArray m_rawData;
};

using VanrikImagePtr = std::shared_ptr<const VanrikImage>;

} // namespace vanrik
