#include "data/model/Matrix3x2.h"

#include <cmath>
#include <limits>

namespace vanrik {

std::optional<Matrix3x2> Matrix3x2::Invert() const noexcept
{
    const float det = GetDeterminant();
    if (!(std::fabs(det) >= std::numeric_limits<float>::denorm_min()))
        return std::nullopt;
    const float inv = 1.0f / det;
    Matrix3x2 r;
    r.M11 = M22 * inv;
    r.M12 = -M12 * inv;
    r.M21 = -M21 * inv;
    r.M22 = M11 * inv;
    r.M31 = (M21 * M32 - M31 * M22) * inv;
    r.M32 = (M31 * M12 - M11 * M32) * inv;
    return r;
}

} // namespace vanrik
