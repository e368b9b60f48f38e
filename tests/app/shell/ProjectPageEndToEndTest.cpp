#include "app/OpenProjectHelper.h"
#include "app/AppServices.h"
#include "app/controls/AlarmStateChooser.h"
#include "app/controls/VanrikDragData.h"
#include "app/controls/WidgetEvidence.h"
#include "app/shell/ProjectPageSupport.h"
#include "app/shell/ShellFixture.h"
#include "app/canvas/DrawingCanvas.h"
#include "app/canvas/DrawingCanvasView.h"
#include "app/floors/FloorSelector.h"
#include "app/floors/FloorTile.h"
#include "app/navigation/Frame.h"
#include "app/canvas/PlanElementControl.h"
#include "app/canvas/PlanElementRenderer.h"
#include "app/canvas/PlanTiles.h"
#include "app/project/Visual.h"
#include "data/model/Actor.h"
#include "data/model/Actortype.h"
#include "data/model/Floor.h"
#include "data/viewmodel/floors/FloorViewModel.h"
#include "data/model/Sensortype.h"
#include "data/model/PlanElementType.h"
#include "data/model/Sensor.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/project/VisualModel.h"
#include "common/WaitUntil.h"

#include <QBuffer>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A ground plan a planner would recognise: outer walls, rooms, a staircase.
QByteArray groundPlan()
{
    QImage image(1600, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(40, 40, 40), 12));
    p.drawRect(60, 60, 1480, 880);
    p.setPen(QPen(QColor(40, 40, 40), 6));
    for (int x : {460, 860, 1160})
        p.drawLine(x, 60, x, 560);
    p.drawLine(60, 560, 1540, 560);
    p.drawLine(760, 560, 760, 940);
    p.setPen(QPen(QColor(120, 120, 120), 2));
    for (int y = 620; y < 900; y += 28)
        p.drawLine(1240, y, 1480, y);
    p.setPen(QColor(60, 60, 60));
    QFont font = p.font();
    font.setPixelSize(36);
    p.setFont(font);
    p.drawText(QRect(60, 200, 400, 80), Qt::AlignCenter, QStringLiteral("Büro 1"));
    p.drawText(QRect(460, 200, 400, 80), Qt::AlignCenter, QStringLiteral("Büro 2"));
    p.drawText(QRect(860, 200, 300, 80), Qt::AlignCenter, QStringLiteral("Lager"));
    p.drawText(QRect(1160, 200, 380, 80), Qt::AlignCenter, QStringLiteral("Technik"));
    p.drawText(QRect(60, 700, 700, 80), Qt::AlignCenter, QStringLiteral("Flur"));
    p.drawText(QRect(1160, 900 - 330, 380, 60), Qt::AlignCenter, QStringLiteral("Treppenhaus"));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The upper floor: upright, so the canvas's plan frame tells which of the two plans it shows.
QByteArray upperPlan()
{
    QImage image(1000, 1400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(40, 40, 40), 12));
    p.drawRect(60, 60, 880, 1280);
    p.setPen(QPen(QColor(40, 40, 40), 6));
    p.drawLine(60, 700, 940, 700);
    p.drawLine(500, 60, 500, 700);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Drops a type from the sidebar's drag data on a point of the plan's viewport, as a drag would end.
void dropType(DrawingCanvas* canvas, const std::shared_ptr<PlanElementType>& type, QPoint at)
{
    QSignalSpy handled(canvas, &DrawingCanvas::DropHandled);
    QMimeData data;
    data.setData(VanrikDragData::kPlanElementGuid, type->Identifier().toString().toUtf8());
    QWidget* viewport = canvas->View()->viewport();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    EXPECT_TRUE(handled.count() > 0 || handled.wait(20000));
}

void click(QWidget* viewport, QPoint at)
{
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

} // namespace

TEST(ProjectPageEndToEndTest, APlannerPlacesASensorAndAnActuatorAndConnectsThem)
{
    ShellFixture f;
    const QString path = f.xdg.file(QStringLiteral("Bürogebäude.vanrik"));
    ASSERT_NO_FATAL_FAILURE(onProjectFile(path, true, [](ServiceScope& scope) {
        // The project as the data layer writes it: one floor with its plan.
        auto floor = get<IFloorRepository>(scope)->AllFloors().first();
        floor->SetInternalName(QStringLiteral("EG"));
        runSync(floor->SetBackgroundImage(groundPlan()));
    }));

    Visual* page = startAndOpen(f, path, OpenSteps().sized(1400, 900));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsProjectOpen()) << f.boxes->boxes.size();
    DrawingCanvas* canvas = page->Canvas();
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(waitFor([&] { return !canvas->Tiles().empty(); }));
    auto model = page->Model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->SelectedFloor()->InternalName(), QStringLiteral("EG"));
    EXPECT_EQ(f.window()->VanrikBindableTitle(), model->WindowTitle());

    auto types = AppServices::Require<IElementTypeRepository>();
    auto elements = AppServices::Require<IElementRepository>();
    auto selection = AppServices::Require<IVanrikSelectionService>();
    QWidget* viewport = canvas->View()->viewport();
    // Two rooms apart on the plan.
    const QPoint sensorAt = canvas->View()->mapFromScene(QPointF(260, 380));
    const QPoint actuatorAt = canvas->View()->mapFromScene(QPointF(1010, 380));
    ASSERT_TRUE(viewport->rect().contains(sensorAt) && viewport->rect().contains(actuatorAt));
    const QVector2D sensorStorage = model->SelectedFloor()->ScreenToStorage(QVector2D(canvas->View()->mapToScene(sensorAt)));
    const QVector2D actuatorStorage =
        model->SelectedFloor()->ScreenToStorage(QVector2D(canvas->View()->mapToScene(actuatorAt)));

    // An actuator type that the sensor type does not connect to on its own: the click makes the connection.
    const auto sensorType = types->Sensortypes().toVector().front();
    const auto automatic = types->GetAutomaticConnections(sensorType);
    std::shared_ptr<Actortype> actorType;
    for (const auto& t : types->Actortypes().toVector())
        if (!actorType && !automatic.contains(t))
            actorType = t;
    ASSERT_NE(actorType, nullptr);
    dropType(canvas, sensorType, sensorAt);
    // Escape clears the selection, so the actuator does not join the sensor on its drop.
    QTest::keyClick(viewport, Qt::Key_Escape);
    ASSERT_EQ(selection->SelectedElement(), nullptr);
    dropType(canvas, actorType, actuatorAt);
    ASSERT_EQ(elements->GetList().size(), 2u);
    auto sensor = elements->GetListOfSensors().front();
    auto actor = std::dynamic_pointer_cast<Actor>(selection->SelectedElement());
    ASSERT_NE(actor, nullptr);
    ASSERT_FALSE(sensor->RelatedElements().Contains(actor));

    // Both symbols are on the plan.
    ASSERT_TRUE(waitFor([&] {
        return canvas->ElementRenderer()->ControlFor(sensor) && canvas->ElementRenderer()->ControlFor(actor);
    }));

    // Select the sensor, start connecting, click the actuator.
    click(viewport, sensorAt);
    ASSERT_EQ(selection->SelectedElement(), sensor);
    model->SetInputState(ViewInputState::ConnectingElements);
    ASSERT_TRUE(waitFor([&] { return page->Banner()->isVisible(); }));
    EXPECT_FALSE(page->BannerText()->text().isEmpty());
    EXPECT_FALSE(page->BannerExitButton()->isVisible());
    click(viewport, actuatorAt);
    // The actuator has alarm states: its main alarm is the one meant.
    auto* chooser = dynamic_cast<AlarmStateChooser*>(AppServices::Require<IAlarmStateChooser>().get());
    ASSERT_NE(chooser, nullptr);
    if (!actor->Children().items().empty()) {
        ASSERT_TRUE(waitFor([&] { return !chooser->AnswerButtons().isEmpty(); }));
        QTest::mouseClick(chooser->AnswerButtons().front(), Qt::LeftButton);
    }
    ASSERT_TRUE(waitFor([&] { return sensor->RelatedElements().Contains(actor); }));

    ASSERT_TRUE(saveEvidence(*f.window(), QStringLiteral("project-page-connected")));

    // Enter ends the mode.
    QTest::keyClick(viewport, Qt::Key_Return);
    EXPECT_EQ(model->InputState(), ViewInputState::Normal);
    EXPECT_FALSE(page->Banner()->isVisible());

    f.window()->close();
    ASSERT_FALSE(f.app->HasProject());

    // A second connection to the file finds what the planner did.
    ASSERT_NO_FATAL_FAILURE(onProjectFile(path, false, [&](ServiceScope& scope) {
        auto stored = get<IElementRepository>(scope);
        ASSERT_EQ(stored->GetList().size(), 2u);
        auto floor = get<IFloorRepository>(scope)->AllFloors().first();
        auto storedSensor = stored->GetListOfSensors().front();
        std::shared_ptr<Actor> storedActor;
        for (const auto& e : stored->GetList())
            if (auto a = std::dynamic_pointer_cast<Actor>(e))
                storedActor = a;
        ASSERT_NE(storedActor, nullptr);
        const QVector2D s = storedSensor->GetPosition(floor.get());
        const QVector2D a = storedActor->GetPosition(floor.get());
        EXPECT_NEAR(s.x(), sensorStorage.x(), 0.5);
        EXPECT_NEAR(s.y(), sensorStorage.y(), 0.5);
        EXPECT_NEAR(a.x(), actuatorStorage.x(), 0.5);
        EXPECT_NEAR(a.y(), actuatorStorage.y(), 0.5);
        EXPECT_TRUE(storedSensor->RelatedElements().Contains(storedActor));
    }));
}

TEST(ProjectPageEndToEndTest, TheFloorStripBesideThePlanSwitchesTheCanvasToTheClickedFloor)
{
    ShellFixture f;
    const QString path = f.xdg.file(QStringLiteral("Lagerhalle.vanrik"));
    ASSERT_NO_FATAL_FAILURE(onProjectFile(path, true, [](ServiceScope& scope) {
        auto floors = get<IFloorRepository>(scope);
        auto ground = floors->AllFloors().first();
        ground->SetInternalName(QStringLiteral("EG"));
        runSync(ground->SetBackgroundImage(groundPlan()));
        auto upper = runSync(floors->CreateFloorBelow(QStringLiteral("OG")));
        runSync(upper->SetBackgroundImage(upperPlan()));
    }));

    Visual* page = startAndOpen(f, path, OpenSteps().sized(1400, 900));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsProjectOpen());
    DrawingCanvas* canvas = page->Canvas();
    FloorSelector* strip = page->FloorStrip();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(waitFor([&] { return !canvas->Tiles().empty(); }));
    auto model = page->Model();
    ASSERT_EQ(model->SelectedFloor()->ShortName(), QStringLiteral("EG"));

    // One tile per floor, in the floors' order, at the plan's right edge.
    EXPECT_TRUE(strip->isVisible());
    EXPECT_GE(strip->mapTo(page, QPoint(0, 0)).x(), canvas->mapTo(page, QPoint(canvas->width(), 0)).x());
    ASSERT_EQ(strip->FloorTiles().size(), 2u);
    EXPECT_EQ(strip->FloorTiles()[0]->Entry()->Floor()->ShortName(), QStringLiteral("EG"));
    EXPECT_EQ(strip->FloorTiles()[1]->Entry()->Floor()->ShortName(), QStringLiteral("OG"));

    const auto upper = strip->FloorTiles()[1]->Entry()->Floor();
    const QRectF upperFrame = PlanTiles::PlanFrame(upper->PaperSizeMM(), upper->Dimensions());
    ASSERT_NE(canvas->PlanFrame()->rect(), upperFrame);
    QTest::mouseClick(strip->FloorTiles()[1], Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(model->SelectedFloor(), upper);
    ASSERT_TRUE(waitFor([&] { return canvas->PlanFrame()->rect() == upperFrame && !canvas->Tiles().empty(); }));
    ASSERT_TRUE(waitFor([&] { return !strip->FloorTiles()[1]->Thumbnail()->pixmap().isNull(); }));
    ASSERT_TRUE(saveEvidence(*f.window(), QStringLiteral("project-page-floor-strip")));
    f.window()->close();
}
