#include "utility/ConvexHull.h"
#include "utility/Errors.h"
#include "utility/PointCalculations.h"
#include "utility/TLine.h"
#include "utility/Vector2Extensions.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace vanrik;

namespace {
using V = QVector2D;
using Points = QList<QVector2D>;

// Exact comparison: QVector2D's own == is fuzzy.
::testing::AssertionResult same(const Points& actual, const Points& expected)
{
    bool ok = actual.size() == expected.size();
    for (qsizetype i = 0; ok && i < actual.size(); ++i)
        ok = actual[i].x() == expected[i].x() && actual[i].y() == expected[i].y();
    if (ok)
        return ::testing::AssertionSuccess();
    QStringList parts;
    for (const auto& p : actual)
        parts << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
    return ::testing::AssertionFailure() << "got " << parts.join(u' ').toStdString();
}
} // namespace

TEST(ConvexHull, Cases)
{
    struct Case { const char* name; Points input; Points expected; };
    const Case cases[] = {
        {"unit square", {V(0, 0), V(1, 0), V(1, 1), V(0, 1)}, {V(0, 0), V(0, 1), V(1, 1), V(1, 0)}},
        {"square with centre", {V(2, 2), V(0, 0), V(1, 1), V(2, 0), V(0, 2)}, {V(0, 0), V(0, 2), V(2, 2), V(2, 0)}},
        {"collinear", {V(0, 0), V(2, 2), V(1, 1)}, {V(0, 0), V(2, 2)}},
        {"duplicates and edge point", {V(0, 0), V(0, 0), V(4, 0), V(2, 0), V(2, 3)}, {V(0, 0), V(2, 3), V(4, 0)}},
        {"two points", {V(3, 1), V(1, 1)}, {V(1, 1), V(3, 1)}},
        {"single point", {V(5, 5)}, {}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(same(ConvexHull::ComputeConvexHull(c.input), c.expected)) << c.name;
    EXPECT_THROW(ConvexHull::ComputeConvexHull(Points()), ArgumentOutOfRangeError);
}

TEST(ConvexHull, SortInPlaceReordersTheInput)
{
    Points input{V(1, 1), V(0, 0), V(1, 0)};
    Points copy = input;
    ConvexHull::ComputeConvexHull(copy, false);
    EXPECT_TRUE(same(copy, input));
    ConvexHull::ComputeConvexHull(input, true);
    EXPECT_TRUE(same(input, {V(0, 0), V(1, 0), V(1, 1)}));
}

TEST(PointCalculations, AreaAndCenter)
{
    const Points open{V(1, 1), V(3, 1), V(3, 3), V(1, 3)};
    EXPECT_EQ(PointCalculations::SignedArea(open), 5.0f); // the closing pair is missing
    EXPECT_EQ(PointCalculations::SignedArea(open + Points{V(1, 1)}), 4.0f);

    const Points square{V(0, 0), V(2, 0), V(2, 2), V(0, 2)};
    for (const Points& p : {square, square + Points{V(0, 0)}}) {
        const QVector2D c = PointCalculations::Center(p);
        EXPECT_EQ(c.x(), 1.0f);
        EXPECT_EQ(c.y(), 1.0f);
    }
    EXPECT_THROW(PointCalculations::Center({}), ArgumentOutOfRangeError);
    EXPECT_FALSE(std::isfinite(PointCalculations::Center({V(1, 1), V(2, 2)}).x()));
}

TEST(PointCalculations, LineIntersection)
{
    const QVector2D p = PointCalculations::Intersection(V(0, 0), V(1, 0), V(1, -1), V(0, 1));
    EXPECT_EQ(p.x(), 1.0f);
    EXPECT_EQ(p.y(), 0.0f);
    EXPECT_FALSE(std::isfinite(PointCalculations::Intersection(V(0, 0), V(1, 0), V(0, 1), V(2, 0)).x()));
}

TEST(TLine, SegmentIntersection)
{
    struct Case { const char* name; TLine a; TLine b; bool hit; QVector2D at; };
    const Case cases[] = {
        {"crossing", {V(0, 0), V(2, 2)}, {V(0, 2), V(2, 0)}, true, V(1, 1)},
        {"touching end points", {V(0, 0), V(1, 1)}, {V(1, 1), V(2, 0)}, true, V(1, 1)},
        {"parallel", {V(0, 0), V(1, 0)}, {V(0, 1), V(1, 1)}, false, V(0, 0)},
        {"collinear overlapping", {V(0, 0), V(2, 0)}, {V(1, 0), V(3, 0)}, false, V(0, 0)},
        {"apart", {V(0, 0), V(1, 1)}, {V(3, 0), V(2, 1)}, false, V(0, 0)},
    };
    for (const auto& c : cases) {
        const auto [hit, at] = c.a.Intersects(c.b);
        EXPECT_EQ(hit, c.hit) << c.name;
        EXPECT_EQ(at.x(), c.at.x()) << c.name;
        EXPECT_EQ(at.y(), c.at.y()) << c.name;
    }
}

TEST(Vector2Extensions, AddNestsToTheRight)
{
    EXPECT_EQ(Vector2Extensions::Add(V(1, 2), {}), V(1, 2));
    const QVector2D sum = Vector2Extensions::Add(V(1, 1), {V(2, 2), V(3, 3), V(4, 4)});
    EXPECT_EQ(sum.x(), 10.0f);
    // Right nesting: 1 + (1e8 + -1e8) keeps the 1, which a left fold ((1 + 1e8) - 1e8) would lose.
    const QVector2D rounding = Vector2Extensions::Add(V(1, 0), {V(1e8f, 0), V(-1e8f, 0)});
    EXPECT_EQ(rounding.x(), 1.0f);
}
