#include "app/navigation/FrameExtensions.h"
#include "data/service/SettingsPageParameter.h"
#include "app/navigation/TestPages.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {
TwoTabNavigation* navigationIn(Frame& frame)
{
    return qobject_cast<TwoTabNavigation*>(frame.Content());
}
} // namespace

TEST(NavigationPageTest, OpensOnTheTagOfItsRecordAndHandsTheRecordOn)
{
    struct Case
    {
        const char* tag;
        int row;
        const char* page;
    };
    for (const Case& c : {Case{"b", 1, "SubPageB"}, Case{"a", 0, "SubPageA"}, Case{"nope", 0, "SubPageA"}}) {
        Frame frame;
        const ExportPageParameter parameter{QString::fromLatin1(c.tag), QStringLiteral("sensorlist")};
        ASSERT_TRUE(FrameExtensions::NavigateWithParameter<TwoTabNavigation>(&frame, parameter));
        TwoTabNavigation* page = navigationIn(frame);
        EXPECT_EQ(page->menu()->currentRow(), c.row) << c.tag;
        EXPECT_EQ(page->content()->CurrentSourcePageType().Name, QString::fromLatin1(c.page)) << c.tag;
        auto* sub = qobject_cast<RecordPage*>(page->content()->Content());
        ASSERT_TRUE(sub && sub->record);
        EXPECT_EQ(sub->record->Option, NText(QStringLiteral("sensorlist")));
    }
}

TEST(NavigationPageTest, SelectingTheShownItemDoesNotNavigateAgain)
{
    Frame frame;
    ASSERT_TRUE(FrameExtensions::Navigate<TwoTabNavigation>(&frame));
    TwoTabNavigation* page = navigationIn(frame);
    Page* shown = page->content()->Content();
    page->NavViewNavigate(QStringLiteral("a"), NavigationTransition::Default);
    EXPECT_EQ(page->content()->Content(), shown);
    EXPECT_EQ(page->content()->BackStackDepth(), 0);
}

TEST(NavigationPageTest, GoingBackKeepsTheSelection)
{
    Frame frame;
    ASSERT_TRUE(FrameExtensions::Navigate<TwoTabNavigation>(&frame));
    navigationIn(frame)->menu()->setCurrentRow(1);
    ASSERT_TRUE(FrameExtensions::Navigate<OtherPage>(&frame));
    ASSERT_TRUE(frame.GoBack());
    TwoTabNavigation* page = navigationIn(frame);
    EXPECT_EQ(page->menu()->currentRow(), 1);
    EXPECT_EQ(page->content()->CurrentSourcePageType().Name, QStringLiteral("SubPageB"));
}

TEST(NavigationPageTest, PageAlreadyShowing)
{
    Frame frame;
    ASSERT_TRUE(FrameExtensions::NavigateWithParameter<TwoTabNavigation>(&frame, ExportPageParameter{QStringLiteral("b"), {}}));
    TwoTabNavigation* page = navigationIn(frame);
    EXPECT_TRUE(page->PageAlreadyShowing(ExportPageParameter{QStringLiteral("b"), {}}));
    EXPECT_FALSE(page->PageAlreadyShowing(ExportPageParameter{QStringLiteral("a"), {}}));
    EXPECT_FALSE(page->PageAlreadyShowing(ExportPageParameter{QStringLiteral("unknown"), {}}));
    EXPECT_FALSE(page->PageAlreadyShowing(ExportPageParameter{}));
}

TEST(NavigationPageTest, MissingMenuOrFrame)
{
    struct Bare : NavigationPage
    {
        Bare() : NavigationPage(QStringLiteral("bare")) {}
        qint64 WindowId() const override { return 1; }
    } bare;
    try {
        bare.NavigationViewLoaded();
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("TheNavMenu was not set"));
    }
    try {
        bare.NavViewNavigate(QStringLiteral("a"), NavigationTransition::Default);
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Frame not set in child class!"));
    }
}
