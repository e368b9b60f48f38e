#include "app/AppServices.h"
#include "common/LanguageScope.h"
#include "app/controls/TextFit.h"
#include "app/shell/ProjectPageSupport.h"
#include "app/shell/ShellFixture.h"
#include "app/views/FloorEditing.h"
#include "app/views/FloorEditingNavigation.h"
#include "app/views/Frame.h"
#include "app/views/PdfPageSelector.h"
#include "app/views/Sidebar.h"
#include "app/views/Visual.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/PdfPageSelectorViewModel.h"
#include "data/viewmodel/SidebarVM.h"
#include "data/viewmodel/VisualModel.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Checks that every text of the window can be read whole and keeps its picture as evidence/<name>.png.
void expectTextsFit(QWidget& window, const QString& name)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QStringList problems = TextFit::Problems(window);
    EXPECT_TRUE(problems.isEmpty()) << name.toStdString() << " at " << window.width() << "x" << window.height()
                                    << ":\n" << problems.join(QLatin1Char('\n')).toStdString();
    QDir().mkpath(QStringLiteral("evidence"));
    EXPECT_TRUE(window.grab().save(QStringLiteral("evidence/%1.png").arg(name)));
}

QString writePdf(const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            writer.newPage();
        painter.drawRect(painter.viewport().adjusted(20, 20, -20, -20));
    }
    return path;
}

bool dropOn(QWidget* target, QMimeData* data)
{
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

class TextFitEndToEndTest : public ::testing::TestWithParam<QLocale::Language>
{
protected:
    QString suffix() const { return GetParam() == QLocale::English ? QStringLiteral("en") : QStringLiteral("de"); }
};

} // namespace

// The windows at the sizes they open with, in German and in English: every label and button shows its whole
// text, nothing lies over a text, and the sidebar does not scroll sideways.
TEST_P(TextFitEndToEndTest, TextsFitTheWindowsAtTheirDefaultSizes)
{
    InterfaceLanguage language(GetParam());
    ShellFixture f;
    f.create();
    // The disclaimer was accepted before; the welcome page comes next.
    f.settings()->Set(QStringLiteral("LastVersionDisclaimerAccepted"), Version(99, 0, 0, 0));
    f.settings()->Set(QStringLiteral("NewProjectGuideDisabled"), true);
    f.launch();
    ASSERT_EQ(f.shownPage(), QStringLiteral("WelcomeView"));
    expectTextsFit(*f.window(), QStringLiteral("text-fit-welcome-") + suffix());
    QTest::mouseClick(f.window()->ContentFrame()->Content()->findChild<QPushButton*>(QStringLiteral("ContinueButton")),
                      Qt::LeftButton);
    ASSERT_EQ(f.shownPage(), QStringLiteral("ProjectView"));

    // The project page with the new-system form open in its sidebar.
    Visual* page = openThroughTheStartPage(f, f.xdg.file(QStringLiteral("Textprobe.vanrik")), true);
    ASSERT_TRUE(page && page->IsProjectOpen());
    auto* sidebar = qobject_cast<Sidebar*>(page->Sidebar());
    ASSERT_TRUE(sidebar);
    // Each list of the sidebar open in turn, lastly the systems with the new-system form.
    for (const auto& [tab, name] : {std::pair{TabState::InsertActor, "actuators"}, std::pair{TabState::InsertSensor, "sensors"}}) {
        page->Model()->SetTabState(tab);
        QTest::qWait(50);
        expectTextsFit(*f.window(), QStringLiteral("text-fit-sidebar-%1-").arg(QLatin1String(name)) + suffix());
    }
    page->Model()->SetTabState(TabState::Systems);
    sidebar->ViewModel()->setShowNewSystemForm(true);
    QTest::qWait(50);
    expectTextsFit(*f.window(), QStringLiteral("text-fit-sidebar-new-system-") + suffix());

    auto windows = AppServices::Require<IOpenDudazaWindowService>();
    auto instances = AppServices::Require<AuxWindowInstanceManager>();

    // The properties window on its overview card.
    runSync(windows->OpenPropertiesPage());
    QPointer<AuxWindow> properties = instances->WindowOfKind(WindowKind::ProjectProperties);
    ASSERT_TRUE(properties);
    auto* menu = properties->findChild<QListWidget*>(QStringLiteral("NavigationMenu"));
    ASSERT_TRUE(menu);
    menu->setCurrentRow(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return properties->findChild<QWidget*>(QStringLiteral("ShareableOverview")); }));
    QTest::qWait(50);
    expectTextsFit(*properties, QStringLiteral("text-fit-properties-overview-") + suffix());
    properties->close();

    // The floors window, then the page selector of a PDF dropped on it.
    runSync(windows->OpenFloorEditing(QStringLiteral("floor")));
    QPointer<AuxWindow> floors = instances->WindowOfKind(WindowKind::FloorEditing);
    ASSERT_TRUE(floors);
    auto* navigation = qobject_cast<FloorEditingNavigation*>(floors->ContentFrame()->Content());
    ASSERT_TRUE(navigation);
    QTest::qWait(50);
    expectTextsFit(*floors, QStringLiteral("text-fit-floors-") + suffix());

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(writePdf(f.xdg.file(QStringLiteral("Grundriss.pdf"))))});
    ASSERT_TRUE(dropOn(navigation->Editing()->InsertPlanButton(), &data));
    PdfPageSelector* selector = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        selector = qobject_cast<PdfPageSelector*>(floors->ContentFrame()->Content());
        return selector && selector->ViewModel()->PageCount() == 3 && !selector->ViewModel()->IsLoadingPages() &&
               !selector->ViewModel()->IsLoadingPreview();
    }, 10000));
    QTest::qWait(50);
    expectTextsFit(*floors, QStringLiteral("text-fit-pdf-page-selector-") + suffix());
    floors->close();
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitEndToEndTest, ::testing::Values(QLocale::German, QLocale::English),
                         [](const auto& info) { return info.param == QLocale::English ? "English" : "German"; });
