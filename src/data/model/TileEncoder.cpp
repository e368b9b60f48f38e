#include "data/model/TileEncoder.h"

#include "utility/Errors.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <lz4.h>
#include <vector>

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
// How many rows ahead of the one being compared are asked for: a cell's rows lie a raster's stride apart, and the
// hardware's own prefetch does not follow that across pages.
constexpr int kRowsAhead = 2;
// Rows of repeat bits kept (a power of two): the search never looks back at rows before the cursor's.
constexpr int kMaskRows = 32;

inline quint32 pixelAt(const uchar* p)
{
    quint32 v;
    std::memcpy(&v, p, 4);
    return v;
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

#ifdef __SSE2__
inline __m128i load(const uchar* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// One bit per 32-bit lane of four compare results, lane order.
inline quint64 laneBits(__m128i a, __m128i b, __m128i c, __m128i d)
{
    return quint64(unsigned(_mm_movemask_epi8(_mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)))));
}
#endif

// Which pixels of a cell repeat the pixel before them (in reading order, across the ends of rows) and which repeat
// the pixel above them: one bit per pixel, each row padded to whole words with zeros. A row is compared in one wide
// pass when the search first reaches it, so finding how far a run or the row above goes on is counting bits.
class RepeatMasks
{
public:
    RepeatMasks(const uchar* first, qsizetype stride, int width, int height, bool withAbove)
        : m_first(first), m_stride(stride), m_width(width), m_height(height), m_words((width + 63) / 64),
          m_withAbove(withAbove)
    {
        // Per thread and reused from cell to cell; a few rows of bits that stay in the nearest cache.
        thread_local std::vector<quint64> storage;
        const size_t needed = size_t(m_words) * kMaskRows * 2;
        if (storage.size() < needed)
            storage.resize(needed);
        m_run = storage.data();
        m_above = m_run + size_t(m_words) * kMaskRows;
    }

    // How many pixels from (x, y) on repeat the pixel before them, at most limit.
    qsizetype RunFrom(int y, int x, qsizetype limit) { return onesFrom(m_run, y, x, limit); }
    // How many pixels from (x, y) on repeat the pixel above them, at most limit.
    qsizetype AboveFrom(int y, int x, qsizetype limit) { return m_withAbove ? onesFrom(m_above, y, x, limit) : 0; }

    // Asks for the pixels up to kRowsAhead rows below (x, y), a few cache lines at a time as the search moves on,
    // so the memory works while the search does and the compares find the rows in cache.
    void Follow(int y, int x)
    {
        int targetRow = y + kRowsAhead;
        qsizetype targetByte = qsizetype(x) * 4;
        if (targetRow >= m_height) {
            targetRow = m_height - 1;
            targetByte = m_rowBytes;
        }
        while (m_aheadRow < targetRow || (m_aheadRow == targetRow && m_aheadByte < targetByte)) {
            const uchar* row = m_first + qsizetype(m_aheadRow) * m_stride;
            __builtin_prefetch(row + m_aheadByte, 0, 3);
            m_aheadByte += 64;
            if (m_aheadByte >= m_rowBytes) {
                __builtin_prefetch(row + m_rowBytes - 1, 0, 3);
                m_aheadByte = 0;
                ++m_aheadRow;
            }
        }
    }

private:
    // Counts from row y on, at most to the last row the ring still holds with row y in it: a longer stretch goes on
    // as the next match.
    qsizetype onesFrom(const quint64* masks, int y, int x, qsizetype limit)
    {
        qsizetype count = 0;
        const int lastRow = std::min(y + kMaskRows - 1, m_height - 1);
        for (;;) {
            while (m_ready <= y)
                compute(m_ready++);
            const quint64* m = masks + qsizetype(y & (kMaskRows - 1)) * m_words;
            int w = x >> 6;
            const quint64 miss = ~m[w] >> (x & 63);
            int stop;
            if (miss != 0) {
                stop = x + __builtin_ctzll(miss);
            } else {
                for (++w; w < m_words && m[w] == ~quint64(0); ++w) {}
                stop = w < m_words ? w * 64 + __builtin_ctzll(~m[w]) : m_words * 64;
            }
            count += stop - x;
            if (count >= limit)
                return limit;
            if (stop < m_width || y >= lastRow)
                return count;
            ++y;
            x = 0;
        }
    }

    void compute(int y)
    {
        if (m_withAbove && y > 0)
            computeRow<true>(y);
        else
            computeRow<false>(y);
    }

    template <bool Above>
    void computeRow(int y)
    {
        const uchar* row = m_first + qsizetype(y) * m_stride;
        const uchar* up = row - m_stride;
        quint64* run = m_run + qsizetype(y & (kMaskRows - 1)) * m_words;
        quint64* above = m_above + qsizetype(y & (kMaskRows - 1)) * m_words;
        // The pixel before the row's first one: the last of the row above; the cell's first pixel has none.
        const quint32 before = y > 0 ? pixelAt(up + qsizetype(m_width - 1) * 4) : ~pixelAt(row);
        for (int w = 0; w < m_words; ++w) {
            const int x0 = w * 64;
            const int n = std::min(64, m_width - x0);
            quint64 r = 0;
            quint64 u = 0;
            int k = 0;
#ifdef __SSE2__
            for (; k + 16 <= n; k += 16) {
                const int x = x0 + k;
                const uchar* p = row + qsizetype(x) * 4;
                const __m128i c0 = load(p);
                const __m128i c1 = load(p + 16);
                const __m128i c2 = load(p + 32);
                const __m128i c3 = load(p + 48);
                // The first pixel's predecessor lies outside the row.
                const __m128i q0 = x == 0 ? _mm_or_si128(_mm_slli_si128(c0, 4), _mm_cvtsi32_si128(int(before)))
                                          : load(p - 4);
                r |= laneBits(_mm_cmpeq_epi32(c0, q0), _mm_cmpeq_epi32(c1, load(p + 12)),
                              _mm_cmpeq_epi32(c2, load(p + 28)), _mm_cmpeq_epi32(c3, load(p + 44)))
                     << k;
                if constexpr (Above) {
                    const uchar* a = up + qsizetype(x) * 4;
                    u |= laneBits(_mm_cmpeq_epi32(c0, load(a)), _mm_cmpeq_epi32(c1, load(a + 16)),
                                  _mm_cmpeq_epi32(c2, load(a + 32)), _mm_cmpeq_epi32(c3, load(a + 48)))
                         << k;
                }
            }
#endif
            for (; k < n; ++k) {
                const int x = x0 + k;
                const quint32 v = pixelAt(row + qsizetype(x) * 4);
                const quint32 previous = x == 0 ? before : pixelAt(row + qsizetype(x - 1) * 4);
                r |= quint64(v == previous) << k;
                if constexpr (Above)
                    u |= quint64(v == pixelAt(up + qsizetype(x) * 4)) << k;
            }
            run[w] = r;
            above[w] = u;
        }
    }

    const uchar* m_first;
    qsizetype m_stride;
    int m_width;
    int m_height;
    int m_words;
    bool m_withAbove;
    int m_ready = 0;
    qsizetype m_rowBytes = qsizetype(m_width) * 4;
    int m_aheadRow = 0;
    qsizetype m_aheadByte = 0;
    quint64* m_run = nullptr;
    quint64* m_above = nullptr;
};

// A place in the cell: pixel index, its row and column, and the row's first byte.
struct Cursor
{
    qsizetype index = 0;
    int y = 0;
    int x = 0;
    const uchar* row = nullptr;
};

template <bool Grey>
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
        if (literalBytes > 0)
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
        if constexpr (Grey)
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
            if constexpr (Grey) {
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

template <bool Grey>
TileEncoder::Lengths encode(const uchar* first, qsizetype stride, int width, int height, char* colour, char* grey,
                            TileEncoder::PixelConversion convert)
{
    const qint64 rawLength = qint64(width) * height * 4;
    const qsizetype pixels = qsizetype(width) * height;
    Writer<Grey> out(stride, width, colour, grey, convert);
    Cursor anchor {0, 0, 0, first};
    if (rawLength > kMatchStartLimit) {
        // In pixels: a match starts no later than lastStart and ends no later than end.
        const qsizetype lastStart = (rawLength - kMatchStartLimit) / 4;
        const qsizetype end = (rawLength - kLastLiterals) / 4;
        const bool rowMatches = qsizetype(width) * 4 <= kMaxOffset;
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
        const auto pixelOf = [](const Cursor& c) { return pixelAt(c.row + qsizetype(c.x) * 4); };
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
        RepeatMasks masks(first, stride, width, height, rowMatches);
        // The last place each colour (by a hash of it) was seen, in pixels plus one; it finds repeating patterns
        // (hatching, dashes, lettering) that neither the run nor the row above covers.
        std::array<qint32, kHashSize> seen {};
        Cursor at = anchor;
        advance(at, 1);
        qsizetype followed = 0;
        while (at.index <= lastStart) {
            // Once per cache line of pixels is often enough to keep the prefetch ahead.
            if (at.index >= followed) {
                masks.Follow(at.y, at.x);
                followed = at.index + 16;
            }
            const qsizetype room = end - at.index;
            // The run of the previous pixel and the stretch that repeats the row above; both go on across rows. A
            // long run is taken as it is.
            qsizetype best = masks.RunFrom(at.y, at.x, room);
            qsizetype offset = 1;
            if (best < kLongEnough && best < room) {
                const qsizetype above = masks.AboveFrom(at.y, at.x, room);
                if (above > best) {
                    best = above;
                    offset = width;
                }
            }
            const quint32 value = pixelOf(at);
            qint32& slot = seen[(value * 2654435761u) >> (32 - kHashBits)];
            // A long match is taken as it is: looking for a longer one would read the same pixels again.
            if (best < kLongEnough && best < room && slot > 0) {
                const qsizetype distance = at.index - (slot - 1);
                if (distance <= reach && distance != 1 && !(rowMatches && distance == width)) {
                    const Cursor from = before(at, distance);
                    // Only a candidate that also repeats the pixel where the best match ended can be longer.
                    bool worth = pixelOf(from) == value;
                    if (worth && best > 0) {
                        Cursor ending = at;
                        advance(ending, best);
                        Cursor fromEnding = from;
                        advance(fromEnding, best);
                        worth = pixelOf(ending) == pixelOf(fromEnding);
                    }
                    if (worth) {
                        const qsizetype length = repeated(from, at, room);
                        if (length > best) {
                            best = length;
                            offset = distance;
                        }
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
    return {out.colourLength(), Grey ? out.greyLength() : 0, Grey && out.greyDiffers()};
}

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
    return grey ? encode<true>(first, stride, width, height, colour, grey, convert)
                : encode<false>(first, stride, width, height, colour, nullptr, nullptr);
}

} // namespace vanrik
