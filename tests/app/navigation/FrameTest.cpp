#include "app/navigation/FrameExtensions.h"
#include "data/service/SettingsPageParameter.h"
#include "app/navigation/TestPages.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {
ExportPageParameter record(const QString& tag)
{
    return ExportPageParameter{tag, std::nullopt};
}
} // namespace

TEST(FrameTest, BackMakesThePageAnewWithTheSameRecord)
{
    Frame frame;
    PageLog::entries().clear();
    ASSERT_TRUE(FrameExtensions::NavigateWithParameter<RecordPage>(&frame, record(QStringLiteral("first"))));
    auto* first = qobject_cast<RecordPage*>(frame.Content());
    ASSERT_TRUE(first && first->IsLoaded());
    ASSERT_TRUE(FrameExtensions::Navigate<OtherPage>(&frame));
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_EQ(frame.BackStackDepth(), 1);

    ASSERT_TRUE(frame.GoBack());
    auto* again = qobject_cast<RecordPage*>(frame.Content());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->mode, NavigationMode::Back);
    ASSERT_TRUE(again->record);
    EXPECT_EQ(again->record->InitialSubPage, QStringLiteral("first"));
    EXPECT_FALSE(frame.CanGoBack());
    EXPECT_EQ(PageLog::entries(),
              (std::vector<QString>{QStringLiteral("RecordPage:New:first"), QStringLiteral("OtherPage"),
                                    QStringLiteral("RecordPage:from"), QStringLiteral("RecordPage:Back:first")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(FrameTest, NoParameterKeepsDefaultsAndAWrongRecordFailsTheNavigation)
{
    Frame frame;
    ASSERT_TRUE(FrameExtensions::Navigate<RecordPage>(&frame));
    auto* page = qobject_cast<RecordPage*>(frame.Content());
    EXPECT_FALSE(page->gotRecord);

    std::vector<QString> failures;
    auto connection = frame.NavigationFailed.connect([&](NavigationFailedEventArgs& e) {
        failures.push_back(e.SourcePageType.Name);
        e.Handled = true;
    });
    EXPECT_FALSE(frame.Navigate(PageType::Of<RecordPage>(), SettingsPageParameter{QStringLiteral("About")}));
    EXPECT_EQ(failures, std::vector<QString>{QStringLiteral("RecordPage")});
    EXPECT_EQ(frame.Content(), page);
    EXPECT_EQ(frame.BackStackDepth(), 0);
}

TEST(FrameTest, APageThatThrowsFailsTheNavigationAndIsRaisedUnlessHandled)
{
    Frame frame;
    ASSERT_TRUE(FrameExtensions::Navigate<OtherPage>(&frame));
    Page* before = frame.Content();

    bool handled = false;
    ScopedConnection connection = frame.NavigationFailed.connect([&](NavigationFailedEventArgs& e) {
        e.Handled = handled;
    });
    EXPECT_THROW(FrameExtensions::Navigate<ThrowingPage>(&frame), InvalidOperationError);
    handled = true;
    EXPECT_FALSE(FrameExtensions::Navigate<ThrowingPage>(&frame));
    EXPECT_EQ(frame.Content(), before);
    EXPECT_TRUE(before->IsLoaded());
    EXPECT_EQ(frame.BackStackDepth(), 0);
}
