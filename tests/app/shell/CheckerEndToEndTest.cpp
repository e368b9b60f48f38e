#include "app/AppServices.h"
#include "app/controls/CollectionListModel.h"
#include "app/checker/ErrorCheckingList.h"
#include "app/checker/SingleWarning.h"
#include "app/checker/WarningNumber.h"
#include "app/controls/WidgetEvidence.h"
#include "app/ProjectScopeSupport.h"
#include "app/shell/ProjectPageSupport.h"
#include "app/shell/ShellFixture.h"
#include "app/project/Sidebar.h"
#include "app/project/Visual.h"
#include "data/checker/ActuatorOutside.h"
#include "data/checker/IProjectError.h"
#include "data/model/Actor.h"
#include "data/model/Actortype.h"
#include "data/model/Floor.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/checker/ErrorCheckingListVM.h"
#include "common/LanguageScope.h"
#include "common/WaitUntil.h"

#include <QAction>
#include <QCheckBox>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Opens the sidebar's Review section, where the list is.
void openReview(Sidebar& sidebar)
{
    QToolButton* header = nullptr;
    for (auto* button : sidebar.Section(TabState::Review)->findChildren<QToolButton*>())
        if (button->isCheckable())
            header = button;
    ASSERT_NE(header, nullptr);
    if (!header->isChecked())
        QTest::mouseClick(header, Qt::LeftButton);
}

int rowOf(ErrorCheckingList& list, const std::function<bool(const IProjectError&)>& test)
{
    for (int row = 0; row < list.Model()->rowCount(); ++row)
        if (auto w = list.WarningAt(row); w && w->ProjectError() && test(*w->ProjectError()))
            return row;
    return -1;
}

} // namespace

// A planner opens a project with gaps: the sidebar's Review section lists them; selecting an element puts its
// findings first; a repair makes its finding go; zen mode folds the list.
TEST(CheckerEndToEndTest, TheSidebarListsFindingsAndRepairsThem)
{
    ShellFixture f;
    const QString path = f.xdg.file(QStringLiteral("Lagerhalle.vanrik"));
    ASSERT_NO_FATAL_FAILURE(onProjectFile(path, true, [](ServiceScope& scope) {
        auto floor = get<IFloorRepository>(scope)->AllFloors().first();
        floor->SetInternalName(QStringLiteral("EG"));
        auto types = get<IElementTypeRepository>(scope);
        auto create = get<ICreateElementService>(scope);
        runSync(create->AddElement(QVector2D(200, 200), types->Sensortypes().toVector().front(), floor));
        for (const float x : {400.f, 600.f})
            runSync(create->AddElement(QVector2D(x, 300), types->Actortypes().toVector().front(), floor));
    }));

    Visual* page = startAndOpen(f, path, OpenSteps().sized(1400, 900));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsProjectOpen());
    auto* sidebar = qobject_cast<Sidebar*>(page->Sidebar());
    ASSERT_NE(sidebar, nullptr);
    ErrorCheckingList* list = sidebar->ErrorList();
    ASSERT_NE(list, nullptr);

    ASSERT_NO_FATAL_FAILURE(openReview(*sidebar));
    ASSERT_TRUE(waitFor([&] { return list->Model()->rowCount() >= 4 && list->isVisible(); }));
    EXPECT_TRUE(sidebar->WarningBadge()->BadgeVisible());
    EXPECT_EQ(sidebar->WarningBadge()->NumberText(), QString::number(list->Model()->rowCount()));
    ASSERT_TRUE(saveEvidence(*f.window(), QStringLiteral("checker-sidebar")));

    // Selecting the second actuator puts its findings first.
    auto elements = AppServices::Require<IElementRepository>();
    auto selection = AppServices::Require<IVanrikSelectionService>();
    auto actuators = elements->GetListOfActuators();
    ASSERT_EQ(actuators.size(), 2u);
    const std::shared_ptr<PlanElement> second = actuators[1];
    selection->SetSelectedElement(second);
    ASSERT_TRUE(waitFor([&] { return list->WarningAt(0) && list->WarningAt(0)->ProjectError()->Element() == second; }));
    EXPECT_EQ(list->WarningAt(0)->VisualState(), QStringLiteral("Selected"));
    // The view lays its moved rows out on its next round.
    QTest::qWait(300);
    ASSERT_TRUE(saveEvidence(*f.window(), QStringLiteral("checker-sidebar-selected")));

    // Its "outside every area" finding is repaired from the row's menu and goes at once.
    const auto outsideOfSecond = [&](const IProjectError& e) {
        return e.Element() == second && std::dynamic_pointer_cast<ActuatorOutside>(e.Rule()) != nullptr;
    };
    const int row = rowOf(*list, outsideOfSecond);
    ASSERT_GE(row, 0);
    const auto menu = list->MenuFor(row);
    ASSERT_TRUE(menu.Repair->isVisible());
    const int before = list->Model()->rowCount();
    menu.Repair->trigger();
    ASSERT_TRUE(waitFor([&] { return rowOf(*list, outsideOfSecond) < 0; }));
    EXPECT_TRUE(second->IsOutside());
    EXPECT_EQ(list->Model()->rowCount(), before - 1);

    // Zen mode keeps only the number.
    QTest::mouseClick(list->ZenToggle(), Qt::LeftButton, {}, QPoint(8, list->ZenToggle()->height() / 2));
    ASSERT_TRUE(waitFor([&] { return !list->ListArea()->isVisible() && list->CompactArea()->isVisible(); }));
    EXPECT_FALSE(sidebar->WarningBadge()->FrameVisible());
    ASSERT_TRUE(saveEvidence(*f.window(), QStringLiteral("checker-zen")));
    QTest::mouseClick(list->ZenToggle(), Qt::LeftButton, {}, QPoint(8, list->ZenToggle()->height() / 2));

    f.window()->close();
}

// A large building's review in the sidebar, in German and in English at the window's default size: thousands of
// findings are one painted list, and a selection puts the element's findings first.
TEST(CheckerEndToEndTest, ThousandsOfFindingsInTheSidebar)
{
    for (const auto language : {QLocale::German, QLocale::English}) {
        const QString suffix = language == QLocale::English ? QStringLiteral("en") : QStringLiteral("de");
        SCOPED_TRACE(suffix.toStdString());
        InterfaceLanguage interfaceLanguage(language);
        ShellFixture f;
        const QString path = f.xdg.file(QStringLiteral("Klinikum.vanrik"));
        ASSERT_NO_FATAL_FAILURE(onProjectFile(path, true, [](ServiceScope& scope) {
            auto floor = get<IFloorRepository>(scope)->AllFloors().first();
            floor->SetInternalName(QStringLiteral("EG Erdgeschoss Bettenhaus Nord"));
            auto types = get<IElementTypeRepository>(scope);
            auto create = get<ICreateElementService>(scope);
            auto elements = get<IElementRepository>(scope);
            const auto actuator = types->Actortypes().toVector().front();
            elements->BeginBulkWrite();
            for (int i = 0; i < 800; ++i) {
                auto element = runSync(create->AddElement(QVector2D(float(50 + (i % 40) * 60), float(50 + (i / 40) * 60)),
                                                          actuator, floor));
                element->setNumber(QStringLiteral("RLT-%1 Zuluft Nord Station %2").arg(i, 3, 10, QLatin1Char('0')).arg(i % 12));
            }
            runSync(elements->EndBulkWrite());
        }));
        Visual* page = startAndOpen(f, path);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->IsProjectOpen());
        auto* sidebar = qobject_cast<Sidebar*>(page->Sidebar());
        ASSERT_NE(sidebar, nullptr);
        ErrorCheckingList* list = sidebar->ErrorList();
        ASSERT_NE(list, nullptr);
        ASSERT_NO_FATAL_FAILURE(openReview(*sidebar));
        ASSERT_TRUE(waitFor([&] { return list->Model()->rowCount() >= 2400 && list->isVisible(); }));
        EXPECT_TRUE(list->List()->viewport()->findChildren<QWidget*>().isEmpty());

        auto selection = AppServices::Require<IVanrikSelectionService>();
        const auto chosen = AppServices::Require<IElementRepository>()->GetListOfActuators()[17];
        selection->SetSelectedElement(chosen);
        ASSERT_TRUE(waitFor([&] { return list->WarningAt(0) && list->WarningAt(0)->ProjectError()->Element() == chosen; }));
        QTest::qWait(100);
        ASSERT_TRUE(saveEvidence(*f.window(), QStringLiteral("checker-sidebar-thousands-") + suffix));
        f.window()->close();
    }
}
