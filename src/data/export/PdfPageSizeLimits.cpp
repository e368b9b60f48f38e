#include "data/export/PdfPageSizeLimits.h"

namespace vanrik {

bool PdfPageSizeLimits::IsLargePage(double width, double height)
{
    return width > 190 || height > 190;
}

} // namespace vanrik
