// Names that look like markup, walked through the project page and the properties windows: every place that
// shows one shows it as typed.

#include "app/AppServices.h"
#include "app/canvas/DrawingCanvas.h"
#include "app/canvas/DrawingCanvasView.h"
#include "app/controls/AsTypedCheck.h"
#include "app/controls/InfoBar.h"
#include "app/project/Visual.h"
#include "app/shell/EndToEndSupport.h"
#include "app/shell/ProjectPageSupport.h"
#include "app/shell/ShellFixture.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "common/WaitUntil.h"
#include "data/model/Comment.h"
#include "data/model/Floor.h"
#include "data/model/PlanFlag.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/CreateZoneService.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/project/TabState.h"
#include "data/viewmodel/project/VisualModel.h"
#include "uicomponents/ContentDialog.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Renders bold with an escaped "<" and a mnemonic mark where Qt reads it as markup.
const QString kToken = QStringLiteral("Qx7");
const QString kName = QStringLiteral("<b>Qx7 &lt; & B");

std::string walked(QWidget& root, int& places)
{
    settle();
    AsTypedCheck check(kName, kToken);
    check.Walk(root);
    places = check.places;
    return check.problems.join(u'\n').toStdString();
}

} // namespace

TEST(TypedTextEndToEndTest, NamesThatLookLikeMarkupShowAsTypedInTheProjectPageAndThePropertiesWindows)
{
    ShellFixture f;
    const QString path = f.xdg.file(QStringLiteral("Markup.vanrik"));
    qint64 sensorId = 0;
    qint64 zoneId = 0;
    qint64 flagId = 0;
    ASSERT_NO_FATAL_FAILURE(onProjectFile(path, true, [&](ServiceScope& scope) {
        auto floor = get<IFloorRepository>(scope)->AllFloors().first();
        floor->SetInternalName(kName);
        auto types = get<IElementTypeRepository>(scope);
        auto sensor = runSync(get<ICreateElementService>(scope)->AddElement(QVector2D(400, 300),
                                                                            types->Sensortypes().toVector().front(), floor));
        sensor->setNumber(kName);
        sensorId = *sensor->PlanElementId();
        auto zone = runSync(get<CreateZoneService>(scope)->CreateZone(QVector2D(900, 200), floor));
        zone->GetFirstZoneArea(nullptr)->UpdatePoints(
            {QVector2D(0, 0), QVector2D(400, 0), QVector2D(400, 300), QVector2D(0, 300)});
        zone->SetName(kName);
        zoneId = *zone->Id();
        runSync(get<ITagRepository>(scope)->CreateSystem(kName, nullptr));
        flagId = *runSync(get<IPlanFlagRepository>(scope)->AddNewFlag(QVector2D(1200, 700), floor))->PlanFlagId();
    }));

    Visual* page = startAndOpen(f, path, OpenSteps().sized(1400, 900).withoutGuide());
    ASSERT_TRUE(page && page->IsProjectOpen());
    f.window()->show();
    int places = 0;
    for (const TabState tab : {TabState::InsertSensor, TabState::InsertActor, TabState::Systems, TabState::Layers,
                               TabState::Review}) {
        page->Model()->SetTabState(tab);
        EXPECT_EQ(walked(*f.window(), places), "") << "project page, sidebar " << int(tab);
    }
    EXPECT_GT(places, 0);

    // The banner that names the system being filled.
    auto system = std::dynamic_pointer_cast<VanrikSystem>(AppServices::Require<ITagRepository>()->GetTag(kName));
    ASSERT_TRUE(system);
    auto selection = AppServices::Require<IVanrikSelectionService>();
    selection->SetSelectedElement(system);
    page->Model()->SetInputState(ViewInputState::ConnectingToSystem);
    ASSERT_TRUE(waitFor([&] { return page->BannerText()->text().contains(kToken); }));
    EXPECT_EQ(walked(*f.window(), places), "") << "input-state banner";
    page->Model()->SetInputState(ViewInputState::Normal);

    auto windows = AppServices::Require<IOpenDudazaWindowService>();
    auto instances = AppServices::Require<AuxWindowInstanceManager>();
    auto sensor = AppServices::Require<IElementRepository>()->GetElementById(sensorId);
    auto zone = AppServices::Require<IZoneRepository>()->GetList(nullptr).front();
    auto flag = AppServices::Require<IPlanFlagRepository>()->GetFlagById(flagId);
    ASSERT_TRUE(sensor && zone && flag);
    // A note on the flag, the flag's only text of its own.
    auto note = std::make_shared<Comment>(kName);
    note->setType(CommentType::Flag);
    note->setElementId(flagId);
    note->setUserMail(QStringLiteral("anna@example.org"));
    runSync(AppServices::Require<ICommentRepository>()->AddComment(note));
    const std::pair<const char*, std::function<AuxWindow*()>> shown[] = {
        {"element window",
         [&] {
             runSync(windows->OpenElementPropertiesPage(sensor, std::nullopt, nullptr));
             return instances->ElementWindow(sensorId);
         }},
        {"zone window",
         [&] {
             runSync(windows->OpenZonePropertiesPage(zone, std::nullopt, nullptr));
             return instances->ZoneWindow(zoneId);
         }},
        {"system window",
         [&] {
             runSync(windows->OpenSystemProperties(system, std::nullopt, nullptr));
             return instances->SystemWindow(system->SystemId());
         }},
        {"flag window",
         [&] {
             runSync(windows->OpenFlagPropertiesPage(flag, nullptr));
             return instances->FlagWindow(flagId);
         }},
    };
    for (const auto& [name, open] : shown) {
        AuxWindow* window = open();
        ASSERT_TRUE(waitFor([&] { return window != nullptr || (window = open()) != nullptr; })) << name;
        EXPECT_EQ(walked(*window, places), "") << name;
        EXPECT_GT(places, 0) << name;
        window->close();
    }

    // The undo bar after the zone went.
    selection->SetSelectedElement(zone);
    QTest::keyClick(page->Canvas()->View(), Qt::Key_Delete);
    InfoBar* bar = page->PageInfoBar();
    ASSERT_TRUE(waitFor([&] { return bar->IsOpen(); }));
    EXPECT_EQ(walked(*f.window(), places), "") << "undo bar";
    EXPECT_TRUE(bar->findChild<QLabel*>(QStringLiteral("InfoBarMessage"))->text().contains(kName));
    evidence(*f.window(), QStringLiteral("markup-names-project-page"));
}

// The message dialog of every question: its title, text and answers as typed (an answer may be an alarm state).
TEST(TypedTextEndToEndTest, TheMessageDialogShowsItsTitleAndTextAsTyped)
{
    ContentDialog dialog;
    dialog.SetTitle(kName);
    dialog.SetContent(QStringLiteral("Verbinden mit %1?").arg(kName));
    dialog.SetPrimaryButtonText(kName);
    dialog.SetSecondaryButtonText(kName);
    dialog.SetCloseButtonText(kName);
    int places = 0;
    EXPECT_EQ(walked(dialog, places), "");
    EXPECT_EQ(places, 5);
}
