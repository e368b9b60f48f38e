#pragma once

namespace vanrik {

class PdfPageSizeLimits
{
public:
    // Inches: wider or higher than 190 (strictly).
    static bool IsLargePage(double width, double height);
};

} // namespace vanrik
