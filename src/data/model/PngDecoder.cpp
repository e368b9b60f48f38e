#include "data/model/PngDecoder.h"

#include "data/model/PngRows.h"
#include "data/model/PngStructure.h"
#include "utility/Errors.h"
#include "utility/LargeBuffer.h"

#include <libdeflate.h>
#include <png.h>

#include <atomic>
#include <csetjmp>
#include <limits>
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
    // One band of every row: a plain file's pixels are converted over its own inflated rows, in one allocation.
    RowReader reader(encoded, maxBytes, std::numeric_limits<int>::max());
    const int width = reader.Width();
    const int height = reader.Height();
    const bool own = !reader.ReadsWithLibpng();
    void* pixels = nullptr;
    if (own) {
        // A band from the first row starts at the start of the reader's buffer.
        reader.ReadBand(height);
        pixels = reader.releaseBuffer().release();
    } else {
        pixels = LargeBuffer::Allocate(size_t(width) * size_t(height) * 4);
    }
    if (!pixels)
        throw decodeError("out of memory");
    QImage image(static_cast<uchar*>(pixels), width, height, qsizetype(width) * 4, QImage::Format_ARGB32,
                 LargeBuffer::Free, pixels);
    if (image.isNull()) {
        LargeBuffer::Free(pixels);
        throw decodeError("out of memory");
    }
    if (!own)
        reader.Read(image.bits(), image.bytesPerLine(), height);
    return image;
}

namespace {

// Above this the whole inflated image would cost more memory than libpng's row by row reading, which then serves.
constexpr qint64 kWholeInflateLimit = qint64(512) * 1024 * 1024;
// One image at a time is inflated whole: a second decode meanwhile (the preload of another floor beside the one
// shown) reads with libpng row by row, so the memory of two inflated images is never needed at once. Both paths
// give the same pixels.
std::atomic<int> g_wholeInflates {0};

// The right to inflate an image whole, held while its rows are read.
class WholeInflateSlot
{
public:
    WholeInflateSlot() : m_held(g_wholeInflates.fetch_add(1, std::memory_order_acq_rel) == 0)
    {
        if (!m_held)
            g_wholeInflates.fetch_sub(1, std::memory_order_acq_rel);
    }
    ~WholeInflateSlot()
    {
        if (m_held)
            g_wholeInflates.fetch_sub(1, std::memory_order_acq_rel);
    }
    WholeInflateSlot(const WholeInflateSlot&) = delete;
    WholeInflateSlot& operator=(const WholeInflateSlot&) = delete;
    bool Held() const noexcept { return m_held; }

private:
    bool m_held;
};

// Converted bands start on a cache line.
constexpr qsizetype kBandAlignment = 64;
constexpr size_t kRowSlack = 16;

// libpng's view of a stream: the zlib header's window must hold every distance zlib would accept, which it does
// when it is the largest or at least as large as the whole output.
bool windowCoversStream(const uchar* stream, qsizetype length, qint64 inflated)
{
    if (length < 2)
        return false;
    const int windowBits = (stream[0] >> 4) + 8;
    return windowBits == 15 || (windowBits < 15 && inflated <= (qint64(1) << windowBits));
}

// The memory before the inflated rows that lets bands of up to bandRows converted rows be written over rows already
// read: a converted row (4 bytes a pixel) may be longer than an inflated one, so each band starts a little before
// its own inflated rows, far enough that no row is overwritten before it is read. The band's start is aligned.
qsizetype bandLead(const PngStructure& png, int bandRows)
{
    if (bandRows <= 0)
        return 0;
    const qint64 converted = qint64(png.Width) * 4;
    const qint64 inflated = qint64(png.RowBytes()) + 1;
    const qint64 lead = converted > inflated ? converted * bandRows - inflated * (bandRows - 1) : converted;
    return qsizetype(lead + 2 * kBandAlignment);
}

// The image data of a plain PNG inflated in one pass after `lead` bytes, every row's filter byte checked; nothing
// when anything is off, so libpng reads the file and reports it as it always has.
LargeBuffer::Ptr inflateWhole(const QByteArray& encoded, const PngStructure& png, const PngRows& rows, qsizetype lead)
{
    const qint64 inflated = png.InflatedLength();
    if (inflated > kWholeInflateLimit)
        return nullptr;
    const auto* file = reinterpret_cast<const uchar*>(encoded.constData());
    const uchar* stream = file + png.ImageData.front().first;
    std::unique_ptr<uchar[]> joined;
    if (png.ImageData.size() > 1) {
        joined = std::make_unique_for_overwrite<uchar[]>(size_t(png.ImageDataLength));
        qsizetype at = 0;
        for (const auto& [offset, length] : png.ImageData) {
            std::memcpy(joined.get() + at, file + offset, size_t(length));
            at += length;
        }
        stream = joined.get();
    }
    if (!windowCoversStream(stream, png.ImageDataLength, inflated))
        return nullptr;
    // The row filters read a few bytes past a row's end.
    LargeBuffer::Ptr out = LargeBuffer::Make(size_t(lead) + size_t(inflated) + kRowSlack);
    const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> decompressor(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!decompressor)
        return nullptr;
    size_t read = 0;
    size_t written = 0;
    const libdeflate_result result = libdeflate_zlib_decompress_ex(decompressor.get(), stream,
                                                                   size_t(png.ImageDataLength), out.get() + lead,
                                                                   size_t(inflated), &read, &written);
    if (result != LIBDEFLATE_SUCCESS || read != size_t(png.ImageDataLength) || written != size_t(inflated))
        return nullptr;
    if (!rows.FiltersValid(reinterpret_cast<const uchar*>(out.get() + lead)))
        return nullptr;
    return out;
}

} // namespace

// libpng's reader, for what the own path does not take.
struct PngDecoder::RowReader::LibpngState
{
    Source source;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;
    ~LibpngState() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// The own path: the whole image data inflated at once, each row unfiltered in place when it is read.
struct PngDecoder::RowReader::InflatedState
{
    PngRows rows;
    LargeBuffer::Ptr inflated;
    // Where the inflated rows start in the buffer: after the room bands are converted into.
    qsizetype lead = 0;
    WholeInflateSlot slot;
    explicit InflatedState(const PngStructure& png) : rows(png) {}
};

PngDecoder::RowReader::RowReader(const QByteArray& encoded, qint64 maxBytes, int bandRows)
    : m_bandRows(std::max(0, bandRows))
{
    if (!IsPng(encoded))
        throw decodeError("not a PNG image");
    if (const std::optional<PngStructure> png = PngStructure::Parse(encoded)) {
        if (qint64(png->Width) * qint64(png->Height) * 4 > maxBytes)
            throw decodeError("the image is too large");
        auto state = std::make_unique<InflatedState>(*png);
        if (!state->slot.Held()) {
            openWithLibpng(encoded, maxBytes);
            return;
        }
        state->lead = bandLead(*png, int(std::min<qint64>(m_bandRows, png->Height)));
        try {
            state->inflated = inflateWhole(encoded, *png, state->rows, state->lead);
        } catch (const std::bad_alloc&) {
            // libpng reads it in rows, with far less memory.
        }
        if (state->inflated) {
            m_width = int(png->Width);
            m_height = int(png->Height);
            m_inflated = std::move(state);
            return;
        }
    }
    openWithLibpng(encoded, maxBytes);
}

void PngDecoder::RowReader::openWithLibpng(const QByteArray& encoded, qint64 maxBytes)
{
    auto state = std::make_unique<LibpngState>();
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
    m_libpng = std::move(state);
}

PngDecoder::RowReader::~RowReader() = default;

bool PngDecoder::RowReader::ReadsWithLibpng() const noexcept
{
    return m_libpng != nullptr;
}

const uchar* PngDecoder::RowReader::ReadBand(int rows)
{
    if (rows < 0 || rows > m_bandRows)
        throw ArgumentOutOfRangeError(QStringLiteral("rows"));
    const qsizetype stride = qsizetype(m_width) * 4;
    if (m_inflated) {
        // Written over the inflated rows of the bands before; see bandLead.
        const qsizetype inflatedStride = m_inflated->rows.RowBytes() + 1;
        const qsizetype offset = (qsizetype(m_next) * inflatedStride + kBandAlignment - 1) / kBandAlignment * kBandAlignment;
        uchar* band = reinterpret_cast<uchar*>(m_inflated->inflated.get()) + offset;
        convertRows(band, stride, rows);
        return band;
    }
    if (!m_band)
        m_band = LargeBuffer::Make(size_t(stride) * size_t(std::min(m_bandRows, m_height)));
    auto* band = reinterpret_cast<uchar*>(m_band.get());
    Read(band, stride, rows);
    return band;
}

LargeBuffer::Ptr PngDecoder::RowReader::releaseBuffer()
{
    return m_inflated ? std::move(m_inflated->inflated) : LargeBuffer::Ptr();
}

void PngDecoder::RowReader::convertRows(uchar* first, qsizetype stride, int rows)
{
    if (rows < 0 || rows > m_height - m_next)
        throw ArgumentOutOfRangeError(QStringLiteral("rows"));
    const PngRows& converter = m_inflated->rows;
    const qsizetype inflatedStride = converter.RowBytes() + 1;
    auto* base = reinterpret_cast<uchar*>(m_inflated->inflated.get()) + m_inflated->lead;
    for (int y = 0; y < rows; ++y) {
        const qsizetype row = m_next + y;
        uchar* at = base + row * inflatedStride;
        converter.Unfilter(at, row == 0 ? nullptr : at - inflatedStride + 1);
        converter.ToBgra(at + 1, first + qsizetype(y) * stride);
    }
    m_next += rows;
}

void PngDecoder::RowReader::Read(uchar* first, qsizetype stride, int rows)
{
    if (rows < 0 || rows > m_height - m_next)
        throw ArgumentOutOfRangeError(QStringLiteral("rows"));
    if (m_inflated) {
        convertRows(first, stride, rows);
        // The inflated rows are not needed once the last one is read, unless a band lies in them.
        if (m_next == m_height && m_bandRows == 0)
            m_inflated->inflated.reset();
        return;
    }
    // The passes of an interlaced image each go over every row.
    if (m_interlaced && (m_next != 0 || rows != m_height))
        throw InvalidOperationError(QStringLiteral("An interlaced image is read whole."));
    m_libpng->rows.resize(size_t(rows));
    for (int y = 0; y < rows; ++y)
        m_libpng->rows[size_t(y)] = first + qsizetype(y) * stride;
    m_next += rows;
    const bool read = m_interlaced
        ? readRows(m_libpng->png, m_libpng->rows.data())
        : readSomeRows(m_libpng->png, m_libpng->rows.data(), png_uint_32(rows), m_next == m_height);
    if (!read)
        throw decodeError(m_libpng->source.message);
}

} // namespace vanrik
