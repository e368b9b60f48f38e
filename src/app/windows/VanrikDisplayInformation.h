#pragma once

namespace vanrik {

// The primary display: size in effective pixels (96 per inch), raw DPI and scale.
struct VanrikDisplayInformation
{
    double Width = 0;
    double Height = 0;
    float Dpi = 0;
    int PercentageDisplayScale = 0;
    double RawPixelsPerViewPixel = 0;

    bool operator==(const VanrikDisplayInformation&) const = default;
};

} // namespace vanrik
