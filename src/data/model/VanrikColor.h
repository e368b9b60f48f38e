#pragma once

#include "opendocument/Color.h"
#include "utility/NText.h"

#include <QList>
#include <QRgb>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace vanrik {

struct ColorSchema;

// The one colour value of the system: four bytes, alpha first in memory, opaque at A = 255.
struct VanrikColor
{
    std::uint8_t A = 0;
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;

    constexpr VanrikColor() noexcept = default;
    constexpr VanrikColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) noexcept
        : A(a), R(r), G(g), B(b) {}
    // Components in 0..1, each multiplied by 255 and truncated toward zero.
    static VanrikColor FromFloats(float r, float g, float b, float a = 1.0f) noexcept;

    // "#RRGGBBAA", always nine characters.
    QString ToString() const;
    // Reads "#RRGGBBAA" or "#RRGGBB" (the latter with the given alpha). The patterns are searched, not
    // anchored: "#1A2B3Czz" is read as the six-digit colour.
    static VanrikColor FromString(const NText& text, std::uint8_t alpha);

    QRgb ToQRgb() const noexcept { return qRgba(R, G, B, A); }
    // The spreadsheet colour: red, green and blue; spreadsheets have no alpha, so it is dropped.
    opendocument::Color ToOpenDocumentCreatorColor() const noexcept { return opendocument::Color(R, G, B); }

    static void RGBToHSL(std::uint8_t r, std::uint8_t g, std::uint8_t b, double& h, double& s, double& l) noexcept;
    static VanrikColor HSLToRGB(double h, double s, double l) noexcept;
    static double HueToRGB(double p, double q, double t) noexcept;

    VanrikColor GenerateColor(double ds, double dl) const noexcept;
    QList<VanrikColor> GenerateColorFamily(int count) const;
    ColorSchema GenerateColorFamily() const;
    VanrikColor IdealTextColor() const noexcept;
    VanrikColor GrayscaleFilter() const noexcept;
    static bool IsColorCloseToBlackOrWhite(const VanrikColor& color) noexcept;
    // Lays the colour over the background by its alpha, in single precision step by step.
    static VanrikColor ConvertToOpaqueVanrikColor(const VanrikColor& color, const VanrikColor& background) noexcept;

    friend constexpr bool operator==(const VanrikColor& a, const VanrikColor& b) noexcept
    {
        return a.A == b.A && a.R == b.R && a.G == b.G && a.B == b.B;
    }
    friend constexpr bool operator!=(const VanrikColor& a, const VanrikColor& b) noexcept { return !(a == b); }
};

std::size_t qHash(const VanrikColor& c, std::size_t seed = 0) noexcept;

} // namespace vanrik

template <>
struct std::hash<vanrik::VanrikColor>
{
    std::size_t operator()(const vanrik::VanrikColor& c) const noexcept { return vanrik::qHash(c); }
};
