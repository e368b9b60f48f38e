#include "data/model/EnumExtensions.h"

#include <array>

namespace vanrik {

namespace {

constexpr std::array<const char*, 6> kDetectorTexts{"AM", "NAM", "RAS", "BMA", "GA", "Anlage"};
constexpr std::array<const char*, 4> kWiringTexts{"NotSpecified", "UEW1", "UEW2", "UEW3"};

template <std::size_t N>
QString textOf(const std::array<const char*, N>& texts, int value)
{
    if (value < 0 || value >= int(N))
        return QString();
    return QString::fromLatin1(texts[std::size_t(value)]);
}

template <std::size_t N>
int valueOf(const std::array<const char*, N>& texts, const NText& text)
{
    if (text)
        for (std::size_t i = 0; i < N; ++i)
            if (*text == QLatin1String(texts[i]))
                return int(i);
    return 0;
}

} // namespace

QString EnumExtensions::GetStringValue(DetectorType value)
{
    return textOf(kDetectorTexts, int(value));
}

DetectorType EnumExtensions::DetectorTypeFromString(const NText& text)
{
    return DetectorType(valueOf(kDetectorTexts, text));
}

QString EnumExtensions::GetStringValue(WiringType value)
{
    return textOf(kWiringTexts, int(value));
}

WiringType EnumExtensions::WiringTypeFromString(const NText& text)
{
    return WiringType(valueOf(kWiringTexts, text));
}

} // namespace vanrik
