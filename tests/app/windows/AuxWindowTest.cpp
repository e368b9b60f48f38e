#include "app/windows/AuxWindow.h"
#include "app/windows/WindowConfigurations.h"
#include "app/navigation/Frame.h"
#include "app/windows/WindowTestSupport.h"
#include "data/service/SettingsPageParameter.h"
#include "utility/MemoryLogger.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {
const QString kPrefix = QStringLiteral("AuxSettingsWindow_");
const QList<QRect> kDisplay{QRect(0, 0, 1920, 1080)};

AuxWindowPlacement restore(MemoryStateSaverFactory& store, double scale, int cascade = 0,
                           std::optional<QPoint> position = std::nullopt, const QList<QRect>& displays = kDisplay)
{
    MemoryLogger logger;
    auto saver = store.Create(QStringLiteral("AuxSettingsWindow"));
    return AuxWindow::RestorePlacement(*saver, WindowConfigurations::GetConfig(QString()), scale, displays, cascade,
                                       position, logger);
}

void storeRect(MemoryStateSaverFactory& store, int left, int top, int width, int height)
{
    store.setInt(kPrefix + QStringLiteral("windowPosLeft"), left);
    store.setInt(kPrefix + QStringLiteral("windowPosTop"), top);
    store.setInt(kPrefix + QStringLiteral("targetWidth"), width);
    store.setInt(kPrefix + QStringLiteral("targetHeight"), height);
}
} // namespace

TEST(AuxWindowTest, ConfigurationsByPageType)
{
    EXPECT_EQ(WindowConfigurations::GetConfig(QStringLiteral("ExportNavigation")),
              (WindowConfig{QStringLiteral("Export - vanrik"), QStringLiteral("AuxExportWindow"), 800, 720, 400, 250}));
    EXPECT_EQ(WindowConfigurations::GetConfig(QStringLiteral("CreatePlanElement")).StateKey, QStringLiteral("AuxGalleryWindow"));
    EXPECT_EQ(WindowConfigurations::GetConfig(QStringLiteral("FloorEditingNavigation")).MinWidth, 700);
    // The list, the plan flags and anything unknown share the settings window's place.
    for (const char* name : {"PropertiesTableWindowNavigation", "PlanFlagPropertiesWindow", "SettingsNavigation", ""})
        EXPECT_EQ(WindowConfigurations::GetConfig(QString::fromLatin1(name)).StateKey, QStringLiteral("AuxSettingsWindow"));
}

TEST(AuxWindowTest, DefaultsAtTheScaleOfThePrimaryDisplay)
{
    MemoryStateSaverFactory store;
    EXPECT_EQ(restore(store, 1.5), (AuxWindowPlacement{0, 0, 1230, 975, OverlappedPresenterState::Restored}));
    EXPECT_EQ(AuxWindow::ToPixels(std::nan("")), 0);
    EXPECT_EQ(AuxWindow::ToPixels(3e9), std::numeric_limits<int>::max());
    EXPECT_EQ(AuxWindow::ToPixels(31.9), 31);
}

TEST(AuxWindowTest, ASavedPlaceIsUsedOnlyWhileItLiesOnADisplay)
{
    struct Case
    {
        int left, top, width, height;
        bool kept;
    };
    // The left and top edges may stick out by 15 pixels; the right and bottom edges not at all.
    for (const Case& c : {Case{-10, 20, 600, 400, true}, Case{-20, 20, 600, 400, false}, Case{30, -15, 600, 400, true},
                          Case{30, -16, 600, 400, false}, Case{1320, 20, 600, 400, true}, Case{1321, 20, 600, 400, false},
                          Case{30, 681, 600, 400, false}}) {
        MemoryStateSaverFactory store;
        storeRect(store, c.left, c.top, c.width, c.height);
        store.setText(kPrefix + QStringLiteral("windowState"), QStringLiteral("Maximized"));
        const AuxWindowPlacement p = restore(store, 1.0);
        const AuxWindowPlacement expected = c.kept ? AuxWindowPlacement{c.left, c.top, c.width, c.height}
                                                   : AuxWindowPlacement{0, 0, 820, 650};
        EXPECT_EQ((QRect(p.Left, p.Top, p.Width, p.Height)),
                  (QRect(expected.Left, expected.Top, expected.Width, expected.Height)))
            << c.left << "," << c.top;
        // The state applies either way.
        EXPECT_EQ(p.State, OverlappedPresenterState::Maximized);
    }
}

TEST(AuxWindowTest, CascadeAndExplicitPosition)
{
    MemoryStateSaverFactory store;
    // int(1.25 × 25) = 31 pixels per window already open.
    EXPECT_EQ(restore(store, 1.25, 1), (AuxWindowPlacement{31, 31, 1025, 812}));
    EXPECT_EQ(restore(store, 1.25, 2), (AuxWindowPlacement{62, 62, 1025, 812}));
    // A maximised window is not moved.
    store.setText(kPrefix + QStringLiteral("windowState"), QStringLiteral("Maximized"));
    EXPECT_EQ(restore(store, 1.0, 2).Left, 0);
    // An explicit position wins over the saved one and the cascade; the saved size stays.
    storeRect(store, 100, 100, 700, 500);
    EXPECT_EQ(restore(store, 1.0, 3, QPoint(400, 300)), (AuxWindowPlacement{400, 300, 700, 500}));
}

TEST(AuxWindowTest, StoredValuesAreConsumedAndABadValueIsTakenAsAbsent)
{
    MemoryStateSaverFactory store;
    storeRect(store, 100, 120, 700, 500);
    (*store.values)[kPrefix + QStringLiteral("targetWidth")] = TypedIniValue::string(QStringLiteral("wide"));
    store.setText(kPrefix + QStringLiteral("windowState"), QStringLiteral("Floating"));
    EXPECT_EQ(restore(store, 1.0), (AuxWindowPlacement{100, 120, 820, 500, OverlappedPresenterState::Restored}));
    EXPECT_TRUE(store.values->empty());
    // The next opening finds nothing: defaults.
    EXPECT_EQ(restore(store, 1.0), (AuxWindowPlacement{0, 0, 820, 650}));
}

TEST(AuxWindowTest, AWindowTakesItsPlaceShowsItsPageAndWritesItsPlaceOnClose)
{
    ScopedPages pages;
    const PageType type = pages.kind<1>(QStringLiteral("ZonePropertiesWindow"));
    auto store = std::make_shared<MemoryStateSaverFactory>();
    const QString prefix = QStringLiteral("AuxZonePropertiesWindow_");
    store->setInt(prefix + QStringLiteral("windowPosLeft"), 40);
    store->setInt(prefix + QStringLiteral("windowPosTop"), 50);
    store->setInt(prefix + QStringLiteral("targetWidth"), 640);
    store->setInt(prefix + QStringLiteral("targetHeight"), 480);

    QWidget owner;
    auto* window = new AuxWindow(type, SettingsPageParameter{QStringLiteral("x")}, &owner, true, 0, std::nullopt,
                                 testEnvironment(store));
    EXPECT_TRUE(store->values->empty());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), &owner);
    EXPECT_EQ(window->windowModality(), Qt::WindowModal);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window->windowTitle(), qtTrId("WindowConfig_ZonePropertiesTitle"));
    auto* page = qobject_cast<KindPage*>(window->ContentFrame()->Content());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(std::any_cast<SettingsPageParameter>(page->parameter).InitialSubPage, QStringLiteral("x"));
    window->Activate();
    EXPECT_EQ(window->GetSizeRaw(), std::make_pair(640, 480));

    window->resize(700, 520);
    EXPECT_EQ(page->disposals, 0);
    window->close();
    // The page is released with its window (deletion itself is deferred).
    EXPECT_EQ(page->disposals, 1);
    EXPECT_EQ(store->intOf(prefix + QStringLiteral("targetWidth")), 700);
    EXPECT_EQ(store->intOf(prefix + QStringLiteral("targetHeight")), 520);
    EXPECT_TRUE(store->values->contains(prefix + QStringLiteral("windowPosLeft")));
    EXPECT_EQ(store->values->at(prefix + QStringLiteral("windowState")).text, QStringLiteral("Restored"));
}

TEST(AuxWindowTest, ASavedMaximizedStateIsApplied)
{
    ScopedPages pages;
    const PageType type = pages.kind<1>(QStringLiteral("ZonePropertiesWindow"));
    auto store = std::make_shared<MemoryStateSaverFactory>();
    store->setText(QStringLiteral("AuxZonePropertiesWindow_windowState"), QStringLiteral("Maximized"));
    auto* window = new AuxWindow(type, {}, nullptr, false, 0, std::nullopt, testEnvironment(store));
    window->Activate();
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    window->close();
    EXPECT_EQ(store->values->at(QStringLiteral("AuxZonePropertiesWindow_windowState")).text, QStringLiteral("Maximized"));
}
