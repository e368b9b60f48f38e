#include "data/model/JpegDecoder.h"

#include "utility/Errors.h"
#include "utility/ImageHeaderReader.h"
#include "utility/LargeBuffer.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
// After jpeglib.h: the codes of its messages.
#include <jerror.h>

namespace vanrik {

namespace {

FormatError jpegError(const QString& reason)
{
    return FormatError(QStringLiteral("The plan image cannot be decoded: %1").arg(reason));
}

// libjpeg reports failures through these callbacks; a failure jumps back to decode(), which owns nothing that needs a
// destructor while libjpeg runs.
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    bool refuseDamaged = false;
    char message[JMSG_LENGTH_MAX] = {};
};

void errorExit(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// The warnings libjpeg gives for data that is cut short or corrupt; it goes on after them as if the rest were there.
bool isDamage(int code)
{
    switch (code) {
    case JWRN_HIT_MARKER:
    case JWRN_JPEG_EOF:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
        return true;
    default:
        return false;
    }
}

void emitMessage(j_common_ptr info, int level)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    if (level >= 0)
        return; // trace messages
    ++info->err->num_warnings;
    if (errors->refuseDamaged && isDamage(info->err->msg_code)) {
        (*info->err->format_message)(info, errors->message);
        std::longjmp(errors->jump, 1);
    }
}

// What decode() hands back; the image's memory is owned by `pixels` until it is wrapped.
struct Decoded
{
    void* pixels = nullptr;
    int width = 0;
    int height = 0;
    int dotsPerMeterX = 0;
    int dotsPerMeterY = 0;
    bool tooLarge = false;
};

// Runs libjpeg between setjmp and the end; false with `errors.message` set when it failed.
bool decode(jpeg_decompress_struct& info, ErrorManager& errors, const QByteArray& encoded, qint64 maxBytes,
            Decoded& out, JSAMPLE*& cmykRow)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&info);
    // The working memory (the coefficients of a progressive file) stays within the pixels' limit.
    info.mem->max_memory_to_use = long(maxBytes);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(encoded.constData()), static_cast<unsigned long>(encoded.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0
        || qint64(info.image_width) * qint64(info.image_height) * 4 > maxBytes) {
        out.tooLarge = true;
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    out.width = int(info.output_width);
    out.height = int(info.output_height);
    const std::size_t stride = std::size_t(out.width) * 4;
    out.pixels = LargeBuffer::Allocate(stride * std::size_t(out.height));
    if (!out.pixels) {
        std::snprintf(errors.message, sizeof errors.message, "out of memory");
        return false;
    }
    if (cmyk)
        cmykRow = static_cast<JSAMPLE*>((*info.mem->alloc_large)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, stride));
    auto* first = static_cast<uchar*>(out.pixels);
    while (info.output_scanline < info.output_height) {
        uchar* row = first + std::size_t(info.output_scanline) * stride;
        JSAMPROW target = cmyk ? cmykRow : row;
        if (jpeg_read_scanlines(&info, &target, 1) != 1)
            break;
        if (cmyk) {
            // As the image reader converts it: Adobe's inverted CMYK, K scaling each channel.
            auto* pixel = reinterpret_cast<QRgb*>(row);
            for (int x = 0; x < out.width; ++x) {
                const int k = cmykRow[x * 4 + 3];
                pixel[x] = qRgb(k * cmykRow[x * 4] / 255, k * cmykRow[x * 4 + 1] / 255, k * cmykRow[x * 4 + 2] / 255);
            }
        }
    }
    if (info.density_unit == 1) {
        out.dotsPerMeterX = int(100. * info.X_density / 2.54);
        out.dotsPerMeterY = int(100. * info.Y_density / 2.54);
    } else if (info.density_unit == 2) {
        out.dotsPerMeterX = int(100. * info.X_density);
        out.dotsPerMeterY = int(100. * info.Y_density);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

bool JpegDecoder::IsJpeg(const QByteArray& encoded)
{
    return encoded.startsWith("\xFF\xD8");
}

QImage JpegDecoder::Decode(const QByteArray& encoded, qint64 maxBytes, bool refuseDamaged)
{
    if (!IsJpeg(encoded))
        throw jpegError(QStringLiteral("it is no JPEG picture"));
    if (!ImageHeaderReader::JpegDataCanFillFrame(encoded))
        throw jpegError(QStringLiteral("its data is far too short for the size its header claims"));
    jpeg_decompress_struct info {};
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = errorExit;
    errors.pub.emit_message = emitMessage;
    errors.refuseDamaged = refuseDamaged;
    Decoded out;
    JSAMPLE* cmykRow = nullptr;
    const bool decoded = decode(info, errors, encoded, maxBytes, out, cmykRow);
    jpeg_destroy_decompress(&info);
    if (!decoded) {
        LargeBuffer::Free(out.pixels);
        if (out.tooLarge)
            throw jpegError(QStringLiteral("it has %1 x %2 pixels, more than a plan may have")
                                .arg(info.image_width)
                                .arg(info.image_height));
        throw jpegError(QString::fromLocal8Bit(errors.message));
    }
    QImage image(static_cast<uchar*>(out.pixels), out.width, out.height, qsizetype(out.width) * 4, QImage::Format_RGB32,
                 LargeBuffer::Free, out.pixels);
    if (image.isNull()) {
        LargeBuffer::Free(out.pixels);
        throw jpegError(QStringLiteral("out of memory"));
    }
    if (out.dotsPerMeterX > 0 && out.dotsPerMeterY > 0) {
        image.setDotsPerMeterX(out.dotsPerMeterX);
        image.setDotsPerMeterY(out.dotsPerMeterY);
    }
    return image;
}

} // namespace vanrik
