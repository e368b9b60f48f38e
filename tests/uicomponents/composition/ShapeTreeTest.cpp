#include "uicomponents/composition/CanvasGeometry.h"
#include "uicomponents/composition/CanvasPathBuilder.h"
#include "uicomponents/composition/CompositionEllipseGeometry.h"
#include "uicomponents/composition/CompositionPathGeometry.h"
#include "uicomponents/composition/Compositor.h"
#include "uicomponents/composition/ContainerShape.h"
#include "uicomponents/composition/ShapeVisual.h"
#include "uicomponents/composition/SpriteShape.h"
#include "uicomponents/composition/VisualPainter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vanrik;

TEST(ShapeTreeTest, TransformScalesAndTurnsAboutTheCentreThenAppliesMatrixAndOffset)
{
    const auto compositor = Compositor::Create();
    const auto shape = compositor->CreateContainerShape();
    shape->SetCenterPoint({10, 0});
    shape->SetScale({2, 1});
    shape->SetRotationAngleInDegrees(90);
    shape->SetTransformMatrix(QTransform(1, 0, 0, 1, 5, 0));
    shape->SetOffset({100, 200});
    // (11, 0): 1 right of the centre, scaled to 2, turned a quarter clockwise (y down) to (0, 2) from the centre.
    const QPointF mapped = shape->LocalTransform().map(QPointF(11, 0));
    EXPECT_NEAR(mapped.x(), 10 + 5 + 100, 1e-9);
    EXPECT_NEAR(mapped.y(), 2 + 200, 1e-9);

    const auto parent = compositor->CreateContainerShape();
    parent->SetOffset({-100, 0});
    parent->Shapes().Append(shape);
    EXPECT_NEAR((shape->LocalTransform() * parent->LocalTransform()).map(QPointF(11, 0)).x(), 15, 1e-9);
}

TEST(ShapeTreeTest, PaintsFilledPathsAndSkipsCollapsedContainers)
{
    const auto compositor = Compositor::Create();
    CanvasPathBuilder builder;
    builder.SetFilledRegionDetermination(CanvasPathBuilder::FilledRegionDetermination::Winding);
    builder.BeginFigure({0, 0});
    builder.AddLine({40, 0});
    builder.AddCubicBezier({40, 20}, {40, 20}, {40, 40});
    builder.AddLine({0, 40});
    builder.EndFigure(CanvasPathBuilder::FigureLoop::Closed);
    const auto square = compositor->CreatePathGeometry(CompositionPath(CanvasGeometry::CreatePath(builder)));
    EXPECT_EQ(square->Path().fillRule(), Qt::WindingFill);
    const auto circle = compositor->CreateEllipseGeometry();
    circle->SetRadius({10, 10});

    const auto visual = compositor->CreateShapeVisual();
    visual->SetSize({100, 100});
    const auto red = compositor->CreateSpriteShape(square);
    red->SetFillBrush(compositor->CreateColorBrush(VanrikColor(255, 0, 0, 255)));
    red->SetOffset({10, 10});
    visual->Shapes().Append(red);
    const auto hidden = compositor->CreateContainerShape();
    hidden->SetScale({0, 0});
    const auto blue = compositor->CreateSpriteShape(circle);
    blue->SetFillBrush(compositor->CreateColorBrush(VanrikColor(0, 0, 255, 255)));
    blue->SetOffset({70, 70});
    hidden->Shapes().Append(blue);
    visual->Shapes().Append(hidden);
    // Beyond the visual's size nothing is drawn.
    const auto outside = compositor->CreateSpriteShape(square);
    outside->SetFillBrush(compositor->CreateColorBrush(VanrikColor(0, 255, 0, 255)));
    outside->SetOffset({90, 10});
    visual->Shapes().Append(outside);

    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        VisualPainter::Paint(painter, *visual);
    }
    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(70, 70), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(95, 30), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(110, 30), qRgb(255, 255, 255));

    hidden->SetScale({1, 1});
    {
        QPainter painter(&image);
        VisualPainter::Paint(painter, *visual);
    }
    EXPECT_EQ(image.pixel(70, 70), qRgb(0, 0, 255));
}
