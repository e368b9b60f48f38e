#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

namespace vanrik::opendocument {

// An opaque colour of the file, or "transparent"; it has no alpha.
class Color
{
public:
    constexpr Color() noexcept = default;
    constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue) noexcept
        : m_red(red), m_green(green), m_blue(blue) {}
    static constexpr Color TransparentColor() noexcept
    {
        Color c;
        c.m_transparent = true;
        return c;
    }

    std::uint8_t Red() const noexcept { return m_red; }
    std::uint8_t Green() const noexcept { return m_green; }
    std::uint8_t Blue() const noexcept { return m_blue; }
    bool Transparent() const noexcept { return m_transparent; }

    // "#RRGGBB" in upper-case digits, or "transparent".
    QString ToString() const;

    friend constexpr bool operator==(const Color& a, const Color& b) noexcept
    {
        return a.m_red == b.m_red && a.m_green == b.m_green && a.m_blue == b.m_blue
            && a.m_transparent == b.m_transparent;
    }
    friend constexpr bool operator!=(const Color& a, const Color& b) noexcept { return !(a == b); }
    std::size_t Hash() const noexcept
    {
        return (std::size_t(m_red) << 16 | std::size_t(m_green) << 8 | m_blue) * 2 + (m_transparent ? 1 : 0);
    }

private:
    std::uint8_t m_red = 0;
    std::uint8_t m_green = 0;
    std::uint8_t m_blue = 0;
    bool m_transparent = false;
};

} // namespace vanrik::opendocument
