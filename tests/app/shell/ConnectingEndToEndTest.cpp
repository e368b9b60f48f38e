#include "app/AppServices.h"
#include "app/controls/AlarmStateChooser.h"
#include "app/OpenProjectHelper.h"
#include "app/controls/TextFit.h"
#include "app/controls/WidgetEvidence.h"
#include "app/shell/ProjectPageSupport.h"
#include "app/shell/ShellFixture.h"
#include "app/properties/ConnectView.h"
#include "app/canvas/DrawingCanvas.h"
#include "app/canvas/DrawingCanvasView.h"
#include "app/properties/ElementPropertiesFlyin.h"
#include "app/canvas/PlanElementControl.h"
#include "app/canvas/PlanElementRenderer.h"
#include "app/project/Visual.h"
#include "app/properties/ZonePropertiesFlyin.h"
#include "data/model/Actor.h"
#include "data/model/Actortype.h"
#include "data/model/Floor.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IAlarmStateChooser.h"
#include "data/service/CreateElementService.h"
#include "data/service/CreateZoneService.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/properties/ConnectListVM.h"
#include "data/viewmodel/properties/ConnectionVM.h"
#include "data/viewmodel/project/VisualModel.h"
#include "common/WaitUntil.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QRect inPage(const QWidget* w, const QWidget* page) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); }

// Every text of the widget readable whole, nothing lying over one.
void expectTextsFit(const QWidget& root, const char* what)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QStringList problems = TextFit::Problems(root);
    EXPECT_TRUE(problems.isEmpty()) << what << ":\n" << problems.join(QLatin1Char('\n')).toStdString();
}

class ConnectingEndToEndTest : public ::testing::TestWithParam<QLocale::Language>
{
protected:
    QString evidenceName(const char* base) const
    {
        return QLatin1String(base) + (GetParam() == QLocale::English ? QStringLiteral("-en") : QString());
    }
};

} // namespace

// At the main window's default size: the list beside the plan, the fly-in and the mode's banner over the plan all
// show their whole texts, and none lies over another.
TEST_P(ConnectingEndToEndTest, APlannerConnectsASensorThroughTheListBesideThePlan)
{
    InterfaceLanguage language(GetParam());
    ShellFixture f;
    const QString path = f.xdg.file(QStringLiteral("Lagerhalle.vanrik"));
    ASSERT_NO_FATAL_FAILURE(onProjectFile(path, true, [](ServiceScope& scope) {
        // A sensor with a pre-alarm (the list offers its alarm states), three actuators of a type the sensor does
        // not connect on its own, and a zone.
        auto floor = get<IFloorRepository>(scope)->AllFloors().first();
        auto types = get<IElementTypeRepository>(scope);
        auto create = get<CreateElementService>(scope);
        const auto sensorType = types->Sensortypes().toVector().front();
        const auto automatic = types->GetAutomaticConnections(sensorType);
        std::shared_ptr<Actortype> actorType;
        for (const auto& t : types->Actortypes().toVector())
            if (!actorType && !automatic.contains(t))
                actorType = t;
        ASSERT_NE(actorType, nullptr);
        auto sensor = runSync(create->AddElement(QVector2D(300, 300), sensorType, floor));
        runSync(sensor->AddChild(QStringLiteral("Voralarm"), get<IElementRepository>(scope).get(), create.get()));
        for (int i = 0; i < 3; ++i)
            runSync(create->AddElement(QVector2D(700 + 150 * i, 300), actorType, floor));
        auto zone = runSync(get<CreateZoneService>(scope)->CreateZone(QVector2D(200, 500), floor));
        zone->SetName(QStringLiteral("Lager Nord"));
        zone->SetDescription(QStringLiteral("Hochregal"));
    }));

    Visual* page = startAndOpen(f, path);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsProjectOpen());
    DrawingCanvas* canvas = page->Canvas();
    ASSERT_NE(canvas, nullptr);
    auto model = page->Model();
    auto elements = AppServices::Require<IElementRepository>();
    auto selection = AppServices::Require<IVanrikSelectionService>();
    auto sensor = elements->GetListOfSensors().front();
    auto actuators = elements->GetListOfActuators();
    ASSERT_EQ(actuators.size(), 3u);
    ASSERT_TRUE(waitFor([&] { return canvas->ElementRenderer()->ControlFor(sensor) != nullptr; }));

    // Select the sensor on the plan.
    QWidget* viewport = canvas->View()->viewport();
    const QPoint sensorAt =
        canvas->View()->mapFromScene(canvas->ElementRenderer()->ControlFor(sensor)->sceneBoundingRect().center());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, sensorAt);
    ASSERT_TRUE(waitFor([&] { return selection->SelectedElement() == sensor; }));
    auto* flyIn = page->ElementFlyIn();
    ASSERT_TRUE(waitFor([&] { return flyIn->isVisible(); }));
    EXPECT_FALSE(page->ZoneFlyIn()->isVisible());

    // The fly-in's toggle puts the list in the sidebar's place, once the planner has said which alarm state is meant.
    QTest::mouseClick(flyIn->ConnectToggle(), Qt::LeftButton);
    EXPECT_EQ(model->InputState(), ViewInputState::ConnectingElements);
    auto* chooser = dynamic_cast<AlarmStateChooser*>(AppServices::Require<IAlarmStateChooser>().get());
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(waitFor([&] { return !chooser->AnswerButtons().isEmpty(); }));
    QTest::mouseClick(chooser->AnswerButtons().front(), Qt::LeftButton);
    EXPECT_EQ(model->InputState(), ViewInputState::ConnectingElements);
    ConnectView* list = page->ConnectList();
    ASSERT_TRUE(waitFor([&] { return list->isVisible(); }));
    EXPECT_FALSE(page->SidebarColumn()->isVisible());
    EXPECT_TRUE(list->AlarmStates()->isVisible());
    const auto& groups = list->ViewModel()->GroupedPotentialConnections();
    ASSERT_EQ(groups.size(), 1u);
    // The actuators' own rows (their alarm states, when the type gives them any, follow each).
    std::vector<std::shared_ptr<ConnectionVM>> parents;
    for (const auto& r : groups.front().Rows)
        if (!r->ConnectWith()->Parent())
            parents.push_back(r);
    ASSERT_EQ(parents.size(), 3u);
    auto row = parents[1];
    auto actor = std::dynamic_pointer_cast<Actor>(row->ConnectWith());
    QTreeView* tree = list->Partners();
    tree->setCurrentIndex(list->RowIndex(row));
    tree->setFocus();
    QTest::keyClick(tree->viewport(), Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return sensor->RelatedElements().Contains(actor); }));
    ASSERT_TRUE(waitFor([&] { return list->GroupIndex(0).data(Qt::CheckStateRole).toInt() == Qt::PartiallyChecked; }));
    QTest::qWait(50);
    // The mode's banner lies between the list and the fly-in, its text whole.
    QWidget* banner = page->Banner();
    ASSERT_TRUE(banner->isVisible());
    EXPECT_FALSE(page->BannerText()->text().isEmpty());
    EXPECT_FALSE(inPage(banner, page).intersects(inPage(flyIn, page)));
    EXPECT_FALSE(inPage(banner, page).intersects(inPage(list, page)));
    EXPECT_TRUE(banner->parentWidget()->rect().contains(banner->geometry()));
    expectTextsFit(*banner, "banner");
    expectTextsFit(*list, "connection list");
    expectTextsFit(*flyIn, "element fly-in");
    ASSERT_TRUE(saveEvidence(*f.window(), evidenceName("connect-list")));

    // Closing the list brings the sidebar back; a zone shows its own fly-in.
    QTest::mouseClick(list->CloseButton(), Qt::LeftButton);
    EXPECT_EQ(model->InputState(), ViewInputState::Normal);
    ASSERT_TRUE(waitFor([&] { return page->SidebarColumn()->isVisible() && !list->isVisible(); }));
    auto zone = AppServices::Require<IZoneRepository>()->GetList(model->SelectedFloor().get()).front();
    selection->SetSelectedElement(zone);
    ASSERT_TRUE(waitFor([&] { return page->ZoneFlyIn()->isVisible(); }));
    EXPECT_FALSE(flyIn->isVisible());
    EXPECT_EQ(page->ZoneFlyIn()->NameBox()->text(), QStringLiteral("Lager Nord"));
    QTest::qWait(50);
    expectTextsFit(*page->ZoneFlyIn(), "zone fly-in");
    ASSERT_TRUE(saveEvidence(*f.window(), evidenceName("zone-flyin")));

    f.window()->close();
    ASSERT_FALSE(f.app->HasProject());

    // A second connection to the file finds the connection.
    ASSERT_NO_FATAL_FAILURE(onProjectFile(path, false, [&](ServiceScope& scope) {
        auto storedSensor = get<IElementRepository>(scope)->GetListOfSensors().front();
        ASSERT_EQ(storedSensor->RelatedElements().Count(), 1);
        EXPECT_EQ(storedSensor->RelatedElements().toVector().front()->PlanElementId(), actor->PlanElementId());
    }));
}

// Connecting from the element fly-in asks which alarm state beside the fly-in, with a button for each of them: the
// second pre-alarm can be chosen as well as the first.
TEST(ConnectingFromTheFlyInTest, TheFlyOutBesideTheFlyInOffersEveryAlarmState)
{
    ShellFixture f;
    const QString path = f.xdg.file(QStringLiteral("Alarmzustände.vanrik"));
    ASSERT_NO_FATAL_FAILURE(onProjectFile(path, true, [](ServiceScope& scope) {
        auto floor = get<IFloorRepository>(scope)->AllFloors().first();
        auto create = get<CreateElementService>(scope);
        auto elements = get<IElementRepository>(scope);
        auto sensor = runSync(create->AddElement(
            QVector2D(300, 300), get<IElementTypeRepository>(scope)->Sensortypes().toVector().front(), floor));
        runSync(sensor->AddChild(QStringLiteral("Voralarm 1"), elements.get(), create.get()));
        runSync(sensor->AddChild(QStringLiteral("Voralarm 2"), elements.get(), create.get()));
    }));
    Visual* page = startAndOpen(f, path);
    ASSERT_NE(page, nullptr);
    auto selection = AppServices::Require<IVanrikSelectionService>();
    auto sensor = AppServices::Require<IElementRepository>()->GetListOfSensors().front();
    ASSERT_EQ(sensor->Children().Count(), 2);
    selection->SetSelectedElement(sensor);
    auto* flyIn = page->ElementFlyIn();
    ASSERT_TRUE(waitFor([&] { return flyIn->isVisible(); }));
    const std::size_t boxesBefore = f.boxes->boxes.size();

    QTest::mouseClick(flyIn->ConnectToggle(), Qt::LeftButton);
    auto* chooser = dynamic_cast<AlarmStateChooser*>(AppServices::Require<IAlarmStateChooser>().get());
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(waitFor([&] { return chooser->OpenFlyout() && chooser->OpenFlyout()->isVisible(); }));
    EXPECT_EQ(f.boxes->boxes.size(), boxesBefore);
    EXPECT_EQ(chooser->OpenFlyout()->parentWidget()->window(), flyIn->window());
    QStringList captions;
    for (QPushButton* button : chooser->AnswerButtons())
        captions << button->text();
    EXPECT_EQ(captions, (QStringList{AlarmStateChooser::Caption(*sensor), QStringLiteral("Voralarm 1"),
                                     QStringLiteral("Voralarm 2")}));

    QTest::mouseClick(chooser->AnswerButtons().back(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return selection->SelectedSubElement() == sensor->Children()[1]; }));
    EXPECT_EQ(page->Model()->InputState(), ViewInputState::ConnectingElements);
    EXPECT_EQ(chooser->OpenFlyout(), nullptr);
    f.window()->close();
}

INSTANTIATE_TEST_SUITE_P(Languages, ConnectingEndToEndTest, ::testing::Values(QLocale::German, QLocale::English),
                         [](const auto& info) { return info.param == QLocale::English ? "English" : "German"; });
