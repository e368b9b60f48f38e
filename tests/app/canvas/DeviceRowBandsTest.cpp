#include "app/canvas/DeviceRowBands.h"

#include "app/converters/VanrikColorToStripedBrush.h"
#include "app/canvas/PictureDifference.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace vanrik;
using vanrik::test::largestDifference;

namespace {

struct Shape
{
    QPolygonF points;
    QPen pen;
    QBrush brush;
};

QImage painted(const QTransform& transform, const Shape& shape, bool inBands, int* draws = nullptr)
{
    QImage image(300, 260, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setTransform(transform);
    painter.setPen(shape.pen);
    painter.setBrush(shape.brush);
    const auto draw = [&] {
        if (draws)
            ++*draws;
        painter.drawPolygon(shape.points);
    };
    const qreal reach = shape.pen.style() == Qt::NoPen ? 0 : shape.pen.widthF() / 2;
    if (inBands)
        DeviceRowBands::Paint(&painter, shape.points.boundingRect().adjusted(-reach, -reach, reach, reach), draw);
    else
        draw();
    return image;
}

// A row painted twice or left out differs by far more than the unit by which the engine's clipped path rounds
// the blend of thin lines now and then.
QPen dashed()
{
    QPen pen(QColor(0, 90, 200, 200), 4.5);
    pen.setDashPattern({3, 3});
    return pen;
}

} // namespace

// Translucent fills and strokes show any row painted twice or left out: the banded picture must be the plain one.
TEST(DeviceRowBandsTest, BandsPaintTheSamePictureAsOnePaint)
{
    const QPolygonF tall({{10, 5}, {900, 5}, {900, 500}, {450, 1200}, {10, 1150}});
    const QPolygonF ell({{0, 0}, {120, 0}, {120, 40}, {40, 40}, {40, 200}, {0, 200}});
    const QColor fill(200, 30, 30, 90);
    const QPen zonePen(QColor(200, 30, 30, 160), 2.0);
    struct Case
    {
        const char* name;
        QTransform transform;
        Shape shape;
    };
    const Case cases[] = {
        {"zoomed out, thin pen", QTransform::fromScale(0.2, 0.2).translate(30, 12), {tall, zonePen, fill}},
        {"zoomed in past the image, fractional offset", QTransform(1.7, 0, 0, 1.7, -13.4, -7.6), {tall, zonePen, fill}},
        {"concave, dashed wide pen", QTransform(1.1, 0, 0, 1.1, 20.5, 3.25), {ell, dashed(), fill}},
        {"striped brush", QTransform::fromScale(0.9, 0.9), {ell, zonePen, VanrikColorToStripedBrush::Brush({200, 30, 30, 255})}},
        {"unequal scales, no pen", QTransform(0.31, 0, 0, 0.47, 5, 9), {tall, Qt::NoPen, fill}},
        {"rotated", QTransform().translate(150, 20).rotate(30).scale(0.2, 0.2), {tall, zonePen, fill}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage plain = painted(c.transform, c.shape, false);
        ASSERT_NE(plain, QImage(plain.size(), plain.format()));
        EXPECT_LE(largestDifference(painted(c.transform, c.shape, true), plain), 2);
    }
}

TEST(DeviceRowBandsTest, TallShapesArePaintedInBandsOfFewRows)
{
    const Shape shape{QPolygonF(QRectF(0, 0, 100, 200)), Qt::NoPen, QColor(0, 0, 0, 100)};
    int draws = 0;
    painted(QTransform(), shape, true, &draws);
    const auto bands = [](int rows) { return (rows + DeviceRowBands::kRows - 1) / DeviceRowBands::kRows; };
    // Rows 0 to 200: the shape and a row of margin below it.
    EXPECT_EQ(draws, bands(201));
    draws = 0;
    painted(QTransform().translate(0, 200), shape, true, &draws);
    EXPECT_EQ(draws, bands(260 - 199)) << "only the rows inside the image";
    draws = 0;
    painted(QTransform().translate(0, 400), shape, true, &draws);
    EXPECT_EQ(draws, 0) << "nothing of it in the image";

    // A recorded picture keeps each shape once.
    QPicture picture;
    QPainter recorder(&picture);
    draws = 0;
    DeviceRowBands::Paint(&recorder, QRectF(0, 0, 100, 200), [&] { ++draws; });
    EXPECT_EQ(draws, 1);
}
