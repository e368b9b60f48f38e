#pragma once

#include "data/model/PngStructure.h"

#include <QtGlobal>

#include <array>

namespace vanrik {

// The rows of an inflated PNG image, unfiltered in place and converted to 32-bit BGRA (QImage::Format_ARGB32) with
// the pixels libpng gives for the plan decoder's transformations: palette and grey expanded, the transparent colour
// to alpha 0, 16-bit samples scaled to 8 bits by libpng's rounding, grey to red, green and blue.
class PngRows
{
public:
    explicit PngRows(const PngStructure& png);

    // Whether every row of the inflated image starts with a known filter type (0 to 4).
    bool FiltersValid(const uchar* inflated) const noexcept;

    // Unfilters one row in place: `row` points at its filter byte, `previous` at the previous row's unfiltered
    // bytes (after its filter byte) or is null for the first row. The rows must be followed by 16 bytes that may be
    // read.
    void Unfilter(uchar* row, const uchar* previous) const noexcept;

    // One unfiltered row (after its filter byte) as Width BGRA pixels into `out`.
    void ToBgra(const uchar* row, uchar* out) const noexcept;

    qsizetype RowBytes() const noexcept { return m_rowBytes; }

private:
    enum class Layout { Indexed, Rgb8, Rgba8, GreyAlpha8, Sixteen };

    quint32 m_width;
    quint32 m_height;
    int m_bitDepth;
    int m_colour;
    int m_filterBytes; // bytes per complete pixel for the filters, at least 1
    qsizetype m_rowBytes;
    Layout m_layout;
    bool m_transparent;
    std::array<quint16, 3> m_transparentColour;
    // BGRA of every sample value of an indexed or low-depth grey row (and 8-bit grey).
    std::array<quint32, 256> m_table {};
};

} // namespace vanrik
