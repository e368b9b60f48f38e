#include "data/model/TileEncoder.h"

#include "utility/Errors.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <lz4.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vanrik {

namespace {

// The block format's rules: a match copies at least 4 bytes, the last 5 bytes are literals, and the last match
// starts at least 12 bytes before the end; a block shorter than 13 bytes is literals only.
constexpr qsizetype kLastLiterals = 5;
constexpr qsizetype kMatchStartLimit = 12;
constexpr qsizetype kMaxOffset = 65535;
constexpr int kHashBits = 12;
// Pixels: a match this long is not worth another candidate's second look at the same pixels.
constexpr qsizetype kLongEnough = 16;
constexpr std::size_t kHashSize = std::size_t(1) << kHashBits;

inline quint32 pixelAt(const uchar* p)
{
    quint32 v;
    std::memcpy(&v, p, 4);
    return v;
}

// How many of the first n pixels at p equal value.
inline qsizetype sameAs(const uchar* p, quint32 value, qsizetype n)
{
    qsizetype k = 0;
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi32(int(value));
    for (; k + 8 <= n; k += 8) {
        const __m128i a = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k * 4)), wanted);
        const __m128i b = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k * 4 + 16)), wanted);
        if (_mm_movemask_epi8(_mm_and_si128(a, b)) != 0xFFFF)
            break;
    }
    for (; k + 4 <= n; k += 4) {
        const int mask = _mm_movemask_epi8(
            _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k * 4)), wanted));
        if (mask != 0xFFFF)
            return k + __builtin_ctz(unsigned(~mask & 0xFFFF)) / 4;
    }
#endif
    for (; k < n && pixelAt(p + k * 4) == value; ++k) {}
    return k;
}

// How many of the first n pixels at p equal those at q.
inline qsizetype sameAsPixels(const uchar* p, const uchar* q, qsizetype n)
{
    qsizetype k = 0;
#ifdef __SSE2__
    for (; k + 8 <= n; k += 8) {
        const __m128i a = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k * 4)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + k * 4)));
        const __m128i b = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k * 4 + 16)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + k * 4 + 16)));
        if (_mm_movemask_epi8(_mm_and_si128(a, b)) != 0xFFFF)
            break;
    }
    for (; k + 4 <= n; k += 4) {
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k * 4)),
                                                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + k * 4))));
        if (mask != 0xFFFF)
            return k + __builtin_ctz(unsigned(~mask & 0xFFFF)) / 4;
    }
#endif
    for (; k < n && pixelAt(p + k * 4) == pixelAt(q + k * 4); ++k) {}
    return k;
}

// A place in the cell: pixel index, its row and column, and the row's first byte.
struct Cursor
{
    qsizetype index = 0;
    int y = 0;
    int x = 0;
    const uchar* row = nullptr;
};

class Writer
{
public:
    Writer(qsizetype stride, int width, char* colour, char* grey, TileEncoder::PixelConversion convert)
        : m_stride(stride), m_width(width), m_colour(colour), m_colourStart(colour), m_grey(grey),
          m_greyStart(grey), m_convert(convert)
    {
    }

    // One sequence: the literal pixels from `from` up to `to`, then (when length > 0) a match of length pixels
    // offset bytes back.
    void sequence(const Cursor& from, qsizetype to, qsizetype offset, qsizetype length)
    {
        const qsizetype literalBytes = (to - from.index) * 4;
        const qsizetype matchBytes = length * 4;
        const uchar token = uchar((std::min<qsizetype>(literalBytes, 15) << 4)
                                  | (length > 0 ? std::min<qsizetype>(matchBytes - 4, 15) : 0));
        put(token);
        if (literalBytes >= 15)
            putLength(literalBytes - 15);
        literals(from, to - from.index);
        if (length == 0)
            return;
        put(uchar(offset & 0xFF));
        put(uchar(offset >> 8));
        if (matchBytes - 4 >= 15)
            putLength(matchBytes - 4 - 15);
    }

    int colourLength() const { return int(m_colour - m_colourStart); }
    int greyLength() const { return int(m_grey - m_greyStart); }
    bool greyDiffers() const { return m_greyDiffers; }

private:
    void put(uchar b)
    {
        *m_colour++ = char(b);
        if (m_grey)
            *m_grey++ = char(b);
    }

    void putLength(qsizetype rest)
    {
        for (; rest >= 255; rest -= 255)
            put(255);
        put(uchar(rest));
    }

    void literals(Cursor at, qsizetype count)
    {
        while (count > 0) {
            const qsizetype n = std::min<qsizetype>(count, m_width - at.x);
            const uchar* p = at.row + qsizetype(at.x) * 4;
            std::memcpy(m_colour, p, size_t(n) * 4);
            m_colour += n * 4;
            if (m_grey) {
                m_greyDiffers = m_convert(p, reinterpret_cast<uchar*>(m_grey), n) || m_greyDiffers;
                m_grey += n * 4;
            }
            count -= n;
            at.x = 0;
            at.row += m_stride;
        }
    }

    qsizetype m_stride;
    int m_width;
    char* m_colour;
    char* m_colourStart;
    char* m_grey;
    char* m_greyStart;
    TileEncoder::PixelConversion m_convert;
    bool m_greyDiffers = false;
};

} // namespace

int TileEncoder::Bound(qint64 rawLength)
{
    if (rawLength < 0 || rawLength > LZ4_MAX_INPUT_SIZE)
        return 0;
    return LZ4_compressBound(int(rawLength));
}

TileEncoder::Lengths TileEncoder::Encode(const uchar* first, qsizetype stride, int width, int height, char* colour,
                                         char* grey, PixelConversion convert)
{
    const qint64 rawLength = qint64(width) * height * 4;
    if (width <= 0 || height <= 0 || rawLength > LZ4_MAX_INPUT_SIZE)
        throw ArgumentOutOfRangeError(QStringLiteral("Tile size %1 x %2 cannot be compressed.").arg(width).arg(height));
    if (grey && !convert)
        throw ArgumentNullError(QStringLiteral("convert"));
    const qsizetype pixels = qsizetype(width) * height;
    Writer out(stride, width, colour, grey, convert);
    Cursor anchor {0, 0, 0, first};
    if (rawLength > kMatchStartLimit) {
        // In pixels: a match starts no later than lastStart and ends no later than end.
        const qsizetype lastStart = (rawLength - kMatchStartLimit) / 4;
        const qsizetype end = (rawLength - kLastLiterals) / 4;
        const qsizetype rowOffset = qsizetype(width) * 4;
        const bool rowMatches = rowOffset <= kMaxOffset;
        const qsizetype reach = kMaxOffset / 4;
        // Moves a cursor n pixels on; row by row while that is quicker than dividing.
        const auto advance = [&](Cursor& c, qsizetype n) {
            c.index += n;
            qsizetype x = c.x + n;
            if (x >= 4 * qsizetype(width)) {
                c.y += int(x / width);
                x %= width;
                c.row = first + qsizetype(c.y) * stride;
            } else {
                for (; x >= width; x -= width) {
                    ++c.y;
                    c.row += stride;
                }
            }
            c.x = int(x);
        };
        // The cursor `distance` pixels before c.
        const auto before = [&](Cursor c, qsizetype distance) {
            c.index -= distance;
            qsizetype x = c.x - distance;
            if (x < -4 * qsizetype(width)) {
                c.y = int(c.index / width);
                x = c.index % width;
                c.row = first + qsizetype(c.y) * stride;
            } else {
                for (; x < 0; x += width) {
                    --c.y;
                    c.row -= stride;
                }
            }
            c.x = int(x);
            return c;
        };
        // How far the pixels from `at` repeat those from the earlier `from`, across rows, at most room pixels.
        const auto repeated = [&](Cursor from, Cursor at, qsizetype room) {
            qsizetype length = 0;
            while (length < room) {
                const qsizetype n = std::min<qsizetype>({width - at.x, width - from.x, room - length});
                const qsizetype same = sameAsPixels(at.row + qsizetype(at.x) * 4, from.row + qsizetype(from.x) * 4, n);
                length += same;
                if (same < n)
                    break;
                advance(at, n);
                advance(from, n);
            }
            return length;
        };
        // The last place each colour (by a hash of it) was seen, in pixels plus one; it finds repeating patterns
        // (hatching, dashes, lettering) that neither the run nor the row above covers.
        std::array<qint32, kHashSize> seen {};
        Cursor at = anchor;
        advance(at, 1);
        while (at.index <= lastStart) {
            const uchar* p = at.row + qsizetype(at.x) * 4;
            const quint32 value = pixelAt(p);
            const uchar* previous = at.x > 0 ? p - 4 : at.row - stride + (qsizetype(width) - 1) * 4;
            const qsizetype room = end - at.index;
            // The run of the previous pixel, and the stretch that repeats the row above; both go on across rows.
            qsizetype best = 0;
            qsizetype offset = 0;
            if (value == pixelAt(previous)) {
                Cursor c = at;
                while (best < room) {
                    const qsizetype n = std::min<qsizetype>(width - c.x, room - best);
                    const qsizetype same = sameAs(c.row + qsizetype(c.x) * 4, value, n);
                    best += same;
                    if (same < n)
                        break;
                    c.x = 0;
                    c.row += stride;
                }
                offset = 1;
            }
            // A long match is taken as it is: looking for a longer one would read the same pixels again.
            if (rowMatches && at.y > 0 && best < kLongEnough && best < room && value == pixelAt(p - stride)) {
                // The row above lies one stride back from every pixel of the stretch.
                qsizetype length = 0;
                const uchar* row = at.row;
                qsizetype x = at.x;
                while (length < room) {
                    const qsizetype n = std::min<qsizetype>(width - x, room - length);
                    const uchar* q = row + x * 4;
                    const qsizetype same = sameAsPixels(q, q - stride, n);
                    length += same;
                    if (same < n)
                        break;
                    x = 0;
                    row += stride;
                }
                if (length > best) {
                    best = length;
                    offset = width;
                }
            }
            qint32& slot = seen[(value * 2654435761u) >> (32 - kHashBits)];
            if (best < kLongEnough && best < room && slot > 0 && at.index - (slot - 1) <= reach
                && at.index - (slot - 1) != offset) {
                const Cursor from = before(at, at.index - (slot - 1));
                if (pixelAt(from.row + qsizetype(from.x) * 4) == value) {
                    const qsizetype length = repeated(from, at, room);
                    if (length > best) {
                        best = length;
                        offset = at.index - from.index;
                    }
                }
            }
            slot = qint32(at.index + 1);
            if (best == 0) {
                if (++at.x == width) {
                    at.x = 0;
                    ++at.y;
                    at.row += stride;
                }
                ++at.index;
                continue;
            }
            out.sequence(anchor, at.index, offset * 4, best);
            advance(at, best);
            anchor = at;
        }
    }
    out.sequence(anchor, pixels, 0, 0);
    return {out.colourLength(), grey ? out.greyLength() : 0, grey && out.greyDiffers()};
}

} // namespace vanrik
