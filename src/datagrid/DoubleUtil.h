#pragma once

#include <algorithm>
#include <limits>

namespace vanrik {

// Layout sizes compared with a tolerance: absolute near zero, relative for large values.
class DoubleUtil
{
public:
    DoubleUtil() = delete;

    // One unit in the last place above 2^-53.
    static constexpr double kEpsilon = 1.1102230246251568E-16;
    // The size of a layout slot that does not limit its content.
    static constexpr double kInfinity = std::numeric_limits<double>::infinity();

    static bool AreClose(double a, double b);
    static bool LessThan(double a, double b) { return a < b && !AreClose(a, b); }
    static bool GreaterThan(double a, double b) { return a > b && !AreClose(a, b); }
    static bool LessThanOrClose(double a, double b) { return a < b || AreClose(a, b); }
    static bool GreaterThanOrClose(double a, double b) { return a > b || AreClose(a, b); }
    static bool IsZero(double value);
    // Clamps to [minimum, maximum]; where they cross, the minimum wins.
    static double ClampMinWins(double value, double minimum, double maximum)
    {
        return std::max(minimum, std::min(value, maximum));
    }
};

} // namespace vanrik
