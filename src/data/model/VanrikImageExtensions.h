#pragma once

#include "data/model/VanrikImage.h"

#include <QCoroTask>

class QIODevice;

namespace vanrik {

// Decoding and resizing of a VanrikImage's bytes.
class VanrikImageExtensions
{
public:
    // A copy resized to width x height (0 = the side that keeps the aspect ratio) with the Lanczos filter of
    // radius 3, encoded as PNG; the same image when it already has that size; null when the bytes are in no
    // format the image library knows or claim more than PictureDecoder::kShownPixels. ArgumentError for (0, 0) or a
    // negative side; FormatError for damaged data.
    static VanrikImagePtr GetResized(const VanrikImagePtr& image, int width, int height);
    // The same size rule for an encoded picture read from a stream at its start (the stream is read, not
    // closed); decoding and resizing run on a worker. The result is always a new image: the stream's own bytes
    // when no resize is needed, else PNG; null for a format no reader knows. The argument errors fault the task;
    // a header claiming more than PictureDecoder::kShownPixels (the message says so in the interface language), a
    // result that large, or damaged data fault it with a FormatError.
    static QCoro::Task<VanrikImagePtr> GetResized(QIODevice& stream, int width, int height);
    // Whether the image library recognises the bytes as a picture format.
    static bool IsKnownImageFormat(const VanrikImage& image);
};

} // namespace vanrik
