#include "app/OpenProjectHelper.h"
#include "app/services/FakeFilePickerBackend.h"
#include "app/shell/ShellFixture.h"
#include "app/start/AcceptFirstRunDisclaimer.h"
#include "app/start/WelcomeView.h"
#include "app/controls/AnnotatedLogo.h"
#include "app/controls/BrandBackground.h"
#include "app/controls/DocIcon.h"
#include "app/controls/Logo.h"
#include "app/controls/ProjectViewInfoBox.h"
#include "app/controls/WidgetEvidence.h"
#include "app/start/DisclaimerView.h"
#include "app/navigation/Frame.h"
#include "app/start/ProjectJournalEntryWidget.h"
#include "app/start/ProjectView.h"
#include "app/project/Visual.h"
#include "app/projectproperties/ProjectProperties.h"
#include "app/projectproperties/ProjectPropertiesNavigation.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/settings/SettingsNavigation.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "common/WaitUntil.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IVanrikWebLauncher.h"
#include <QToolButton>
#include <QLineEdit>
#include "data/service/SettingsPageParameter.h"
#include "data/database/ProjectDatabase.h"
#include "data/service/VisualPageParameter.h"
#include "utility/ManualDelay.h"
#include "app/start/NewsFeed.h"
#include "common/ProxyEnvironment.h"
#include "common/RecordingWebLauncher.h"
#include "common/StandInHttpServer.h"
#include "common/TestCertificates.h"
#include "data/settings/OnlineAddresses.h"
#include "data/viewmodel/start/NewsFeedVM.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QBuffer>
#include <QClipboard>
#include <QTextEdit>
#include <QImage>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

using namespace vanrik;
using namespace vanrik::test;

// These run the whole application offscreen.
namespace {

struct StartPage : ShellFixture
{
    std::shared_ptr<FakeFilePickerBackend> pickers = std::make_shared<FakeFilePickerBackend>();
    std::shared_ptr<ManualDelay> delay = std::make_shared<ManualDelay>();
    std::shared_ptr<RecordingWebLauncher> launcher = std::make_shared<RecordingWebLauncher>();
    // The address of the maker's web site the settings hold when the page starts; none: the default.
    std::optional<QString> apiEndpoint;

    StartPage()
    {
        configureMore = [this](ServiceCollection& s) {
            s.Add<IFilePickerBackend>(ServiceLifetime::Singleton, [p = pickers](ServiceResolver&) { return p; });
            s.Add<IDelay>(ServiceLifetime::Singleton, [d = delay](ServiceResolver&) { return d; });
            s.Add<IVanrikWebLauncher>(ServiceLifetime::Singleton, [l = launcher](ServiceResolver&) { return l; });
        };
    }

    void start(bool disclaimerAccepted = true)
    {
        create();
        skipFirstRun();
        if (apiEndpoint)
            settings()->Set(QStringLiteral("ApiEndpoint"), *apiEndpoint);
        if (disclaimerAccepted)
            settings()->Set(QStringLiteral("LastTimeDisclaimerAccepted"),
                            std::optional<DateTimeOffset>(DateTimeOffset::fromQDateTime(QDateTime::currentDateTime())));
        launch();
        ASSERT_TRUE(waitUntil([this] { return page() && page()->IsReady(); }));
    }

    ProjectView* page() const { return qobject_cast<ProjectView*>(window()->ContentFrame()->Content()); }
    Frame* frame() const { return window()->ContentFrame(); }
    QString file(const QString& name) const
    {
        const QString path = xdg.file(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    }
    void drop(QMimeData& data) { runSync(page()->DropData(&data)); }
    // The request that reached the disclaimer page.
    std::optional<OpenProjectMessage> pending() const
    {
        auto* disclaimer = qobject_cast<DisclaimerView*>(frame()->Content());
        return disclaimer ? disclaimer->PendingMessage() : std::nullopt;
    }
    bool waitForProject()
    {
        return waitUntil([this] {
            auto* visual = qobject_cast<Visual*>(frame()->Content());
            return visual && visual->IsProjectOpen();
        });
    }
};

TEST(ProjectViewTest, DropsOpenTheFirstFileWithAPath)
{
    struct Case
    {
        const char* name;
        std::function<void(QMimeData&, StartPage&)> fill;
        QString opened; // file name, empty: nothing opened
        bool message;
    };
    const Case cases[] = {
        {"two files",
         [](QMimeData& d, StartPage& f) {
             d.setUrls({QUrl::fromLocalFile(f.file(QStringLiteral("a.vanrik"))),
                        QUrl::fromLocalFile(f.file(QStringLiteral("b.vanrik")))});
         },
         QStringLiteral("a.vanrik"), false},
        {"an item without path first",
         [](QMimeData& d, StartPage& f) {
             d.setUrls({QUrl(QStringLiteral("https://example.org/x.vanrik")),
                        QUrl::fromLocalFile(f.file(QStringLiteral("b.vanrik")))});
         },
         QStringLiteral("b.vanrik"), false},
        {"text", [](QMimeData& d, StartPage&) { d.setText(QStringLiteral("plan")); }, QString(), false},
        {"items without path",
         [](QMimeData& d, StartPage&) { d.setUrls({QUrl(QStringLiteral("https://example.org/x.vanrik"))}); },
         QString(), true},
    };
    for (const auto& c : cases) {
        StartPage f;
        f.start(false);
        QMimeData data;
        c.fill(data, f);
        f.drop(data);
        if (c.opened.isEmpty()) {
            QCoreApplication::processEvents();
            EXPECT_EQ(f.shownPage(), QStringLiteral("ProjectView")) << c.name;
        } else {
            waitUntil([&] { return f.pending().has_value(); }, 5000);
            ASSERT_TRUE(f.pending()) << c.name << " " << f.shownPage().toStdString() << " " << f.boxes->boxes.size() << " " << (f.boxes->boxes.empty() ? std::string() : f.boxes->boxes[0].message.toStdString());
            EXPECT_EQ(f.pending()->Path, f.xdg.file(c.opened)) << c.name;
            EXPECT_FALSE(f.pending()->ReadOnly) << c.name;
        }
        ASSERT_EQ(f.boxes->boxes.size(), c.message ? 1u : 0u) << c.name;
        if (c.message) {
            EXPECT_EQ(f.boxes->boxes[0].message, qtTrId("ProjectView_FileCannotBeOpenedMessage"));
        }
    }
}

// The real event road: enter, move and drop as the window system delivers them.
TEST(ProjectViewTest, ADroppedFileArrivesThroughTheDragEvents)
{
    StartPage f;
    f.start(false);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(f.file(QStringLiteral("a.vanrik")))});
    const QPoint at = f.page()->rect().center();

    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.page(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::LinkAction);
    EXPECT_EQ(f.page()->toolTip(), qtTrId("ProjectView_DragCaption"));
    QDragMoveEvent move(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.page(), &move);
    EXPECT_TRUE(move.isAccepted());
    QDragLeaveEvent leave;
    QApplication::sendEvent(f.page(), &leave);
    EXPECT_TRUE(f.page()->toolTip().isEmpty()); // a drag that leaves takes its caption along
    QApplication::sendEvent(f.page(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.page(), &drop);
    EXPECT_TRUE(drop.isAccepted());

    ASSERT_TRUE(waitUntil([&] { return f.pending().has_value(); }, 5000)) << f.shownPage().toStdString();
    EXPECT_EQ(f.pending()->Path, f.xdg.file(QStringLiteral("a.vanrik")));
    EXPECT_TRUE(f.boxes->boxes.empty());
}

TEST(ProjectViewTest, TextDraggedOverThePageIsRefused)
{
    StartPage f;
    f.start(false);
    QMimeData data;
    data.setText(QStringLiteral("plan.vanrik"));
    QDragEnterEvent enter(f.page()->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(f.page(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_TRUE(f.page()->toolTip().isEmpty());
}

TEST(ProjectViewTest, AClickSelectsOneEntryAndASecondClickDeselectsIt)
{
    StartPage f;
    f.create();
    f.skipFirstRun();
    f.settings()->AddRecentProject(f.file(QStringLiteral("a.vanrik")));
    f.settings()->AddRecentProject(f.file(QStringLiteral("b.vanrik")));
    f.launch();
    ASSERT_TRUE(waitUntil([&] { return f.page() && f.page()->IsReady(); }));
    auto* first = f.page()->EntryWidget(0);
    auto* second = f.page()->EntryWidget(1);
    ASSERT_TRUE(first && second);
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_TRUE(first->Model()->IsSelected());
    EXPECT_FALSE(first->SelectionPanel()->isHidden());
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_FALSE(first->Model()->IsSelected());
    EXPECT_TRUE(first->SelectionPanel()->isHidden());
    EXPECT_TRUE(second->Model()->IsSelected());
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_FALSE(second->Model()->IsSelected());
}

TEST(ProjectViewTest, TheKeyboardSelectsAnEntryAsAClickDoes)
{
    StartPage f;
    f.create();
    f.skipFirstRun();
    f.settings()->AddRecentProject(f.file(QStringLiteral("a.vanrik")));
    f.launch();
    ASSERT_TRUE(waitUntil([&] { return f.page() && f.page()->IsReady(); }));
    auto* entry = f.page()->EntryWidget(0);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(entry->accessibleName(), QStringLiteral("a"));
    QTest::keyClick(entry, Qt::Key_Space);
    EXPECT_TRUE(entry->Model()->IsSelected());
    auto* open = entry->SelectionPanel()->findChild<QPushButton*>(QStringLiteral("EntryOpen"));
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->isVisibleTo(entry));
    EXPECT_TRUE(open->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_FALSE(entry->Model()->IsSelected());
}

TEST(ProjectViewTest, BackFromAProjectClosesItAfterTheDelayAndRetriesWithTheSkipFlag)
{
    StartPage f;
    f.start();
    const QString path = f.xdg.file(QStringLiteral("Retry.vanrik"));
    OpenProjectMessage message;
    message.Path = path;
    message.CreateNew = true;
    message.PreferredIcons = PreferredIcons::International;
    ASSERT_TRUE(runSync(OpenProjectHelper::OpenProject(message, *f.app, *f.boxes)));
    ASSERT_TRUE(f.waitForProject());

    // The project page asks for another attempt and goes back.
    OpenProjectMessage failed = message;
    failed.CreateNew = false;
    failed.Result = DirectlyOpenProjectResult{false, true, true};
    ProjectView::ReportOpenOutcome(f.frame(), failed);
    ASSERT_TRUE(f.frame()->GoBack());
    ASSERT_TRUE(waitUntil([&] { return f.page() && f.delay->pendingCount() >= 1; }, 3000));
    EXPECT_TRUE(f.frame()->BackStack().isEmpty());
    EXPECT_TRUE(f.app->HasProject());
    EXPECT_FALSE(f.logged(QStringLiteral("Project closed.")));

    f.delay->advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(waitUntil([&] { return f.logged(QStringLiteral("Project closed.")); }));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<Visual*>(f.frame()->Content()) != nullptr; }));
    const auto* parameter = std::any_cast<VisualPageParameter>(&f.frame()->CurrentParameter());
    ASSERT_NE(parameter, nullptr);
    EXPECT_TRUE(parameter->Message.SkipUnsupportedClientCheck);
    EXPECT_FALSE(parameter->Message.Result);
    EXPECT_EQ(parameter->Message.Path, path);
    EXPECT_TRUE(f.waitForProject());
}

TEST(ProjectViewTest, AStartWithACommentsFileShowsTheHintAndOpensNothing)
{
    StartPage f;
    f.start();
    const QString path = f.file(QStringLiteral("a.vanrik"));
    f.frame()->Navigate(PageType::Of<ProjectView>(), ProjectViewPageParameter{path, true, true});
    ASSERT_TRUE(waitUntil([&] { return f.page() && f.page()->IsReady(); }));
    EXPECT_FALSE(f.page()->findChild<QWidget*>(QStringLiteral("CommentsTeaching"))->isHidden());
    EXPECT_EQ(f.shownPage(), QStringLiteral("ProjectView"));
    EXPECT_FALSE(f.app->HasProject());
}

TEST(ProjectViewTest, AnAcceptedDisclaimerLeavesTheBackStack)
{
    StartPage f;
    f.start(false);
    runSync(f.page()->ViewModel()->CreateAndOpenProject(f.xdg.file(QStringLiteral("a.vanrik")), false));
    ASSERT_TRUE(waitUntil([&] { return f.shownPage() == QStringLiteral("DisclaimerView"); }, 5000));
    QTest::mouseClick(qobject_cast<DisclaimerView*>(f.frame()->Content())->AcceptButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return f.shownPage() == QStringLiteral("Visual"); }));
    ASSERT_EQ(f.frame()->BackStack().size(), 1);
    EXPECT_EQ(f.frame()->BackStack().last().SourcePageType, PageType::Of<ProjectView>());
    EXPECT_TRUE(f.settings()->LastTimeDisclaimerAccepted());
}

TEST(ProjectViewTest, AProjectOpenElsewhereIsReportedAndTheStartPageReturns)
{
    StartPage g;
    g.start(false);
    const QString busy = g.xdg.file(QStringLiteral("busy.vanrik"));
    QLocalServer other;
    ASSERT_TRUE(other.listen(AppInstanceHelper::ServerPathFor(AppInstanceHelper::PathToKeyNormalization(busy))));
    runSync(g.page()->ViewModel()->OpenProject(busy, false));
    ASSERT_TRUE(waitUntil([&] { return g.shownPage() == QStringLiteral("DisclaimerView"); }, 5000));
    runSync(qobject_cast<DisclaimerView*>(g.frame()->Content())->Accept());
    ASSERT_TRUE(waitUntil([&] { return g.shownPage() == QStringLiteral("ProjectView"); }));
    ASSERT_FALSE(g.boxes->boxes.empty());
    EXPECT_EQ(g.boxes->boxes.back().title, QStringLiteral("Projekt schon geöffnet"));
    EXPECT_FALSE(g.app->HasProject());
    EXPECT_TRUE(g.settings()->LastTimeDisclaimerAccepted());

    // Creating over the file the other process holds is refused and leaves the file.
    QFile held(busy);
    ASSERT_TRUE(held.open(QIODevice::WriteOnly));
    held.write("theirs");
    held.close();
    g.delay->advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(waitUntil([&] { return g.page() && g.page()->IsReady(); }, 5000));
    g.boxes->boxes.clear();
    runSync(g.page()->ViewModel()->CreateAndOpenProject(busy, false));
    ASSERT_EQ(g.boxes->boxes.size(), 1u);
    EXPECT_EQ(g.boxes->boxes[0].message, qtTrId("ProjectViewVM_CannotOverwrite"));
    EXPECT_TRUE(QFile::exists(busy));
    EXPECT_EQ(g.shownPage(), QStringLiteral("ProjectView"));
}

// The welcome page and the project disclaimer name the main window; the first-run disclaimer copies a selection
// with its line breaks as line breaks.
TEST(ProjectViewTest, ThePagesBeforeTheProjectsNameTheWindowAndTheDisclaimerCopiesLines)
{
    StartPage f;
    f.launch();
    ASSERT_EQ(f.shownPage(), QStringLiteral("AcceptFirstRunDisclaimer"));
    auto* first = qobject_cast<AcceptFirstRunDisclaimer*>(f.frame()->Content());
    auto* text = first->findChild<QTextEdit*>(QStringLiteral("DisclaimerText"));
    ASSERT_TRUE(text);
    const QString all = text->toPlainText();
    const qsizetype lineBreak = all.indexOf(u'\n');
    ASSERT_GT(lineBreak, 0);
    QTextCursor selection(text->document());
    selection.setPosition(lineBreak + 4, QTextCursor::KeepAnchor);
    text->setTextCursor(selection);
    Q_EMIT text->customContextMenuRequested(QPoint(4, 4));
    auto* menu = text->findChild<QMenu*>();
    ASSERT_TRUE(menu && !menu->actions().isEmpty());
    menu->actions().first()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), all.left(lineBreak + 4));
    menu->close();

    QTest::mouseClick(first->AcceptButton(), Qt::LeftButton);
    ASSERT_EQ(f.shownPage(), QStringLiteral("WelcomeView"));
    EXPECT_EQ(f.window()->VanrikBindableTitle(), QStringLiteral("vanrik - Willkommen"));
    QTest::mouseClick(f.frame()->Content()->findChild<QPushButton*>(QStringLiteral("ContinueButton")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return f.page() && f.page()->IsReady(); }));

    runSync(f.page()->ViewModel()->OpenProject(f.file(QStringLiteral("a.vanrik")), false));
    ASSERT_TRUE(waitUntil([&] { return f.shownPage() == QStringLiteral("DisclaimerView"); }, 5000));
    EXPECT_EQ(f.window()->VanrikBindableTitle(), QStringLiteral("vanrik - Haftungsausschluss"));
}

// The welcome page shows the mark over the brand background. The start view carries the mark whose Ctrl+Shift
// release opens the data folder, its hints in framed boxes over the brand background, and each recent project with
// its document icon, the Quillet one for Quillet projects.
TEST(ProjectViewTest, TheWelcomeAndStartViewsCarryTheBrand)
{
    StartPage f;
    auto explorer = std::make_shared<FakeExplorer>();
    const auto more = f.configureMore;
    f.configureMore = [&, more](ServiceCollection& s) {
        more(s);
        s.Add<IExplorerService>(ServiceLifetime::Singleton, [explorer](ServiceResolver&) { return explorer; });
    };
    f.create();
    const QString regular = f.file(QStringLiteral("Neubau.vanrik"));
    const QString quillet = f.file(QStringLiteral("Bestand.vanrik-quillet"));
    f.settings()->AddRecentProject(regular);
    f.settings()->AddRecentProject(quillet);
    f.launch();
    f.window()->resize(1280, 800);
    f.window()->show();
    ASSERT_EQ(f.shownPage(), QStringLiteral("AcceptFirstRunDisclaimer"));
    QTest::mouseClick(qobject_cast<AcceptFirstRunDisclaimer*>(f.frame()->Content())->AcceptButton(), Qt::LeftButton);
    auto* welcome = qobject_cast<WelcomeView*>(f.frame()->Content());
    ASSERT_TRUE(welcome);
    ASSERT_TRUE(welcome->BrandLogo() && welcome->Background());
    EXPECT_TRUE(welcome->BrandLogo()->isVisible());
    EXPECT_EQ(welcome->Background()->geometry(), welcome->rect());
    EXPECT_GT(welcome->Background()->VMax(), 0);
    ASSERT_TRUE(saveEvidence(*f.window(), QStringLiteral("welcome-page")));
    welcome->ContinueWithoutSignIn();
    ASSERT_TRUE(waitUntil([&] { return f.page() && f.page()->IsReady(); }));

    AnnotatedLogo* logo = f.page()->BrandLogo();
    ASSERT_TRUE(logo && logo->isVisible());
    QDir().mkpath(f.xdg.file(QStringLiteral("data/vanrik")));
    QTest::mouseRelease(logo, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, logo->rect().center());
    ASSERT_TRUE(waitUntil([&] { return !explorer->opened.isEmpty(); }, 5000));
    EXPECT_EQ(explorer->opened, QStringList{f.xdg.file(QStringLiteral("data/vanrik"))});

    for (const char* name : {"LegacySignInReminder", "CommentsTeaching"}) {
        auto* box = f.page()->findChild<ProjectViewInfoBox*>(QLatin1String(name));
        ASSERT_TRUE(box) << name;
        EXPECT_TRUE(box->ShowBrandBackground()) << name;
    }
    auto* reminder = f.page()->findChild<ProjectViewInfoBox*>(QStringLiteral("LegacySignInReminder"));
    QStringList buttons;
    for (QAbstractButton* button : reminder->Buttons())
        buttons << button->objectName();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("LegacySignInDismiss"), QStringLiteral("LegacySignInAgain")}));

    // The entries of the last filling of the list show once their events have run; those of earlier ones go.
    const auto shownEntries = [&] {
        QList<ProjectJournalEntryWidget*> shown;
        for (auto* entry : f.page()->findChildren<ProjectJournalEntryWidget*>())
            if (entry->isVisible())
                shown << entry;
        return shown;
    };
    ASSERT_TRUE(waitUntil([&] { return shownEntries().size() == 2; }, 5000));
    std::map<QString, bool> icons;
    for (auto* entry : shownEntries()) {
        auto* icon = entry->findChild<DocIcon*>(QStringLiteral("EntryIcon"));
        ASSERT_TRUE(icon);
        EXPECT_TRUE(icon->isVisible());
        icons[entry->accessibleName()] = icon->IsQuillet();
    }
    EXPECT_EQ(icons, (std::map<QString, bool>{{QStringLiteral("Neubau"), false}, {QStringLiteral("Bestand"), true}}));
    f.page()->ViewModel()->SetShowVanrikCommentsTeaching(true);
    auto* hint = f.page()->findChild<ProjectViewInfoBox*>(QStringLiteral("CommentsTeaching"));
    ASSERT_TRUE(waitUntil([&] { return hint->isVisible() && hint->BrandBackgroundWidget()->isVisible(); }, 5000));
    ASSERT_TRUE(saveEvidence(*f.window(), QStringLiteral("start-page-brand")));
}

TEST(ProjectViewTest, DecliningTheFirstRunDisclaimerStoresNothingAndCloses)
{
    StartPage f;
    f.launch();
    ASSERT_EQ(f.shownPage(), QStringLiteral("AcceptFirstRunDisclaimer"));
    auto* page = qobject_cast<AcceptFirstRunDisclaimer*>(f.frame()->Content());
    ASSERT_TRUE(page && page->ShowButtons());
    QTest::mouseClick(page->DeclineButton(), Qt::LeftButton);
    EXPECT_TRUE(f.window()->IsClosed());
    EXPECT_EQ(f.settings()->Get(QStringLiteral("LastVersionDisclaimerAccepted"), Version()), Version());
}

TEST(StartPageEndToEndTest, FirstStartCreatesAProjectThroughThePickerAndOffersItAgain)
{
    StartPage f;
    f.launch();
    for (const char* name : {"AcceptFirstRunDisclaimer", "WelcomeView"}) {
        ASSERT_EQ(f.shownPage(), QString::fromLatin1(name));
        QTest::mouseClick(f.frame()->Content()->findChild<QPushButton*>(QStringLiteral("ContinueButton")), Qt::LeftButton);
    }
    ASSERT_TRUE(waitUntil([&] { return f.page() && f.page()->IsReady(); }));
    QDir().mkpath(QStringLiteral("evidence"));
    ASSERT_TRUE(f.window()->grab().save(QStringLiteral("evidence/start-page.png")));

    // A fresh account: its documents folder is named but not made yet.
    const QString documents = f.xdg.file(QStringLiteral("Dokumente"));
    {
        QFile dirs(f.xdg.file(QStringLiteral("config/user-dirs.dirs")));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
    }
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);
    f.pickers->answers.push_back(f.xdg.file(QStringLiteral("plan")));
    QTest::mouseClick(f.page()->findChild<QPushButton*>(QStringLiteral("NewProjectButton")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return f.shownPage() == QStringLiteral("DisclaimerView"); }));
    ASSERT_EQ(f.boxes->boxes.size(), 1u); // the symbol question
    EXPECT_EQ(f.boxes->boxes[0].title, qtTrId("ProjectViewVM_IconChoiceTitle"));
    EXPECT_EQ(f.pickers->requests.back().saveChoices.front().extension, QStringLiteral(".vanrik"));
    // The dialog starts there all the same.
    EXPECT_EQ(f.pickers->requests.back().startFolder, documents);
    EXPECT_TRUE(QFileInfo(documents).isDir()) << documents.toStdString();
    QTest::mouseClick(qobject_cast<DisclaimerView*>(f.frame()->Content())->AcceptButton(), Qt::LeftButton);
    ASSERT_TRUE(f.waitForProject());
    const QString path = f.xdg.file(QStringLiteral("plan.vanrik"));
    EXPECT_TRUE(QFile::exists(path));
    QFile project(path);
    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    EXPECT_TRUE(project.read(16).startsWith("SQLite format 3"));
    project.close();
    ASSERT_TRUE(f.window()->grab().save(QStringLiteral("evidence/project-created.png")));

    f.window()->close();
    ASSERT_TRUE(f.window()->IsClosed());
    f.app.reset();
    f.create();
    f.launch();
    ASSERT_TRUE(waitUntil([&] { return f.page() && f.page()->IsReady(); }));
    ASSERT_NE(f.page()->EntryWidget(0), nullptr);
    EXPECT_EQ(f.page()->EntryWidget(0)->Model()->Path(), path);
    EXPECT_TRUE(f.page()->EntryWidget(0)->Model()->SuggestOpenAsLastProject());
    EXPECT_FALSE(f.page()->EntryWidget(0)->ReopenOffer()->isHidden());
}


// The properties window from the open project, which closes with it, and the settings window from the start page.
TEST(StartPageEndToEndTest, PropertiesAndSettingsWindows)
{
    StartPage f;
    f.start();
    QDir().mkpath(QStringLiteral("evidence"));

    QTest::mouseClick(f.page()->findChild<QToolButton*>(QStringLiteral("SettingsButton")), Qt::LeftButton);
    QPointer<AuxWindow> settings = f.page()->SettingsWindow();
    ASSERT_TRUE(settings);
    auto* navigation = qobject_cast<SettingsNavigation*>(settings->ContentFrame()->Content());
    ASSERT_TRUE(navigation);
    EXPECT_EQ(navigation->ContentFrame()->CurrentSourcePageType().Name, QStringLiteral("SettingsPage"));
    settings->resize(900, 700);
    ASSERT_TRUE(settings->grab().save(QStringLiteral("evidence/settings.png")));
    // The same window is brought forward on the asked sub-page.
    f.page()->OpenSettingsWindow(SettingsPageParameter{QStringLiteral("About")});
    EXPECT_EQ(f.page()->SettingsWindow(), settings.data());
    navigation = qobject_cast<SettingsNavigation*>(settings->ContentFrame()->Content());
    ASSERT_TRUE(navigation);
    EXPECT_EQ(navigation->ContentFrame()->CurrentSourcePageType().Name, QStringLiteral("About"));
    settings->close();

    OpenProjectMessage message;
    message.Path = f.xdg.file(QStringLiteral("Halle.vanrik"));
    message.CreateNew = true;
    message.PreferredIcons = PreferredIcons::International;
    ASSERT_TRUE(runSync(OpenProjectHelper::OpenProject(message, *f.app, *f.boxes)));
    ASSERT_TRUE(f.waitForProject());
    runSync(AppServices::Require<IOpenDudazaWindowService>()->OpenPropertiesPage());
    auto windows = AppServices::Require<AuxWindowInstanceManager>();
    QPointer<AuxWindow> properties = windows->WindowOfKind(WindowKind::ProjectProperties);
    ASSERT_TRUE(properties);
    auto* propertiesNavigation = qobject_cast<ProjectPropertiesNavigation*>(properties->ContentFrame()->Content());
    ASSERT_TRUE(propertiesNavigation);
    auto* page = qobject_cast<ProjectProperties*>(propertiesNavigation->ContentFrame()->Content());
    ASSERT_TRUE(page);
    qobject_cast<QLineEdit*>(page->Field(QStringLiteral("ObjectName")))->setText(QStringLiteral("Halle 3"));
    ASSERT_TRUE(properties->grab().save(QStringLiteral("evidence/project-properties.png")));

    // Back to the start page, which closes the project and with it the window.
    ASSERT_TRUE(f.frame()->GoBack());
    ASSERT_TRUE(waitUntil([&] { return f.page() && f.delay->pendingCount() >= 1; }, 3000));
    f.delay->advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(waitUntil([&] { return f.logged(QStringLiteral("Project closed.")); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!properties || !properties->isVisible());
}

// The settings window of the start page goes with the page: the open project's settings command then shows the
// one settings window, not a second beside the first.
TEST(StartPageEndToEndTest, LeavingTheStartPageClosesItsSettingsWindow)
{
    StartPage f;
    f.start();
    QTest::mouseClick(f.page()->findChild<QToolButton*>(QStringLiteral("SettingsButton")), Qt::LeftButton);
    QPointer<AuxWindow> settings = f.page()->SettingsWindow();
    ASSERT_TRUE(settings && settings->isVisible());
    QPointer<ProjectView> start = f.page();

    OpenProjectMessage message;
    message.Path = f.xdg.file(QStringLiteral("Halle.vanrik"));
    message.CreateNew = true;
    message.PreferredIcons = PreferredIcons::International;
    ASSERT_TRUE(runSync(OpenProjectHelper::OpenProject(message, *f.app, *f.boxes)));
    ASSERT_TRUE(f.waitForProject());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!settings || !settings->isVisible());
    if (start) {
        EXPECT_EQ(start->SettingsWindow(), nullptr);
    }

    runSync(AppServices::Require<IOpenDudazaWindowService>()->OpenSettingsWindow());
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<AuxWindow*>(w);
        if (window && window->isVisible() && qobject_cast<SettingsNavigation*>(window->ContentFrame()->Content()))
            ++shown;
    }
    EXPECT_EQ(shown, 1);
}

// The menu items of the settings and of the help carry the glyphs of their pages; the about pages are reached
// from both menus.
TEST(StartPageEndToEndTest, TheMenuItemsCarryTheirGlyphsAndOpenTheirPages)
{
    StartPage f;
    f.apiEndpoint = QStringLiteral("https://host");
    f.start();
    auto glyph = [](const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); };
    struct Case
    {
        const char* button;
        const char* item;
        VanrikFontIcon::Glyph glyph;
        const char* page; // shown in the settings window; none: the browser
    };
    const Case cases[] = {
        {"SettingsButton", "SettingsItem", VanrikFontIcon::Settings, "SettingsPage"},
        {"SettingsButton", "ReleaseNotesItem", VanrikFontIcon::WhatsNew, "ReleaseNotes"},
        {"SettingsButton", "SupportItem", VanrikFontIcon::Support, "Support"},
        {"SettingsButton", "AboutItem", VanrikFontIcon::Info, "About"},
        {"HelpButton", "HelpItem", VanrikFontIcon::Help, nullptr},
        {"HelpButton", "HelpAboutItem", VanrikFontIcon::Info, "About"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        auto* button = f.page()->findChild<QToolButton*>(QLatin1String(c.button));
        ASSERT_TRUE(button && button->menu());
        auto* action = button->menu()->findChild<QAction*>(QLatin1String(c.item));
        ASSERT_TRUE(action);
        EXPECT_EQ(glyph(action->icon()), glyph(VanrikFontIcon::CreateFontIcon(c.glyph)));
        f.launcher->opened.clear();
        action->trigger();
        QCoreApplication::processEvents();
        if (!c.page) {
            EXPECT_EQ(f.launcher->opened.size(), 1u);
            continue;
        }
        QPointer<AuxWindow> settings = f.page()->SettingsWindow();
        ASSERT_TRUE(settings);
        auto* navigation = qobject_cast<SettingsNavigation*>(settings->ContentFrame()->Content());
        ASSERT_TRUE(navigation);
        EXPECT_EQ(navigation->ContentFrame()->CurrentSourcePageType().Name, QLatin1String(c.page));
    }
    EXPECT_EQ(glyph(f.page()->findChild<QToolButton*>(QStringLiteral("SettingsButton"))->icon()),
              glyph(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Settings)));
    EXPECT_EQ(glyph(f.page()->findChild<QToolButton*>(QStringLiteral("HelpButton"))->icon()),
              glyph(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Help)));
    f.page()->SettingsWindow()->close();
}

// The help joins the configured address and its path with one slash; without an address it is disabled and says why.
TEST(StartPageEndToEndTest, HelpOpensTheJoinedAddressOrIsDisabled)
{
    const struct
    {
        const char* endpoint;
        const char* opens; // none: disabled
    } cases[] = {
        {"https://host", "https://host/link/help"},
        {"https://host/", "https://host/link/help"},
        {"https://host/hilfe", "https://host/hilfe/link/help"},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint);
        StartPage f;
        f.apiEndpoint = QString::fromLatin1(c.endpoint);
        f.start();
        auto* help = f.page()->findChild<QToolButton*>(QStringLiteral("HelpButton"));
        ASSERT_NE(help, nullptr);
        auto* item = help->menu()->findChild<QAction*>(QStringLiteral("HelpItem"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isEnabled(), c.opens != nullptr);
        EXPECT_EQ(help->toolTip().isEmpty(), c.opens != nullptr);
        // The about pages stay reachable through the same button.
        EXPECT_TRUE(help->isEnabled());
        QTest::mouseClick(help, Qt::LeftButton);
        QCoreApplication::processEvents();
        if (!c.opens) {
            EXPECT_TRUE(f.launcher->opened.empty());
            continue;
        }
        ASSERT_EQ(f.launcher->opened.size(), 1u);
        EXPECT_EQ(f.launcher->opened[0].toString(), QString::fromLatin1(c.opens));
    }
}

} // namespace

TEST(ProjectViewTest, TheStartPageShowsTheMakersNewsAndItsNotice)
{
    ProxyEnvironment noProxy;
    StandInHttpServer site(TestCertificates::Get().Server, TestCertificates::Get().ServerKey);
    const QString origin = QStringLiteral("https://127.0.0.1:%1").arg(site.Port());
    QStringList items;
    const char* titles[] = {"Brandfallsteuermatrix in zehn Minuten", "Neu: Zonen aus dem Grundriss",
                            "Pr&uuml;fbuch f&uuml;r die Abnahme", "Tipps f&uuml;r gro&szlig;e Projekte",
                            "Export nach PDF und ODS", "Koppler richtig planen", "Quillet-Projekte teilen",
                            "Der achte Beitrag"};
    for (int i = 0; i < 8; ++i)
        items << QStringLiteral(R"({"url":"%1/blog/%2","title":"%3","summary":"&lt;p&gt;Was ist neu in Ausgabe %2? Mehr &uuml;ber Planung, Pr&uuml;fung und Export.&lt;/p&gt;","date_published":"2025-02-0%2T09:00:00+01:00"%4})")
                     .arg(origin).arg(i + 1).arg(QString::fromUtf8(titles[i]))
                     .arg(i % 2 == 0 ? QStringLiteral(R"(,"image":"%1/img/%2.png")").arg(origin).arg(i + 1) : QString());
    site.SetReply(QStringLiteral("/blog/feed/json"),
                  CannedReply::Text(200, "OK", QStringLiteral(R"({"version":"1.1","items":[%1]})").arg(items.join(u',')).toUtf8(),
                                    "application/json"));
    site.SetReply(QStringLiteral("/update/vanrik-user-notifications.json"),
                  CannedReply::Text(200, "OK",
                                    R"({"notifications":[{"id":"9d0c7c5e-51a3-4a43-9d5e-0d4c6b2e7f01","title":"Wartung",
                                        "message":"Am Samstag ist der Dienst kurz nicht erreichbar.","conditions":{}}]})",
                                    "application/json"));
    site.SetHandler([](const RecordedRequest& r) {
        QImage picture(240, 160, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv((r.Path.mid(5, 1).toInt() * 47) % 360, 120, 200));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return CannedReply::Text(200, "OK", png, "image/png");
    });

    StartPage h;
    h.configureMore = [&h, origin, &site](ServiceCollection& s) {
        s.Add<IFilePickerBackend>(ServiceLifetime::Singleton, [p = h.pickers](ServiceResolver&) { return p; });
        s.Add<IDelay>(ServiceLifetime::Singleton, [d = h.delay](ServiceResolver&) { return d; });
        s.Add<IVanrikWebLauncher>(ServiceLifetime::Singleton, [l = h.launcher](ServiceResolver&) { return l; });
        s.Add<OnlineAddresses>(ServiceLifetime::Singleton, [origin, &site](ServiceResolver&) {
            auto a = std::make_shared<OnlineAddresses>();
            a->Website = origin;
            a->NotificationsAddress = site.Url(QStringLiteral("/update/vanrik-user-notifications.json")).toString();
            return a;
        });
    };
    h.start();
    ASSERT_EQ(h.boxes->boxes.size(), 1u);
    EXPECT_EQ(h.boxes->boxes[0].title, u"Wartung");

    auto* news = h.page()->findChild<NewsFeed*>();
    ASSERT_NE(news, nullptr);
    ASSERT_TRUE(waitUntil([news] {
        const auto& posts = news->ViewModel()->BlogPosts();
        return posts.Count() == 7 && posts[0]->Thumbnail() && posts[6]->Thumbnail();
    }, 15000));
    QCoreApplication::processEvents();
    EXPECT_EQ(news->findChildren<QWidget*>(QStringLiteral("BlogPost")).size(), 7);
    EXPECT_EQ(news->findChildren<QWidget*>(QStringLiteral("PlaceholderPicture")).size(), 3);
    EXPECT_FALSE(news->findChild<QWidget*>(QStringLiteral("FailurePanel"))->isVisible());

    h.window()->resize(1280, 800);
    QCoreApplication::processEvents();
    QDir().mkpath(QStringLiteral("evidence"));
    EXPECT_TRUE(h.window()->grab().save(QStringLiteral("evidence/start-page-news.png")));

    QTest::mouseClick(news->findChild<QWidget*>(QStringLiteral("PostTeaser")), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_FALSE(h.launcher->opened.empty());
    EXPECT_EQ(h.launcher->opened.back().path(), u"/blog/1");
    EXPECT_EQ(h.launcher->opened.back().query(), u"mtm_campaign=app&mtm_kwd=project-view-single-blog");
}
