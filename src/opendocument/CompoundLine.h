#pragma once

#include "opendocument/Color.h"
#include "opendocument/Measurement.h"
#include "opendocument/OpenDocumentEnums.h"

#include <QString>

namespace vanrik::opendocument {

// A border: width, line style and colour, written "0.5pt solid #000000".
class CompoundLine
{
public:
    CompoundLine(Measurement width, LineStyle style, opendocument::Color color) noexcept
        : m_width(width), m_style(style), m_color(color) {}

    const Measurement& Width() const noexcept { return m_width; }
    LineStyle Style() const noexcept { return m_style; }
    const opendocument::Color& Color() const noexcept { return m_color; }

    QString ToString() const;

    friend bool operator==(const CompoundLine& a, const CompoundLine& b) noexcept
    {
        return a.m_width == b.m_width && a.m_style == b.m_style && a.m_color == b.m_color;
    }
    friend bool operator!=(const CompoundLine& a, const CompoundLine& b) noexcept { return !(a == b); }
    std::size_t Hash() const noexcept { return (m_width.Hash() * 31 + std::size_t(m_style)) * 31 + m_color.Hash(); }

private:
    Measurement m_width;
    LineStyle m_style;
    opendocument::Color m_color;
};

} // namespace vanrik::opendocument
