#include "app/controls/WidgetEvidence.h"
#include "app/canvas/CanvasFixture.h"
#include "app/canvas/PictureDifference.h"

#include "app/canvas/PlanElementControl.h"
#include "app/canvas/PlanElementRenderer.h"
#include "app/canvas/ZonePolygonItem.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"

#include <QPainter>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The frame the view paints from its picture, and the frame a plain view paints of the same scene.
std::pair<QImage, QImage> pictureAndFreshFrame(CanvasFixture& f)
{
    QImage fromPicture = frameOf(f.viewport());
    f.canvas->View()->SetBackingPictureEnabled(false);
    QImage fresh = frameOf(f.viewport());
    f.canvas->View()->SetBackingPictureEnabled(true);
    // The next frame starts a new picture; the step under test must shift one.
    frameOf(f.viewport());
    return {fromPicture, fresh};
}

// Delivers the scene's queued update work (what changed) without letting the window paint.
void deliverSceneChanges(CanvasFixture& f)
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(f.canvas->View()->scene(), QEvent::MetaCall);
}

// Six labelled zones and symbols up to and beyond every edge, so that an edge drawn from a stale picture shows.
std::vector<std::shared_ptr<Zone>> fillTheView(CanvasFixture& f)
{
    f.svc<IDrawingCanvasSettings>()->SetDisplayZoneLabel(true);
    auto zones = f.svc<CreateZoneService>();
    std::vector<std::shared_ptr<Zone>> created;
    for (int i = 0; i < 6; ++i) {
        auto zone = runSync(zones->CreateZone(QVector2D(40 + float(i % 3) * 250, 60 + float(i / 3) * 260), f.floor()));
        zone->GetFirstZoneArea(f.floor().get())->UpdatePoints({{0, 0}, {200, 0}, {200, 150}, {90, 220}, {0, 200}});
        created.push_back(zone);
    }
    size_t sensors = 0;
    for (int y = -100; y < 1000; y += 70)
        for (int x = -100; x < 1300; x += 110, ++sensors)
            f.placeSensor(QPointF(x, y));
    EXPECT_TRUE(waitUntil([&] { return f.canvas->ElementRenderer()->Controls().size() == sensors; }));
    f.zones()->RepaintZones();
    settle();
    EXPECT_EQ(f.zones()->Polygons().size(), 6u);
    return created;
}

void wheel(CanvasFixture& f, const QPointF& at, int delta)
{
    QWheelEvent event(at, f.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.viewport(), &event);
}

} // namespace

TEST(DrawingCanvasViewTest, ShiftImageMovesPixelsByWholePixels)
{
    QImage source(7, 5, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x * 30, y * 40, 7));
    for (const QPoint by : {QPoint(2, 0), QPoint(-3, 0), QPoint(0, 1), QPoint(0, -4), QPoint(3, -2), QPoint(-1, 2),
                            QPoint(7, 0), QPoint(0, 0)}) {
        QImage image = source.copy();
        DrawingCanvasView::ShiftImage(image, by);
        const QRect kept = source.rect() & source.rect().translated(by);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                const QPoint at(x, y);
                // What is uncovered keeps its old pixel; the caller draws it afresh.
                const QRgb expected = kept.contains(at) ? source.pixel(at - by) : source.pixel(at);
                ASSERT_EQ(image.pixel(at), expected) << "shift " << by.x() << "," << by.y() << " at " << x << "," << y;
            }
    }
}

TEST(DrawingCanvasViewTest, EveryStepPaintsWhatAFreshFramePaints)
{
    CanvasFixture f;
    const auto created = fillTheView(f);
    frameOf(f.viewport());

    struct Step
    {
        const char* what;
        QVector2D pan;
        float scale;
        bool changeAZone;
    };
    const Step steps[] = {
        {"pan right", {40, 0}, 1.0f, false},
        {"pan up and left", {-25, -60}, 1.0f, false},
        {"pan with a zone changed meanwhile", {15, 35}, 1.0f, true},
        {"pan by most of the view", {-700, 0}, 1.0f, false},
        {"half a pixel", {0.5f, 0}, 1.0f, false},
        {"zoom", {0, 0}, 1.25f, false},
        {"pan after zoom", {-30, 12}, 1.25f, true},
    };
    int changes = 0;
    for (const Step& step : steps) {
        if (step.changeAZone) {
            // As a corner drag and an element drag change them: the old place must go, the new one show.
            const float grow = float(++changes) * 30;
            f.zones()->Polygons().at(created[1]->GetFirstZoneArea(f.floor().get()).get())
                ->setPolygon(QPolygonF({{0, 0}, {200 + grow, 0}, {200 + grow, 150}, {90, 220 + grow}, {0, 200}}));
            auto* control = f.canvas->ElementRenderer()->Controls().front();
            control->setPos(control->pos() + QPointF(17, 9));
        }
        f.model->SetScaleFactor(step.scale);
        f.model->SetDisplayOffset(f.model->DisplayOffset() + step.pan);
        deliverSceneChanges(f);
        const auto [fromPicture, fresh] = pictureAndFreshFrame(f);
        // Clipping a stroke to an edge strip may round its coverage one unit apart; a stale area differs by far more.
        EXPECT_LE(largestDifference(fromPicture, fresh), 2) << step.what;
    }
}

TEST(DrawingCanvasViewTest, AWheelStepShowsTheScaledPictureAtOnceAndTheSharpOneWhenTheWheelRests)
{
    CanvasFixture f;
    fillTheView(f);
    const QPointF pointer(300, 220);
    for (const int delta : {120, -120}) {
        const QImage before = frameOf(f.viewport());
        const QTransform was = f.canvas->View()->viewportTransform();
        wheel(f, pointer, delta);
        const QTransform now = f.canvas->View()->viewportTransform();
        ASSERT_NE(now.m11(), was.m11());
        const QImage step = frameOf(f.viewport());
        EXPECT_TRUE(f.canvas->View()->HasRoughAreas());

        // The step's frame: the earlier frame scaled about the pointer...
        QImage scaled(before.size(), before.format());
        scaled.fill(Qt::black);
        {
            QPainter painter(&scaled);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setTransform(was.inverted() * now);
            painter.drawImage(QPointF(0, 0), before);
        }
        const QRect inner = (was.inverted() * now).mapRect(QRectF(before.rect())).toRect().adjusted(2, 2, -2, -2)
                            & before.rect();
        EXPECT_LE(largestDifference(step.copy(inner), scaled.copy(inner)), 2) << delta;
        // ...and what that copy does not cover, drawn from the scene: a step out shows no empty border.
        f.canvas->View()->SetBackingPictureEnabled(false);
        const QImage fresh = frameOf(f.viewport());
        f.canvas->View()->SetBackingPictureEnabled(true);
        if (delta < 0) {
            const QRect all = before.rect();
            const QRect edges[] = {QRect(0, 0, inner.left() - 2, all.height()), QRect(0, 0, all.width(), inner.top() - 2),
                                   QRect(inner.right() + 3, 0, all.width(), all.height()),
                                   QRect(0, inner.bottom() + 3, all.width(), all.height())};
            for (const QRect& edge : edges) {
                ASSERT_FALSE((edge & all).isEmpty());
                EXPECT_LE(largestDifference(step.copy(edge & all), fresh.copy(edge & all)), 2);
            }
        }

        // Resting, the view draws the whole picture sharp again.
        frameOf(f.viewport());
        wheel(f, pointer, delta);
        frameOf(f.viewport());
        EXPECT_TRUE(f.canvas->View()->HasRoughAreas());
        EXPECT_TRUE(waitUntil([&] { return !f.canvas->View()->HasRoughAreas(); }, 2000)) << delta;
    }
}

TEST(DrawingCanvasViewTest, AFractionalStepDuringAPanShowsThePictureAtTheNearestWholePixelUntilThePanRests)
{
    CanvasFixture f;
    fillTheView(f);
    frameOf(f.viewport());
    const QVector2D start = f.model->DisplayOffset();
    // A whole step starts the pan; fractional steps follow, their fractions adding up.
    f.model->SetDisplayOffset(start + QVector2D(30, 0));
    frameOf(f.viewport());
    QImage step;
    for (const QVector2D by : {QVector2D(10.4f, 0), QVector2D(10.4f, -5.3f)}) {
        f.model->SetDisplayOffset(f.model->DisplayOffset() + by);
        deliverSceneChanges(f);
        step = frameOf(f.viewport());
        EXPECT_TRUE(f.canvas->View()->HasRoughAreas());
    }
    // What a plain view shows at the offset rounded to whole pixels: no fraction is lost or counted twice.
    const QVector2D exact = f.model->DisplayOffset();
    f.canvas->View()->SetBackingPictureEnabled(false);
    f.model->SetDisplayOffset(QVector2D(std::round(exact.x()), std::round(exact.y())));
    const QImage rounded = frameOf(f.viewport());
    f.model->SetDisplayOffset(exact);
    const QImage fresh = frameOf(f.viewport());
    f.canvas->View()->SetBackingPictureEnabled(true);
    EXPECT_LE(largestDifference(step, rounded), 2);

    // Resting, the view draws the picture at the exact offset.
    f.model->SetDisplayOffset(start);
    frameOf(f.viewport());
    f.model->SetDisplayOffset(start + QVector2D(30, 0));
    frameOf(f.viewport());
    f.model->SetDisplayOffset(exact);
    frameOf(f.viewport());
    ASSERT_TRUE(f.canvas->View()->HasRoughAreas());
    EXPECT_TRUE(waitUntil([&] { return !f.canvas->View()->HasRoughAreas(); }, 2000));
    EXPECT_LE(largestDifference(frameOf(f.viewport()), fresh), 2);
    EXPECT_TRUE(saveEvidence(*f.canvas, QStringLiteral("canvas-after-fractional-pan")));
}
