#include "data/model/VanrikColor.h"

#include "data/model/ColorSchema.h"
#include "utility/Errors.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>

namespace vanrik {

namespace {

int hexDigit(QChar c) noexcept
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Reads "#" and `count` hex bytes at `at`; false when they are not there. Hand-written because a project
// reads a colour per element when it opens.
bool readHexBytes(const QString& text, qsizetype at, int count, std::uint8_t* out) noexcept
{
    if (at + 1 + 2 * count > text.size() || text[at] != u'#')
        return false;
    for (int i = 0; i < count; ++i) {
        const int high = hexDigit(text[at + 1 + 2 * i]);
        const int low = hexDigit(text[at + 2 + 2 * i]);
        if (high < 0 || low < 0)
            return false;
        out[i] = std::uint8_t(high * 16 + low);
    }
    return true;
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
    // "#RRGGBBAA" fills a nine-character text; "#RRGGBB" may stand anywhere in it.
    std::uint8_t b[4];
    if (readHexBytes(*text, 0, 4, b))
        return VanrikColor(b[0], b[1], b[2], b[3]);
    for (qsizetype at = 0; at + 7 <= text->size(); ++at) {
        if (readHexBytes(*text, at, 3, b))
            return VanrikColor(b[0], b[1], b[2], alpha);
    }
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
