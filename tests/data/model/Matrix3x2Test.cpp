#include "data/model/Matrix3x2.h"

#include <gtest/gtest.h>

using namespace vanrik;

TEST(Matrix3x2, InverseUndoesTheTransformAndSingularHasNone)
{
    const Matrix3x2 m {2.0f, 0.0f, 0.0f, 4.0f, 10.0f, -6.0f};
    const auto inverse = m.Invert();
    ASSERT_TRUE(inverse);
    const QVector2D p = m.Transform(QVector2D(3.0f, 5.0f));
    EXPECT_EQ(p, QVector2D(16.0f, 14.0f));
    EXPECT_EQ(inverse->Transform(p), QVector2D(3.0f, 5.0f));

    EXPECT_FALSE(Matrix3x2::CreateScale(0.0f, 1.0f).Invert());
    EXPECT_FALSE(Matrix3x2::CreateScale(1e-30f, 1e-30f).Invert()); // determinant underflows to 0
    EXPECT_TRUE(Matrix3x2::CreateScale(1e-20f, 1e-20f).Invert());  // 1e-40 is a denormal, still invertible
}
