#include "data/model/PngRows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <tmmintrin.h>
#define VANRIK_PNG_SSE2 1
#endif

namespace vanrik {

namespace {

// ---- filters ----

void unfilterSub(uchar* row, qsizetype n, int bpp)
{
    for (qsizetype i = bpp; i < n; ++i)
        row[i] = uchar(row[i] + row[i - bpp]);
}

void unfilterUp(uchar* row, const uchar* previous, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        row[i] = uchar(row[i] + previous[i]);
}

void unfilterAverage(uchar* row, const uchar* previous, qsizetype n, int bpp)
{
    if (!previous) {
        for (qsizetype i = bpp; i < n; ++i)
            row[i] = uchar(row[i] + (row[i - bpp] >> 1));
        return;
    }
    for (qsizetype i = 0; i < bpp && i < n; ++i)
        row[i] = uchar(row[i] + (previous[i] >> 1));
    for (qsizetype i = bpp; i < n; ++i)
        row[i] = uchar(row[i] + ((row[i - bpp] + previous[i]) >> 1));
}

inline uchar paethPredictor(int a, int b, int c)
{
    const int pa = b > c ? b - c : c - b;
    const int pb = a > c ? a - c : c - a;
    const int pcSigned = b - c + a - c;
    const int pc = pcSigned < 0 ? -pcSigned : pcSigned;
    if (pa <= pb && pa <= pc)
        return uchar(a);
    return uchar(pb <= pc ? b : c);
}

void unfilterPaeth(uchar* row, const uchar* previous, qsizetype n, int bpp)
{
    if (!previous) {
        // With no row above, the predictor is the left neighbour.
        unfilterSub(row, n, bpp);
        return;
    }
    for (qsizetype i = 0; i < bpp && i < n; ++i)
        row[i] = uchar(row[i] + previous[i]);
    for (qsizetype i = bpp; i < n; ++i)
        row[i] = uchar(row[i] + paethPredictor(row[i - bpp], previous[i], previous[i - bpp]));
}

#ifdef VANRIK_PNG_SSE2
// Pixels of 3 or 4 bytes, one at a time, its channels in 16-bit lanes: the filters that depend on the left
// neighbour cannot run across pixels, but they can across channels.
// Always four bytes are read (the rows lie in a buffer with room after its end): a load of three would go through
// the stack.
template <int Bpp>
__m128i loadPixel(const uchar* p)
{
    quint32 v;
    std::memcpy(&v, p, 4);
    if constexpr (Bpp == 3)
        v &= 0x00FFFFFFu;
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), _mm_setzero_si128());
}

template <int Bpp>
void storePixel(uchar* p, __m128i v)
{
    const quint32 packed = quint32(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
    std::memcpy(p, &packed, Bpp);
}

bool hasSsse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

inline __m128i abs16(__m128i x)
{
    return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x));
}

inline __m128i select16(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

template <int Bpp>
void unfilterSubPixels(uchar* row, qsizetype n)
{
    const __m128i mask = _mm_set1_epi16(0xFF);
    __m128i a = _mm_setzero_si128();
    for (qsizetype i = 0; i < n; i += Bpp) {
        a = _mm_and_si128(_mm_add_epi16(loadPixel<Bpp>(row + i), a), mask);
        storePixel<Bpp>(row + i, a);
    }
}

template <int Bpp>
void unfilterAveragePixels(uchar* row, const uchar* previous, qsizetype n)
{
    const __m128i mask = _mm_set1_epi16(0xFF);
    __m128i a = _mm_setzero_si128();
    for (qsizetype i = 0; i < n; i += Bpp) {
        const __m128i b = loadPixel<Bpp>(previous + i);
        const __m128i average = _mm_srli_epi16(_mm_add_epi16(a, b), 1);
        a = _mm_and_si128(_mm_add_epi16(loadPixel<Bpp>(row + i), average), mask);
        storePixel<Bpp>(row + i, a);
    }
}

// One pixel of the Paeth filter in 16-bit lanes: the filtered bytes plus the first of a (left), b (above) and c
// (above left) nearest to a + b - c.
inline __m128i paethPixel(__m128i filtered, __m128i a, __m128i b, __m128i c, __m128i mask)
{
    const __m128i bc = _mm_sub_epi16(b, c);
    const __m128i ac = _mm_sub_epi16(a, c);
    const __m128i pa = abs16(bc);
    const __m128i pb = abs16(ac);
    const __m128i pc = abs16(_mm_add_epi16(bc, ac));
    const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
    const __m128i notA = select16(_mm_cmpeq_epi16(pb, smallest), b, c);
    const __m128i predictor = select16(_mm_cmpeq_epi16(pa, smallest), a, notA);
    return _mm_and_si128(_mm_add_epi16(filtered, predictor), mask);
}

template <int Bpp>
void unfilterPaethPixels(uchar* row, const uchar* previous, qsizetype n)
{
    const __m128i mask = _mm_set1_epi16(0xFF);
    __m128i a = _mm_setzero_si128();
    __m128i c = _mm_setzero_si128();
    for (qsizetype i = 0; i < n; i += Bpp) {
        const __m128i b = loadPixel<Bpp>(previous + i);
        a = paethPixel(loadPixel<Bpp>(row + i), a, b, c, mask);
        storePixel<Bpp>(row + i, a);
        c = b;
    }
}

// Whole pixels of one vector at once (4 of 4 bytes, or 5 of 3 bytes in its first 15), for the filters whose
// predictor is the left pixel: byte sums from the left within the vector, plus the pixel carried in from the left
// (repeated in every pixel's place).
template <int Bpp>
__attribute__((target("ssse3"))) __m128i sumPixelsFromTheLeft(__m128i x, __m128i carry)
{
    x = _mm_add_epi8(x, _mm_slli_si128(x, Bpp));
    x = _mm_add_epi8(x, _mm_slli_si128(x, 2 * Bpp));
    if constexpr (Bpp == 3)
        x = _mm_add_epi8(x, _mm_slli_si128(x, 12));
    return _mm_add_epi8(x, carry);
}

// The pixel at p repeated in every pixel's place of a vector (the 16th byte 0 for 3-byte pixels).
template <int Bpp>
__attribute__((target("ssse3"))) __m128i repeatedPixel(const uchar* p)
{
    quint32 v;
    std::memcpy(&v, p, 4);
    if constexpr (Bpp == 4)
        return _mm_set1_epi32(int(v));
    return _mm_shuffle_epi8(_mm_cvtsi32_si128(int(v)), _mm_setr_epi8(0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, -1));
}

// A pixel held in 16-bit lanes, repeated in every pixel's place.
template <int Bpp>
__attribute__((target("ssse3"))) __m128i repeatedPixelOf(__m128i lanes)
{
    const __m128i packed = _mm_packus_epi16(lanes, lanes);
    if constexpr (Bpp == 4)
        return _mm_shuffle_epi32(packed, 0x00);
    return _mm_shuffle_epi8(packed, _mm_setr_epi8(0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, -1));
}

// The last whole pixel of a vector repeated in every pixel's place, as repeatedPixel gives it.
template <int Bpp>
__attribute__((target("ssse3"))) __m128i lastPixelRepeated(__m128i pixels)
{
    if constexpr (Bpp == 4)
        return _mm_shuffle_epi32(pixels, 0xFF);
    return _mm_shuffle_epi8(pixels, _mm_setr_epi8(12, 13, 14, 12, 13, 14, 12, 13, 14, 12, 13, 14, 12, 13, 14, -1));
}

// Stores the pixels of a vector; with 3-byte pixels the 16th byte, which belongs to the next pixel, keeps its value.
template <int Bpp>
__attribute__((target("ssse3"))) void storePixels(uchar* at, __m128i pixels, __m128i original)
{
    if constexpr (Bpp == 3) {
        const __m128i last = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1);
        pixels = _mm_or_si128(_mm_andnot_si128(last, pixels), _mm_and_si128(last, original));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), pixels);
}

template <int Bpp>
__attribute__((target("ssse3"))) void unfilterSubRuns(uchar* row, qsizetype n)
{
    constexpr qsizetype step = Bpp == 4 ? 16 : 15;
    qsizetype i = Bpp;
    // The first pixel has no left neighbour and stays as it is; the left pixel is carried in a register.
    __m128i carry = repeatedPixel<Bpp>(row);
    // Each vector is loaded before the one before it is stored: that store ends in its first byte, and a load that
    // overlaps a store in flight waits for it.
    __m128i original = i + 16 <= n ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)) : __m128i {};
    for (; i + 16 <= n; i += step) {
        const __m128i next =
            i + step + 16 <= n ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i + step)) : __m128i {};
        const __m128i summed = sumPixelsFromTheLeft<Bpp>(original, carry);
        storePixels<Bpp>(row + i, summed, original);
        carry = lastPixelRepeated<Bpp>(summed);
        original = next;
    }
    for (; i < n; ++i)
        row[i] = uchar(row[i] + row[i - Bpp]);
}

// Paeth over a row whose row above is mostly flat (paper): where the row above repeats its left pixel across a whole
// vector, the predictor is the left pixel throughout, which sums like Sub; elsewhere pixel by pixel.
template <int Bpp>
__attribute__((target("ssse3"))) void unfilterPaethRuns(uchar* row, const uchar* previous, qsizetype n)
{
    constexpr qsizetype step = Bpp == 4 ? 16 : 15;
    constexpr int whole = Bpp == 4 ? 0xFFFF : 0x7FFF;
    const __m128i mask = _mm_set1_epi16(0xFF);
    // The first pixel's only neighbour is the one above.
    for (qsizetype k = 0; k < Bpp && k < n; ++k)
        row[k] = uchar(row[k] + previous[k]);
    qsizetype i = Bpp;
    // The left pixel repeated, in a register while runs follow each other.
    __m128i carry = repeatedPixel<Bpp>(row);
    // The next vector of the row, loaded before a run's store that ends in its first byte (see unfilterSubRuns).
    __m128i ahead {};
    bool haveAhead = false;
    while (i + 16 <= n) {
        const __m128i above = _mm_loadu_si128(reinterpret_cast<const __m128i*>(previous + i));
        const __m128i aboveLeft = _mm_loadu_si128(reinterpret_cast<const __m128i*>(previous + i - Bpp));
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(above, aboveLeft)) & whole) == whole) {
            const __m128i original =
                haveAhead ? ahead : _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
            haveAhead = i + step + 16 <= n;
            if (haveAhead)
                ahead = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i + step));
            const __m128i summed = sumPixelsFromTheLeft<Bpp>(original, carry);
            storePixels<Bpp>(row + i, summed, original);
            carry = lastPixelRepeated<Bpp>(summed);
            i += step;
            continue;
        }
        haveAhead = false;
        // The left pixel and the one above it carried in registers from pixel to pixel.
        __m128i a = loadPixel<Bpp>(row + i - Bpp);
        __m128i c = loadPixel<Bpp>(previous + i - Bpp);
        for (qsizetype end = i + step; i < end; i += Bpp) {
            const __m128i b = loadPixel<Bpp>(previous + i);
            a = paethPixel(loadPixel<Bpp>(row + i), a, b, c, mask);
            storePixel<Bpp>(row + i, a);
            c = b;
        }
        carry = repeatedPixelOf<Bpp>(a);
    }
    for (; i < n; ++i)
        row[i] = uchar(row[i] + paethPredictor(row[i - Bpp], previous[i], previous[i - Bpp]));
}

void unfilterUpWide(uchar* row, const uchar* previous, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(previous + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi8(x, y));
    }
    unfilterUp(row + i, previous + i, n - i);
}
#endif

// ---- pixels ----


// libpng's rounding of a 16-bit sample to 8 bits (its "scale", not the truncating "strip").
inline uchar scale16(const uchar* sample)
{
    qint32 value = sample[0];
    value += ((int(sample[1]) - value + 128) * 65535) >> 24;
    return uchar(value);
}

inline quint32 bgra(quint32 r, quint32 g, quint32 b, quint32 a)
{
    return a << 24 | r << 16 | g << 8 | b;
}

inline void put(uchar* out, quint32 pixel)
{
    std::memcpy(out, &pixel, 4);
}

void rgbToBgra(const uchar* in, uchar* out, quint32 width)
{
    for (quint32 x = 0; x < width; ++x, in += 3, out += 4)
        put(out, bgra(in[0], in[1], in[2], 0xFF));
}

#ifdef VANRIK_PNG_SSE2
// Four pixels per shuffle; the last pixels, whose 16-byte load would read past the row, go one at a time.
__attribute__((target("ssse3"))) void rgbToBgraShuffled(const uchar* in, uchar* out, quint32 width)
{
    const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    quint32 x = 0;
    for (; x + 6 <= width; x += 4, in += 12, out += 16) {
        const __m128i rgb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(_mm_shuffle_epi8(rgb, order), opaque));
    }
    rgbToBgra(in, out, width - x);
}

#endif

void rgbaToBgra(const uchar* in, uchar* out, quint32 width)
{
    quint32 x = 0;
#ifdef VANRIK_PNG_SSE2
    const __m128i keep = _mm_set1_epi32(int(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0x000000FF);
    for (; x + 4 <= width; x += 4, in += 16, out += 16) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i swapped = _mm_or_si128(_mm_and_si128(p, keep),
                                             _mm_or_si128(_mm_slli_epi32(_mm_and_si128(p, low), 16),
                                                          _mm_and_si128(_mm_srli_epi32(p, 16), low)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), swapped);
    }
#endif
    for (; x < width; ++x, in += 4, out += 4)
        put(out, bgra(in[0], in[1], in[2], in[3]));
}

} // namespace

PngRows::PngRows(const PngStructure& png)
    : m_width(png.Width), m_height(png.Height), m_bitDepth(png.BitDepth), m_colour(png.Colour),
      m_filterBytes(std::max(1, png.BitsPerPixel() / 8)), m_rowBytes(png.RowBytes()),
      m_transparent(png.HasTransparentColour), m_transparentColour(png.TransparentColour)
{
    if (m_colour == PngStructure::Palette) {
        m_layout = Layout::Indexed;
        m_table = png.PaletteBgra;
        // Indexes past the palette read opaque black.
        for (int i = png.PaletteSize; i < 256; ++i)
            m_table[size_t(i)] = 0xFF000000u;
    } else if (m_colour == PngStructure::Grey && m_bitDepth <= 8) {
        m_layout = Layout::Indexed;
        const int levels = 1 << m_bitDepth;
        const int step = 255 / (levels - 1);
        for (int v = 0; v < levels; ++v) {
            const quint32 g = quint32(v * step);
            const bool clear = m_transparent && v == m_transparentColour[0];
            m_table[size_t(v)] = bgra(g, g, g, clear ? 0 : 0xFF);
        }
    } else if (m_bitDepth == 16) {
        m_layout = Layout::Sixteen;
    } else if (m_colour == PngStructure::Rgb) {
        m_layout = Layout::Rgb8;
    } else if (m_colour == PngStructure::Rgba) {
        m_layout = Layout::Rgba8;
    } else {
        m_layout = Layout::GreyAlpha8;
    }
}

bool PngRows::FiltersValid(const uchar* inflated) const noexcept
{
    const qsizetype stride = m_rowBytes + 1;
    for (quint32 y = 0; y < m_height; ++y)
        if (inflated[qsizetype(y) * stride] > 4)
            return false;
    return true;
}

void PngRows::Unfilter(uchar* row, const uchar* previous) const noexcept
{
    const uchar filter = row[0];
    uchar* data = row + 1;
    const qsizetype n = m_rowBytes;
    const int bpp = m_filterBytes;
    switch (filter) {
    case 1:
#ifdef VANRIK_PNG_SSE2
        if (bpp == 3)
            return hasSsse3() ? unfilterSubRuns<3>(data, n) : unfilterSubPixels<3>(data, n);
        if (bpp == 4)
            return hasSsse3() ? unfilterSubRuns<4>(data, n) : unfilterSubPixels<4>(data, n);
#endif
        return unfilterSub(data, n, bpp);
    case 2:
        if (!previous)
            return;
#ifdef VANRIK_PNG_SSE2
        return unfilterUpWide(data, previous, n);
#else
        return unfilterUp(data, previous, n);
#endif
    case 3:
#ifdef VANRIK_PNG_SSE2
        if (previous && bpp == 3)
            return unfilterAveragePixels<3>(data, previous, n);
        if (previous && bpp == 4)
            return unfilterAveragePixels<4>(data, previous, n);
#endif
        return unfilterAverage(data, previous, n, bpp);
    case 4:
#ifdef VANRIK_PNG_SSE2
        if (previous && bpp == 3)
            return hasSsse3() ? unfilterPaethRuns<3>(data, previous, n) : unfilterPaethPixels<3>(data, previous, n);
        if (previous && bpp == 4)
            return hasSsse3() ? unfilterPaethRuns<4>(data, previous, n) : unfilterPaethPixels<4>(data, previous, n);
#endif
        return unfilterPaeth(data, previous, n, bpp);
    default:
        return;
    }
}

void PngRows::ToBgra(const uchar* row, uchar* out) const noexcept
{
    const quint32 width = m_width;
    switch (m_layout) {
    case Layout::Indexed: {
        const int depth = m_bitDepth;
        if (depth == 8) {
            for (quint32 x = 0; x < width; ++x)
                put(out + x * 4, m_table[row[x]]);
            return;
        }
        // Samples packed from the most significant bit down.
        const int perByte = 8 / depth;
        const uchar mask = uchar((1 << depth) - 1);
        for (quint32 x = 0; x < width; ++x) {
            const int shift = 8 - depth * (int(x % perByte) + 1);
            put(out + x * 4, m_table[(row[x / perByte] >> shift) & mask]);
        }
        return;
    }
    case Layout::Rgb8:
        if (m_transparent) {
            const quint16* t = m_transparentColour.data();
            for (quint32 x = 0; x < width; ++x, row += 3, out += 4) {
                const bool clear = row[0] == t[0] && row[1] == t[1] && row[2] == t[2];
                put(out, bgra(row[0], row[1], row[2], clear ? 0 : 0xFF));
            }
            return;
        }
#ifdef VANRIK_PNG_SSE2
        if (hasSsse3())
            return rgbToBgraShuffled(row, out, width);
#endif
        return rgbToBgra(row, out, width);
    case Layout::Rgba8:
        return rgbaToBgra(row, out, width);
    case Layout::GreyAlpha8:
        for (quint32 x = 0; x < width; ++x, row += 2, out += 4)
            put(out, bgra(row[0], row[0], row[0], row[1]));
        return;
    case Layout::Sixteen: {
        const auto sample = [](const uchar* p) { return quint16(quint16(p[0]) << 8 | p[1]); };
        const quint16* t = m_transparentColour.data();
        for (quint32 x = 0; x < width; ++x, out += 4) {
            switch (m_colour) {
            case PngStructure::Grey: {
                const uchar g = scale16(row);
                put(out, bgra(g, g, g, m_transparent && sample(row) == t[0] ? 0 : 0xFF));
                row += 2;
                break;
            }
            case PngStructure::GreyAlpha: {
                const uchar g = scale16(row);
                put(out, bgra(g, g, g, scale16(row + 2)));
                row += 4;
                break;
            }
            case PngStructure::Rgb: {
                const bool clear =
                    m_transparent && sample(row) == t[0] && sample(row + 2) == t[1] && sample(row + 4) == t[2];
                put(out, bgra(scale16(row), scale16(row + 2), scale16(row + 4), clear ? 0 : 0xFF));
                row += 6;
                break;
            }
            default:
                put(out, bgra(scale16(row), scale16(row + 2), scale16(row + 4), scale16(row + 6)));
                row += 8;
                break;
            }
        }
        return;
    }
    }
}

} // namespace vanrik
