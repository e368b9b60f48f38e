#include "data/model/VanrikColor.h"

#include "data/model/ColorSchema.h"
#include "utility/Errors.h"

#include <QHashFunctions>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace vanrik {

namespace {

const QRegularExpression& colorParsingRegex()
{
    static const QRegularExpression re(
        QStringLiteral("#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})"));
    return re;
}

const QRegularExpression& colorParsingWithoutAlphaRegex()
{
    static const QRegularExpression re(QStringLiteral("#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})"));
    return re;
}

std::uint8_t hexByte(const QRegularExpressionMatch& m, int group)
{
    return static_cast<std::uint8_t>(m.capturedView(group).toUInt(nullptr, 16));
}

// A channel value in 0..255 truncated toward zero; values outside (only reachable with a hue far outside
// 0..360) are clamped instead of wrapping.
std::uint8_t toByte(double v) noexcept
{
    if (!(v > 0.0))
        return 0;
    if (v >= 255.0)
        return 255;
    return static_cast<std::uint8_t>(v);
}

} // namespace

VanrikColor VanrikColor::FromFloats(float r, float g, float b, float a) noexcept
{
    auto channel = [](float v) { return toByte(static_cast<double>(v * 255.0f)); };
    return VanrikColor(channel(r), channel(g), channel(b), channel(a));
}

QString VanrikColor::ToString() const
{
    return QStringLiteral("#%1%2%3%4")
        .arg(R, 2, 16, QLatin1Char('0'))
        .arg(G, 2, 16, QLatin1Char('0'))
        .arg(B, 2, 16, QLatin1Char('0'))
        .arg(A, 2, 16, QLatin1Char('0'))
        .toUpper();
}

VanrikColor VanrikColor::FromString(const NText& text, std::uint8_t alpha)
{
    if (!text)
        throw ArgumentNullError(QStringLiteral("p"));
    if (text->size() != 9 && text->size() != 7)
        throw ArgumentError(QStringLiteral("Not a color String."));
    const auto full = colorParsingRegex().match(*text);
    if (full.hasMatch())
        return VanrikColor(hexByte(full, 1), hexByte(full, 2), hexByte(full, 3), hexByte(full, 4));
    const auto noAlpha = colorParsingWithoutAlphaRegex().match(*text);
    if (noAlpha.hasMatch())
        return VanrikColor(hexByte(noAlpha, 1), hexByte(noAlpha, 2), hexByte(noAlpha, 3), alpha);
    throw ArgumentError(QStringLiteral("not a color string (Parameter 'p')"));
}

void VanrikColor::RGBToHSL(std::uint8_t r, std::uint8_t g, std::uint8_t b, double& h, double& s, double& l) noexcept
{
    const double rd = r / 255.0;
    const double gd = g / 255.0;
    const double bd = b / 255.0;
    const double max = std::max({rd, gd, bd});
    const double min = std::min({rd, gd, bd});
    l = (max + min) / 2.0;
    if (max == min) {
        h = 0.0;
        s = 0.0;
        return;
    }
    const double d = max - min;
    s = l < 0.5 ? d / (max + min) : d / (2.0 - max - min);
    if (max == rd)
        h = std::fmod((gd - bd) / d * 60.0 + 360.0, 360.0);
    else if (max == gd)
        h = (bd - rd) / d * 60.0 + 120.0;
    else
        h = (rd - gd) / d * 60.0 + 240.0;
}

double VanrikColor::HueToRGB(double p, double q, double t) noexcept
{
    if (t < 0.0)
        t += 1.0;
    if (t > 1.0)
        t -= 1.0;
    if (6.0 * t < 1.0)
        return p + (q - p) * 6.0 * t;
    if (2.0 * t < 1.0)
        return q;
    if (3.0 * t < 2.0)
        return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

VanrikColor VanrikColor::HSLToRGB(double h, double s, double l) noexcept
{
    s = std::clamp(s, 0.0, 1.0);
    l = std::clamp(l, 0.0, 1.0);
    if (s == 0.0) {
        const auto v = toByte(l * 255.0);
        return VanrikColor(v, v, v, 255);
    }
    const double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double p = 2.0 * l - q;
    const double hk = h / 360.0;
    return VanrikColor(toByte(HueToRGB(p, q, hk + 1.0 / 3.0) * 255.0), toByte(HueToRGB(p, q, hk) * 255.0),
                       toByte(HueToRGB(p, q, hk - 1.0 / 3.0) * 255.0), 255);
}

VanrikColor VanrikColor::GenerateColor(double ds, double dl) const noexcept
{
    double h, s, l;
    RGBToHSL(R, G, B, h, s, l);
    if (s + ds < 0.0) {
        if (s + ds / 2.0 > 0.0)
            ds = ds / 2.0;
        else
            dl = 0.5;
    }
    if (l + 0.3 > 0.95) {
        if (ds != 0.0) {
            dl = -dl;
        } else {
            ds = -0.35;
            dl = -0.15;
        }
    }
    return HSLToRGB(h, s + ds, l + dl);
}

QList<VanrikColor> VanrikColor::GenerateColorFamily(int count) const
{
    double h, s, l;
    RGBToHSL(R, G, B, h, s, l);
    QList<VanrikColor> family;
    family.reserve(std::max(count, 0));
    for (int i = 0; i < count; ++i)
        family.append(HSLToRGB(h, std::min(1.0, s + (1.0 - s) / count * i), std::min(1.0, l + (1.0 - l) / count * i)));
    return family;
}

ColorSchema VanrikColor::GenerateColorFamily() const
{
    const auto family = GenerateColorFamily(3);
    const bool fixedColor = *this == VanrikColor(255, 221, 0, 255);
    const bool anyExtreme = std::any_of(family.begin(), family.end(), IsColorCloseToBlackOrWhite);
    if (!fixedColor && !anyExtreme)
        return ColorSchema{family[0], family[1], family[2]};
    return ColorSchema{*this, GenerateColor(0.0, 0.3), GenerateColor(-0.65, 0.267)};
}

VanrikColor VanrikColor::IdealTextColor() const noexcept
{
    // Rounded half to even.
    const double y = std::nearbyint(0.299 * R + 0.587 * G + 0.114 * B);
    if (255.0 - y > 104.0)
        return VanrikColor(255, 255, 255, 255);
    return VanrikColor(0, 0, 0, 255);
}

VanrikColor VanrikColor::GrayscaleFilter() const noexcept
{
    const auto v = toByte(0.3 * R + 0.59 * G + 0.11 * B);
    return VanrikColor(v, v, v, 255);
}

bool VanrikColor::IsColorCloseToBlackOrWhite(const VanrikColor& c) noexcept
{
    return (c.R >= 225 && c.G >= 225 && c.B >= 225) || (c.R <= 30 && c.G <= 30 && c.B <= 30);
}

VanrikColor VanrikColor::ConvertToOpaqueVanrikColor(const VanrikColor& color, const VanrikColor& background) noexcept
{
    const float a = static_cast<float>(color.A) / 255.0f;
    const float rest = 1.0f - a;
    auto channel = [&](std::uint8_t fg, std::uint8_t bg) {
        const float front = static_cast<float>(fg) * a;
        const float back = static_cast<float>(bg) * rest;
        const float sum = front + back;
        return static_cast<std::uint8_t>(sum);
    };
    return VanrikColor(channel(color.R, background.R), channel(color.G, background.G), channel(color.B, background.B),
                       255);
}

std::size_t qHash(const VanrikColor& c, std::size_t seed) noexcept
{
    return ::qHashMulti(seed, c.A, c.R, c.G, c.B);
}

} // namespace vanrik
