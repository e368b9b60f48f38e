#include "datagrid/DoubleUtil.h"

#include <cmath>

namespace vanrik {

bool DoubleUtil::AreClose(double a, double b)
{
    if (a == b)
        return true;
    const double eps = (std::fabs(a) + std::fabs(b) + 10.0) * kEpsilon;
    const double delta = a - b;
    return -eps < delta && eps > delta;
}

bool DoubleUtil::IsZero(double value)
{
    return std::fabs(value) < 10.0 * kEpsilon;
}

} // namespace vanrik
