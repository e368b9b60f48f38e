#include "app/controls/ProgressRing.h"
#include "app/controls/VanrikProgressBar.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/navigation/OverlayHelper.h"
#include "app/navigation/OverlayHost.h"
#include "app/navigation/TestPages.h"
#include "utility/ProgressReporter.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace vanrik::test {

// Named after a page that draws its own header: the pop-up shows it without its title bar.
class Support : public Page
{
    Q_OBJECT
};

} // namespace vanrik::test

namespace {

struct Host
{
    QWidget panel;
    Host()
    {
        panel.resize(1000, 700);
        panel.show();
    }
    ~Host() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QList<ModalPopupWindow*> popups() const { return panel.findChildren<ModalPopupWindow*>(Qt::FindDirectChildrenOnly); }
};

QToolButton* button(ModalPopupWindow* popup, const char* name)
{
    return popup->findChild<QToolButton*>(QString::fromLatin1(name));
}

} // namespace

TEST(ModalPopupWindowTest, EscapeGoesBackBeforeItCloses)
{
    Host host;
    ModalPopupWindow* popup = OverlayHelper::AddFrameOverlay(&host.panel, PageType::Of<OtherPage>(), {},
                                                             QStringLiteral("Guide"), false);
    EXPECT_EQ(popup->geometry(), host.panel.rect());
    EXPECT_FALSE(popup->IsBackButtonVisible());
    ASSERT_TRUE(ModalPopupWindow::NavigateWindow<RecordPage>(popup->WindowContent(), {}));
    EXPECT_TRUE(button(popup, "BackButton")->isVisibleTo(popup));

    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(host.popups().size(), 1);
    EXPECT_FALSE(button(popup, "BackButton")->isVisibleTo(popup));
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_TRUE(host.popups().isEmpty());
}

TEST(ModalPopupWindowTest, APageWithoutTheTitleBarStillOffersTheBackButton)
{
    Host host;
    ModalPopupWindow* popup = OverlayHelper::AddFrameOverlay(&host.panel, PageType::Of<OtherPage>(), {},
                                                             QStringLiteral("Guide"), false);
    QToolButton* second = button(popup, "SecondBackButton");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isVisibleTo(popup));

    ASSERT_TRUE(ModalPopupWindow::NavigateWindow<vanrik::test::Support>(popup->WindowContent(), {}));
    EXPECT_FALSE(popup->HasTitleBar());
    EXPECT_TRUE(second->isVisibleTo(popup));
    // It has a row of its own: the page begins below it.
    QWidget* frame = popup->WindowContent();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return frame->mapTo(popup, QPoint()).y() >= second->mapTo(popup, QPoint(0, second->height())).y(); }, 1000));

    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(qobject_cast<Frame*>(popup->WindowContent())->CurrentSourcePageType().Name, QStringLiteral("OtherPage"));
    EXPECT_TRUE(popup->HasTitleBar());
    EXPECT_FALSE(second->isVisibleTo(popup));
    EXPECT_EQ(host.popups().size(), 1);
}

TEST(ModalPopupWindowTest, DisableClosingBlocksEverythingButBack)
{
    Host host;
    ModalPopupWindow* popup = OverlayHelper::AddFrameOverlay(&host.panel, PageType::Of<OtherPage>(), {},
                                                             QStringLiteral("Busy"), true);
    EXPECT_FALSE(button(popup, "CloseButton")->isVisibleTo(popup));

    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(3, 3)); // the background
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(host.popups().size(), 1);

    ModalPopupWindow::NavigateWindow<RecordPage>(popup, {});
    QTest::mouseClick(button(popup, "BackButton"), Qt::LeftButton);
    EXPECT_EQ(qobject_cast<Frame*>(popup->WindowContent())->CurrentSourcePageType().Name, QStringLiteral("OtherPage"));

    popup->SetDisableClosing(false);
    EXPECT_TRUE(button(popup, "CloseButton")->isVisibleTo(popup));
    QTest::mouseClick(popup->Box(), Qt::LeftButton, {}, QPoint(50, 50)); // inside the box: stays
    EXPECT_EQ(host.popups().size(), 1);
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(host.popups().isEmpty());
}

TEST(ModalPopupWindowTest, FixedSizeBoxIncludesTheTitleBar)
{
    Host host;
    auto* content = new QLabel(QStringLiteral("working"));
    content->setFixedSize(400, 200);
    ModalPopupWindow* popup = OverlayHelper::AddFixedSizeOverlay(content, &host.panel, QString(), false);
    EXPECT_EQ(popup->Box()->size(), QSize(400, 230));
    host.panel.resize(1200, 900);
    EXPECT_EQ(popup->geometry(), host.panel.rect());
    EXPECT_EQ(popup->Box()->size(), QSize(400, 230));
}

TEST(ModalPopupWindowTest, TitleIsClearedOnNavigationAndSetByThePage)
{
    Host host;
    ModalPopupWindow* popup = OverlayHelper::AddFrameOverlay(&host.panel, PageType::Of<OtherPage>(), {},
                                                             QStringLiteral("First"), false);
    // The first page did not set a title.
    EXPECT_TRUE(popup->WindowTitle().isEmpty());
    ModalPopupWindow::SetTitle(qobject_cast<Frame*>(popup->WindowContent())->Content(), QStringLiteral("First"));
    EXPECT_EQ(popup->WindowTitle(), QStringLiteral("First"));
    std::vector<QString> changes;
    auto c = popup->PropertyChanged.connect([&](const QString& name) { changes.push_back(name); });
    ModalPopupWindow::NavigateWindow<RecordPage>(popup, {});
    EXPECT_TRUE(popup->WindowTitle().isEmpty());
    ModalPopupWindow::SetTitle(qobject_cast<Frame*>(popup->WindowContent())->Content(), QStringLiteral("Second"));
    EXPECT_EQ(popup->WindowTitle(), QStringLiteral("Second"));
    EXPECT_NE(std::find(changes.begin(), changes.end(), QStringLiteral("IsBackButtonVisible")), changes.end());
}

TEST(ModalPopupWindowTest, RemoveAllOverlaysLeavesOtherChildren)
{
    Host host;
    auto* other = new QLabel(&host.panel);
    OverlayHelper::AddFrameOverlay(&host.panel, PageType::Of<OtherPage>(), {}, QString(), false);
    OverlayHelper::AddFixedSizeOverlay(new QLabel(QStringLiteral("x")), &host.panel, QString(), true);
    EXPECT_EQ(host.popups().size(), 2);
    OverlayHelper::RemoveAllOverlays(&host.panel);
    EXPECT_TRUE(host.popups().isEmpty());
    EXPECT_EQ(other->parentWidget(), &host.panel);
}

TEST(ModalPopupWindowTest, MissingTypeOrContent)
{
    Host host;
    EXPECT_THROW(OverlayHelper::AddFrameOverlay(&host.panel, PageType{}, {}, QString(), false), ArgumentNullError);
    EXPECT_THROW(OverlayHelper::AddFixedSizeOverlay(nullptr, &host.panel, QString(), false), ArgumentNullError);
}

#include "ModalPopupWindowTest.moc"

// The bar of a project's open: the ring with the booster texts, and a cancel button only where the open can stop;
// both are settled when the pop-up first shows.
TEST(OverlayHostTest, TheOpensBarShowsTheRingWithItsTextsAndSettlesItsCancelButtonWhenFirstShown)
{
    for (const bool cancellable : {true, false}) {
        SCOPED_TRACE(cancellable ? "opening" : "creating");
        Host host;
        OverlayHost overlays;
        overlays.SetPanel(&host.panel);
        const auto source = std::make_shared<std::stop_source>();
        auto bar = overlays.CreateProgressBar();
        bar->SetBoosterMode(true);
        if (cancellable)
            bar->MakeOperationCancellable(source);
        auto progress = std::make_shared<ProgressReporter>();
        bar->SetProgressIndicator(progress);
        progress->Report(0.05);
        overlays.AddFixedSizeOverlay(bar, QString())->SetDisableClosing(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->IsLoaded(); }));

        auto* shown = host.panel.findChild<VanrikProgressBar*>();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->BoosterMode());
        EXPECT_TRUE(shown->BoosterTextTop()->isVisible());
        EXPECT_TRUE(shown->BoosterTextBottom()->isVisible());
        EXPECT_FALSE(shown->NormalText()->isVisible());
        EXPECT_TRUE(shown->Ring()->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown->Ring()->Value() == 0.05; }));
        EXPECT_EQ(shown->CancelButton()->isVisible(), cancellable);

        // Later calls change what a click cancels, never whether the button shows.
        bar->ClearCancellationSource();
        bar->MakeOperationCancellable(cancellable ? std::shared_ptr<std::stop_source>() : source);
        bar->SetBoosterMode(false);
        EXPECT_EQ(shown->CancelButton()->isVisible(), cancellable);
        EXPECT_TRUE(shown->BoosterTextTop()->isVisible());
        overlays.RemoveAllOverlays();
    }
}
