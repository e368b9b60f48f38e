#pragma once

#include <QVector2D>
#include <optional>

namespace vanrik {

// A 3x2 affine matrix of single-precision floats, row-vector convention: a point (x, y) maps to
// (x M11 + y M21 + M31, x M12 + y M22 + M32). All arithmetic is done in float, step by step.
struct Matrix3x2
{
    float M11 = 1.0f;
    float M12 = 0.0f;
    float M21 = 0.0f;
    float M22 = 1.0f;
    float M31 = 0.0f;
    float M32 = 0.0f;

    static constexpr Matrix3x2 Identity() noexcept { return {}; }
    static constexpr Matrix3x2 CreateScale(float x, float y) noexcept { return {x, 0.0f, 0.0f, y, 0.0f, 0.0f}; }

    float GetDeterminant() const noexcept
    {
        const float a = M11 * M22;
        const float b = M21 * M12;
        return a - b;
    }

    // None when the determinant's absolute value is below the smallest positive float.
    std::optional<Matrix3x2> Invert() const noexcept;

    QVector2D Transform(const QVector2D& p) const noexcept
    {
        const float x = p.x() * M11 + p.y() * M21 + M31;
        const float y = p.x() * M12 + p.y() * M22 + M32;
        return {x, y};
    }

    friend bool operator==(const Matrix3x2&, const Matrix3x2&) = default;
};

} // namespace vanrik
