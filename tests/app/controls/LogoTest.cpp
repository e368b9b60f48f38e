#include "app/AppServices.h"
#include "app/controls/AnnotatedLogo.h"
#include "app/controls/BrandBackground.h"
#include "app/controls/Logo.h"
#include "app/controls/LogoCell.h"
#include "WidgetEvidence.h"
#include "app/services/OpenProjectFakes.h"
#include "app/services/ServiceCollection.h"
#include "app/services/ServiceContainer.h"
#include "common/TestSupport.h"
#include "data/service/IExplorerService.h"
#include "utility/UnhandledFailures.h"

#include <QLabel>
#include <QTest>
#include <QVariantAnimation>
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using vanrik::test::FakeExplorer;

TEST(Logo, GreyRules)
{
    struct Case
    {
        bool grayScale;
        bool viewer;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        Logo logo;
        logo.SetGrayScale(c.grayScale);
        logo.SetShowViewerLogo(c.viewer);
        const auto cells = logo.CellWidgets();
        ASSERT_EQ(cells.size(), 49);
        int greyCount = 0;
        for (int i = 0; i < 49; ++i) {
            const Logo::Cell& cell = Logo::Cells()[std::size_t(i)];
            const bool grey = c.grayScale || (c.viewer && cell.viewer);
            EXPECT_EQ(cells[i]->Fill(), grey ? cell.color.GrayscaleFilter() : cell.color) << i;
            greyCount += grey;
        }
        if (c.viewer && !c.grayScale) {
            EXPECT_GT(greyCount, 0);
            EXPECT_LT(greyCount, 49);
        }
    }
}

TEST(Logo, CellsUseOnlyTheBrandPalette)
{
    const QStringList palette{"#AA1D2E", "#BE1D2C", "#ED1B24", "#EF4136", "#F25A29",
                              "#F7941D", "#F8BD55", "#F8CA7C", "#FEE9CC", "#FFE2AA"};
    for (const auto& cell : Logo::Cells())
        EXPECT_TRUE(palette.contains(cell.color.ToString().left(7))) << cell.color.ToString().toStdString();
}

TEST(Logo, CellsReactOnlyWithEnableFun)
{
    Logo logo;
    logo.resize(140, 160);
    logo.show();
    LogoCell* cell = logo.CellWidgets().first();
    const VanrikColor before = cell->Fill();
    QTest::mousePress(cell, Qt::LeftButton);
    EXPECT_EQ(cell->Fade(), nullptr);
    EXPECT_EQ(cell->Fill(), before);

    logo.SetEnableFun(true);
    for (LogoCell* c : logo.CellWidgets())
        EXPECT_TRUE(c->ReactsToPresses());
}

TEST(Logo, PressFadesAColouredCellToItsGreyIn400MsEaseInOut)
{
    Logo logo;
    logo.SetEnableFun(true);
    logo.resize(140, 160);
    logo.show();
    LogoCell* cell = logo.CellWidgets().at(24);
    const VanrikColor grey = cell->Fill().GrayscaleFilter();
    QTest::mousePress(cell, Qt::LeftButton);
    QVariantAnimation* fade = cell->Fade();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->duration(), 400);
    EXPECT_EQ(fade->easingCurve().type(), QEasingCurve::InOutCubic);
    fade->setCurrentTime(400);
    EXPECT_EQ(cell->Fill(), grey);
    // Still the same mark: no rebuild.
    EXPECT_EQ(logo.CellWidgets().at(24), cell);
    EXPECT_THROW(logo.Rect_PointerPressed(&logo), InvalidOperationError);
}

TEST(Logo, PressOnAGreyCellRebuildsOnlyWhenItsGreyIsItself)
{
    Logo logo;
    logo.SetGrayScale(true);
    logo.SetEnableFun(true);
    logo.resize(140, 160);
    logo.show();
    // In a grey mark some greys g give g again (the press rebuilds), some give g - 1 (the press darkens).
    LogoCell* stable = nullptr;
    LogoCell* darker = nullptr;
    for (LogoCell* cell : logo.CellWidgets()) {
        const VanrikColor again = cell->Fill().GrayscaleFilter();
        if (again == cell->Fill() && !stable)
            stable = cell;
        if (again.R + 1 == cell->Fill().R && !darker)
            darker = cell;
    }
    ASSERT_NE(stable, nullptr);
    ASSERT_NE(darker, nullptr);

    const VanrikColor darkerGrey = darker->Fill().GrayscaleFilter();
    QTest::mousePress(darker, Qt::LeftButton);
    EXPECT_TRUE(logo.CellWidgets().contains(darker));
    darker->Fade()->setCurrentTime(400);
    EXPECT_EQ(darker->Fill(), darkerGrey);

    QTest::mousePress(stable, Qt::LeftButton);
    EXPECT_FALSE(logo.CellWidgets().contains(stable));
    EXPECT_EQ(logo.CellWidgets().size(), 49);
}

TEST(Logo, NameTextsFollowTheirSwitches)
{
    Logo logo;
    logo.show();
    EXPECT_TRUE(logo.NameLabel()->isVisible());
    EXPECT_FALSE(logo.HorizontalNameLabel()->isVisible());
    logo.SetShowName(false);
    logo.SetShowHorizontalName(true);
    EXPECT_FALSE(logo.NameLabel()->isVisible());
    EXPECT_TRUE(logo.HorizontalNameLabel()->isVisible());
    logo.resize(320, 120);
    test::saveEvidence(logo, QStringLiteral("logo-horizontal"));
    Logo viewer;
    viewer.SetShowViewerLogo(true);
    viewer.resize(140, 170);
    viewer.show();
    test::saveEvidence(viewer, QStringLiteral("logo-viewer"));
}

TEST(AnnotatedLogo, OnlyControlAndShiftOpenTheDataFolder)
{
    test::TempXdg xdg;
    QDir(xdg.path()).mkpath(QStringLiteral("data/vanrik"));
    struct Case
    {
        Qt::KeyboardModifiers modifiers;
        bool opens;
    };
    const Case cases[] = {
        {Qt::ControlModifier | Qt::ShiftModifier, true},
        {Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, false},
        {Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier, false},
        {Qt::ControlModifier, false},
        {Qt::ShiftModifier, false},
        {Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        auto explorer = std::make_shared<FakeExplorer>();
        AnnotatedLogo logo(explorer);
        logo.resize(120, 120);
        logo.show();
        QTest::mouseRelease(&logo, Qt::LeftButton, c.modifiers, QPoint(60, 60));
        if (c.opens)
            EXPECT_EQ(explorer->opened, QStringList{xdg.path() + QStringLiteral("/data/vanrik")});
        else
            EXPECT_TRUE(explorer->opened.isEmpty()) << int(c.modifiers);
    }
}

TEST(AnnotatedLogo, AMissingDataFolderReachesTheUnhandledFailureHandler)
{
    test::TempXdg xdg;
    std::exception_ptr failure;
    setUnhandledFailureHandler([&](std::exception_ptr e) { failure = e; });
    auto explorer = std::make_shared<FakeExplorer>();
    AnnotatedLogo logo(explorer);
    logo.show();
    QTest::mouseRelease(&logo, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, QPoint(5, 5));
    setUnhandledFailureHandler(nullptr);
    EXPECT_TRUE(failure);
    EXPECT_TRUE(explorer->opened.isEmpty());
}

// Built with the explorer of the application's provider; without one, the failure reaches crash reporting
// and then the code that built it.
TEST(AnnotatedLogo, AFailureWhileBuiltIsReportedAndRaisedAgain)
{
    auto telemetry = std::make_shared<vanrik::test::FakeTelemetry>();
    auto explorer = std::make_shared<FakeExplorer>();
    IServiceProvider* previous = AppServices::Provider();
    for (const bool withExplorer : {true, false}) {
        ServiceCollection s;
        s.Add<IVanrikTelemetry>(ServiceLifetime::Singleton, [telemetry](ServiceResolver&) { return telemetry; });
        if (withExplorer)
            s.Add<IExplorerService>(ServiceLifetime::Singleton, [explorer](ServiceResolver&) { return explorer; });
        ServiceContainer root(s);
        AppServices::SetProvider(&root);
        if (withExplorer) {
            AnnotatedLogo logo;
            EXPECT_EQ(telemetry->tracked, 0);
        } else {
            EXPECT_THROW(AnnotatedLogo(), ArgumentNullError);
            EXPECT_EQ(telemetry->tracked, 1);
        }
        AppServices::SetProvider(previous);
    }
}

TEST(AnnotatedLogo, ShowTextDrivesTheNameOnce)
{
    AnnotatedLogo logo(std::make_shared<FakeExplorer>());
    int raised = 0;
    auto c = logo.PropertyChanged.connect([&](const QString&) { ++raised; });
    logo.SetShowText(false);
    EXPECT_EQ(raised, 0);
    logo.SetShowText(true);
    logo.SetShowText(true);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(logo.Logo()->ShowName());
}

TEST(BrandBackground, SquareOfTheLongerSide)
{
    for (const auto& [size, side] : {std::pair{QSize(300, 200), 300.0}, std::pair{QSize(200, 300), 300.0},
                                     std::pair{QSize(250, 250), 250.0}}) {
        BrandBackground background;
        background.resize(size);
        background.show();
        EXPECT_EQ(background.VMax(), side);
        EXPECT_EQ(background.GraphicRect().size(), QSizeF(side, side));
    }
}
