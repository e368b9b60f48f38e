#include "data/model/PngDecoder.h"

#include "utility/Errors.h"
#include "utility/LargeBuffer.h"

#include <png.h>

#include <csetjmp>
#include <memory>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vanrik {

namespace {

struct Source
{
    const png_byte* data = nullptr;
    size_t size = 0;
    size_t position = 0;
    char message[256] = {};
};

void readBytes(png_structp png, png_bytep out, size_t length)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->size - source->position < length)
        png_error(png, "the data ends early");
    std::memcpy(out, source->data + source->position, length);
    source->position += length;
}

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The two steps that may jump back from libpng live in functions of their own without C++ objects, so a
// failure never skips a destructor.
bool readHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    int bitDepth = 0, colourType = 0;
    png_get_IHDR(png, info, width, height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_scale_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool readSomeRows(png_structp png, png_bytepp rows, png_uint_32 count, bool last)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_rows(png, rows, nullptr, count);
    if (last)
        png_read_end(png, nullptr);
    return true;
}

bool readRows(png_structp png, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

FormatError decodeError(const char* reason)
{
    return FormatError(QStringLiteral("The plan image cannot be decoded: %1").arg(QString::fromUtf8(reason)));
}

} // namespace

bool PngDecoder::IsPng(const QByteArray& encoded)
{
    return encoded.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(encoded.constData()), 0, 8) == 0;
}

QImage PngDecoder::Decode(const QByteArray& encoded, qint64 maxBytes)
{
    RowReader reader(encoded, maxBytes);
    const int width = reader.Width();
    const int height = reader.Height();
    void* pixels = LargeBuffer::Allocate(size_t(width) * size_t(height) * 4);
    if (!pixels)
        throw decodeError("out of memory");
    QImage image(static_cast<uchar*>(pixels), width, height, qsizetype(width) * 4, QImage::Format_ARGB32,
                 LargeBuffer::Free, pixels);
    if (image.isNull()) {
        LargeBuffer::Free(pixels);
        throw decodeError("out of memory");
    }
    reader.Read(image.bits(), image.bytesPerLine(), height);
    return image;
}

struct PngDecoder::RowReader::State
{
    Source source;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;
    ~State() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

PngDecoder::RowReader::RowReader(const QByteArray& encoded, qint64 maxBytes) : m_state(new State)
{
    std::unique_ptr<State> state(m_state);
    if (!IsPng(encoded))
        throw decodeError("not a PNG image");
    state->source.data = reinterpret_cast<const png_byte*>(encoded.constData());
    state->source.size = size_t(encoded.size());
    state->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state->source, onError, onWarning);
    if (!state->png)
        throw decodeError("out of memory");
    state->info = png_create_info_struct(state->png);
    if (!state->info)
        throw decodeError("out of memory");
    png_set_read_fn(state->png, &state->source, readBytes);
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_IGNORE_ADLER32)
    // Every chunk's CRC is still checked, and it covers the same compressed bytes: the stream's own checksum
    // would only spend a tenth of the decode on checking them twice.
    png_set_option(state->png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_uint_32 width = 0, height = 0;
    if (!readHeader(state->png, state->info, &width, &height))
        throw decodeError(state->source.message);
    if (width == 0 || height == 0 || qint64(width) * qint64(height) * 4 > maxBytes)
        throw decodeError("the image is too large");
    if (png_get_rowbytes(state->png, state->info) != size_t(width) * 4)
        throw decodeError("unexpected pixel layout");
    m_width = int(width);
    m_height = int(height);
    m_interlaced = png_get_interlace_type(state->png, state->info) != PNG_INTERLACE_NONE;
    state.release();
}

PngDecoder::RowReader::~RowReader()
{
    delete m_state;
}

void PngDecoder::RowReader::Read(uchar* first, qsizetype stride, int rows)
{
    if (rows < 0 || rows > m_height - m_next)
        throw ArgumentOutOfRangeError(QStringLiteral("rows"));
    // The passes of an interlaced image each go over every row.
    if (m_interlaced && (m_next != 0 || rows != m_height))
        throw InvalidOperationError(QStringLiteral("An interlaced image is read whole."));
    m_state->rows.resize(size_t(rows));
    for (int y = 0; y < rows; ++y)
        m_state->rows[size_t(y)] = first + qsizetype(y) * stride;
    m_next += rows;
    const bool read = m_interlaced
        ? readRows(m_state->png, m_state->rows.data())
        : readSomeRows(m_state->png, m_state->rows.data(), png_uint_32(rows), m_next == m_height);
    if (!read)
        throw decodeError(m_state->source.message);
}

} // namespace vanrik
