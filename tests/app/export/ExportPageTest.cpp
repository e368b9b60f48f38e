// The export window's matrix and list page, its Quillet page and its navigation, over a real project file with a
// scripted picker and a recording preview.
#include "app/export/CategorySelectionTree.h"
#include "app/controls/InfoBar.h"
#include "app/controls/TextFit.h"
#include "app/services/ActingAsAnotherUser.h"
#include "app/services/FileSizeLimit.h"
#include "app/export/ExportNavigation.h"
#include "app/export/ExportPage.h"
#include "app/export/ExportPageFakes.h"
#include "app/export/ExportPagesFixture.h"
#include "app/export/ExportQuilletPage.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/model/Zone.h"
#include "data/model/VanrikImage.h"
#include "data/settings/IAppSettings.h"
#include "data/service/ExportPageParameter.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/export/MatrixExportPageVM.h"
#include "common/LanguageScope.h"
#include "utility/Errors.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct PageHost
{
    FakePreviewFactory previews;
    ExportHost h;
    bool registered = (h.pages.add(PageType::Of<ExportNavigation>()), h.pages.add(PageType::Of<ExportPage>()),
                       h.pages.add(PageType::Of<ExportQuilletPage>()), true);

    explicit PageHost(bool viewer = false, bool quillet = false) : h(viewer)
    {
        if (quillet)
            get<ProjectInfo>(*h.scope)->SetInQuilletMode(true);
    }

    template <typename P>
    P* open(std::any parameter = {})
    {
        h.window = std::make_unique<AuxWindow>(PageType::Of<P>(), std::move(parameter), nullptr, false, 0, std::nullopt,
                                               testEnvironment(h.states));
        h.window->resize(800, 720);
        h.window->Activate();
        ExportHost::settle();
        return qobject_cast<P*>(h.window->ContentFrame()->Content());
    }

    ExportPage* openPage(NText option = std::nullopt)
    {
        return open<ExportPage>(ExportPageParameter{QStringLiteral("matrix"), option});
    }

    FakePreview& preview() { return *previews.last; }
    bool overlayShown(QWidget* grid) const
    {
        return !grid->findChildren<ModalPopupWindow*>(Qt::FindDirectChildrenOnly).isEmpty();
    }
};

QStringList shownEntries(const ExportNavigation& navigation)
{
    QStringList tags;
    for (int i = 0; i < navigation.Menu()->count(); ++i)
        if (!navigation.Menu()->item(i)->isHidden())
            tags << navigation.Menu()->item(i)->data(Qt::UserRole).toString();
    return tags;
}

} // namespace

class ExportWindowTextTest : public ::testing::TestWithParam<QLocale::Language>
{
};

// Every text of the window reads whole at the window's default size, the options and the type buttons included.
TEST_P(ExportWindowTextTest, TextsFitTheWindow)
{
    InterfaceLanguage language(GetParam());
    PageHost p;
    p.h.fill();
    auto* navigation = p.open<ExportNavigation>(ExportPageParameter{QStringLiteral("matrix"), std::nullopt});
    ASSERT_TRUE(navigation);
    auto* page = qobject_cast<ExportPage*>(navigation->ContentFrame()->Content());
    ASSERT_TRUE(page);
    choose(page->TypeButton(ExportType::Pruefbuch));
    ExportHost::settle();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QStringList problems = TextFit::Problems(*p.h.window);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(page->TypeButton(ExportType::Pruefbuch)->text(),
              GetParam() == QLocale::English ? QStringLiteral("Inspection book") : QStringLiteral("Prüfbuch"));
    saveEvidence(p.h.window.get(), GetParam() == QLocale::English ? QStringLiteral("export-window-options-en.png")
                                                                  : QStringLiteral("export-window-options-de.png"));
}

INSTANTIATE_TEST_SUITE_P(Languages, ExportWindowTextTest, ::testing::Values(QLocale::German, QLocale::English));

TEST(ExportNavigationTest, SectionsAndStartPageFollowTheProject)
{
    struct Case
    {
        bool viewer;
        bool quillet;
        const char* section;
        const char* page;
        const char* entries;
    };
    const Case cases[] = {
        {false, true, "matrix", "ExportQuilletPage", "quillet,pdf"},
        {false, true, "pdf", "ExportPDFPage", "quillet,pdf"},
        {true, false, "matrix", "ExportPage", "matrix,pdf"},
        {false, false, "unknown", "ExportPage", "matrix,pdf,csv,json"},
        {false, false, "json", "JsonExport", "matrix,pdf,csv,json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        PageHost p(c.viewer, c.quillet);
        auto* navigation = p.open<ExportNavigation>(ExportPageParameter{QLatin1String(c.section), std::nullopt});
        ASSERT_TRUE(navigation);
        EXPECT_EQ(navigation->WindowId(), 19835);
        QWidget* content = navigation->ContentFrame()->Content();
        ASSERT_TRUE(content);
        EXPECT_EQ(content->objectName(), QLatin1String(c.page));
        EXPECT_EQ(shownEntries(*navigation).join(u','), QLatin1String(c.entries));
    }
}

// A section page that fails to open is logged under the window's breadcrumb, reported, and thrown on towards the
// handler of unhandled failures; the window keeps the page it showed.
TEST(ExportNavigationTest, AFailedSectionIsLoggedReportedAndThrownOn)
{
    PageHost p;
    auto* navigation = p.open<ExportNavigation>(ExportPageParameter{QStringLiteral("pdf"), std::nullopt});
    ASSERT_TRUE(navigation);
    QWidget* before = navigation->ContentFrame()->Content();
    ASSERT_TRUE(before);

    QString thrown;
    try {
        navigation->ContentFrame()->Navigate(PageType::Of<ExportPage>(), QStringLiteral("matrix"));
    } catch (const InvalidOperationError& e) {
        thrown = e.message();
    }
    EXPECT_EQ(thrown, QStringLiteral("Invalid parameter type passed to page."));
    EXPECT_EQ(navigation->ContentFrame()->Content(), before);

    ASSERT_EQ(p.h.crashes->captured.size(), 1u);
    QString reported;
    try {
        std::rethrow_exception(p.h.crashes->captured[0]);
    } catch (const InvalidOperationError& e) {
        reported = e.message();
    }
    EXPECT_EQ(reported, thrown);
    int breadcrumbs = 0;
    for (const auto& entry : p.h.host.loggers->log->entries())
        breadcrumbs += entry.message == u"ExportNavigation NavigationFailed" && entry.level == LogLevel::Error;
    EXPECT_EQ(breadcrumbs, 1);
}

TEST(ExportPageTest, TheSubPageChoosesAListAndFrontsThePreview)
{
    struct Case
    {
        NText option;
        ExportType type;
        int tab;
    };
    const Case cases[] = {
        {QStringLiteral("sensorlist"), ExportType::SensorList, ExportPage::kPreviewTab},
        {QStringLiteral("actuatorlist"), ExportType::ActuatorList, ExportPage::kPreviewTab},
        {QStringLiteral("SensorList"), ExportType::CompleteMatrix, ExportPage::kOptionsTab},
        {std::nullopt, ExportType::CompleteMatrix, ExportPage::kOptionsTab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option.value_or(QStringLiteral("<none>")).toStdString());
        PageHost p;
        ExportPage* page = p.openPage(c.option);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->ViewModel()->SelectedExportType(), c.type);
        EXPECT_EQ(page->ExportTabView()->currentIndex(), c.tab);
        EXPECT_EQ(page->ViewModel()->ExportTypePreset(), c.type != ExportType::CompleteMatrix);
        // The type buttons stay reachable when the list hides the options.
        EXPECT_TRUE(page->TypeButton(c.type)->isChecked());
        EXPECT_TRUE(page->TypeButton(ExportType::CompleteMatrix)->isVisible());
        EXPECT_EQ(page->ExportTabView()->isTabVisible(ExportPage::kOptionsTab), c.type == ExportType::CompleteMatrix);
    }

    PageHost p;
    vanrik::Frame frame;
    QString failure;
    auto failed = frame.NavigationFailed.connect([&](NavigationFailedEventArgs& e) {
        e.Handled = true;
        try {
            std::rethrow_exception(e.Exception);
        } catch (const VanrikError& error) {
            failure = error.message();
        }
    });
    EXPECT_FALSE(frame.Navigate(PageType::Of<ExportPage>(), QStringLiteral("matrix")));
    EXPECT_EQ(failure, QStringLiteral("Invalid parameter type passed to page."));
}

TEST(ExportPageTest, OptionsReloadOrRefreshThePreviewByName)
{
    PageHost p;
    p.h.fill();
    ExportPage* page = p.openPage();
    ASSERT_TRUE(page);
    auto& vm = *page->ViewModel();
    FakePreview& preview = p.preview();
    EXPECT_EQ(preview.calls.value(0), QStringLiteral("init"));

    struct Case
    {
        const char* what;
        std::function<void()> change;
        const char* call;
    };
    const Case cases[] = {
        {"sort order", [&] { vm.setSelectedSortOrderItem(vm.ExportSortOrderValues().at(1)); }, "refresh toast=0 action=1"},
        {"grouping", [&] { vm.setGroupBySystem(!vm.GroupBySystem()); }, "refresh toast=0 action=1"},
        {"category switch", [&] { QTest::mouseClick(page->Tree()->FilterBox(), Qt::LeftButton, {}, QPoint(8, 8)); },
         "refresh toast=0 action=1"},
        {"zone switch", [&] { vm.setSelectingZoneNeeded(true); }, "reload"},
        {"matrix as inspection", [&] { vm.setMatrixAsInspection(true); }, "reload"},
        {"aggregated book", [&] { vm.setAggregatedPruefbuch(true); }, "reload"},
        {"sensor switch", [&] { vm.setSelectingSensorNeeded(true); }, "reload"},
        {"export type", [&] { choose(page->TypeButton(ExportType::OverviewMatrix)); }, "reload"},
        {"unconnected sensors", [&] { vm.setHideUnconnectedSensors(true); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        preview.calls.clear();
        c.change();
        ExportHost::settle();
        const QString expected = QLatin1String(c.call);
        EXPECT_EQ(preview.calls.contains(expected), !expected.isEmpty()) << preview.calls.join(u'|').toStdString();
    }
    EXPECT_TRUE(vm.SelectingActuatorCategoriesNeeded());

    // A list type shows the preview after its reload, with the progress over it until the page has loaded.
    choose(page->TypeButton(ExportType::ZoneList));
    ExportHost::settle();
    EXPECT_EQ(vm.SelectedExportType(), ExportType::ZoneList);
    EXPECT_EQ(page->ExportTabView()->currentIndex(), ExportPage::kPreviewTab);
    EXPECT_TRUE(vm.IsPreviewShowing());
    EXPECT_TRUE(vm.IsLoading());
    EXPECT_TRUE(p.overlayShown(page->PreviewGrid()));
    EXPECT_FALSE(page->ExportButton()->isEnabled());
    // The preview's buttons sit together at the start of its toolbar.
    auto* refresh = page->findChild<QToolButton*>(QStringLiteral("RefreshButton"));
    auto* zoomOut = page->findChild<QToolButton*>(QStringLiteral("ZoomOutButton"));
    ASSERT_TRUE(refresh && zoomOut && refresh->isVisible());
    EXPECT_LT(zoomOut->geometry().right() - refresh->geometry().left(), 4 * refresh->sizeHint().width());
    vm.setIsLoading(false);
    EXPECT_FALSE(p.overlayShown(page->PreviewGrid()));
    EXPECT_TRUE(page->ExportButton()->isEnabled());

    // The refresh button asks for the toast; the model's own request does not.
    preview.calls.clear();
    vm.PreviewNeedsRefresh.emit();
    EXPECT_EQ(preview.calls, QStringList{QStringLiteral("refresh toast=0 action=0")});
}

TEST(ExportPageTest, AnOverlayLeftFromAnEarlierLoadGoesWhenThePreviewShowsIdle)
{
    PageHost p;
    ExportPage* page = p.openPage();
    ASSERT_TRUE(page);
    auto& vm = *page->ViewModel();
    page->ExportTabView()->setCurrentIndex(ExportPage::kPreviewTab);
    EXPECT_TRUE(p.overlayShown(page->PreviewGrid()));
    page->ExportTabView()->setCurrentIndex(ExportPage::kOptionsTab);
    vm.setIsLoading(false);
    EXPECT_TRUE(p.overlayShown(page->PreviewGrid()));
    p.preview().domLoaded = true;
    page->ExportTabView()->setCurrentIndex(ExportPage::kPreviewTab);
    ExportHost::settle();
    EXPECT_FALSE(p.overlayShown(page->PreviewGrid()));
    EXPECT_FALSE(vm.IsLoading());

    // A crashed preview shows no progress.
    PageHost crashed;
    crashed.previews.crashed = true;
    ExportPage* other = crashed.openPage();
    other->ExportTabView()->setCurrentIndex(ExportPage::kPreviewTab);
    EXPECT_FALSE(other->ViewModel()->IsLoading());
    EXPECT_FALSE(crashed.overlayShown(other->PreviewGrid()));
}

TEST(ExportPageTest, SavesOfferTheButtonsFormatFirstAndTheChosenTypeDecides)
{
    PageHost p;
    p.h.fill();
    auto* navigation = p.open<ExportNavigation>(ExportPageParameter{QStringLiteral("matrix"), std::nullopt});
    ASSERT_TRUE(navigation);
    auto* page = qobject_cast<ExportPage*>(navigation->ContentFrame()->Content());
    ASSERT_TRUE(page);
    const std::vector<FileTypeChoice> odsFirst{{QStringLiteral("Tabellenformat"), QStringLiteral(".ods")},
                                               {QStringLiteral("PDF"), QStringLiteral(".pdf")}};
    const std::vector<FileTypeChoice> pdfFirst{odsFirst[1], odsFirst[0]};

    // The export button, a spreadsheet.
    const QString ods = p.h.file(QStringLiteral("Matrix.ods"));
    p.h.pickers->answers.push_back(ods);
    QTest::mouseClick(page->ExportButton(), Qt::LeftButton);
    ASSERT_TRUE(p.h.waitFor([&] { return page->Bar()->IsOpen(); }));
    ASSERT_EQ(p.h.pickers->requests.size(), 1u);
    EXPECT_EQ(p.h.pickers->requests[0].saveChoices, odsFirst);
    EXPECT_EQ(p.h.pickers->requests[0].suggestedFileName, page->ViewModel()->SuggestedFileName());
    EXPECT_EQ(page->Bar()->GetSeverity(), InfoBar::Severity::Success);
    EXPECT_EQ(page->Bar()->Message(), QStringLiteral("Ihr Dokument wurde erfolgreich gespeichert."));
    ASSERT_TRUE(page->Bar()->ActionButton());
    EXPECT_EQ(page->Bar()->ActionButton()->text(), QStringLiteral("Datei öffnen"));
    EXPECT_EQ(p.h.tracked(QStringLiteral("ExportingODS")), 1);
    const QByteArray written = readAll(ods);
    EXPECT_TRUE(written.startsWith("PK"));
    EXPECT_TRUE(written.contains("application/vnd.oasis.opendocument.spreadsheet"));
    EXPECT_FALSE(p.preview().calls.contains(QStringLiteral("print")));

    // An option change closes the message.
    page->ViewModel()->setHideUnconnectedSensors(true);
    EXPECT_FALSE(page->Bar()->IsOpen());

    // The PDF button, and the export button with a PDF chosen: both print the preview, owned by the window.
    for (QPushButton* button : {page->PdfButton(), page->ExportButton()}) {
        SCOPED_TRACE(button->objectName().toStdString());
        p.h.pickers->requests.clear();
        p.preview().calls.clear();
        const QString pdf = p.h.file(button->objectName() + QStringLiteral(".pdf"));
        p.h.pickers->answers.push_back(pdf);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(p.h.waitFor([&] { return page->Bar()->IsOpen(); }));
        EXPECT_EQ(p.h.pickers->requests.at(0).saveChoices, button == page->PdfButton() ? pdfFirst : odsFirst);
        EXPECT_EQ(p.preview().calls, QStringList{QStringLiteral("print")});
        EXPECT_EQ(p.preview().printedFor, std::optional<qint64>(ExportNavigation::kWindowId));
        EXPECT_EQ(page->Bar()->GetSeverity(), InfoBar::Severity::Success);
        EXPECT_TRUE(readAll(pdf).startsWith("%PDF-1.7"));
    }
    EXPECT_EQ(p.h.tracked(QStringLiteral("ExportingODS")), 1);

    // A preview that prints nothing: the error, and no file.
    p.preview().prints = false;
    const QString nothing = p.h.file(QStringLiteral("nothing.pdf"));
    p.h.pickers->answers.push_back(nothing);
    QTest::mouseClick(page->PdfButton(), Qt::LeftButton);
    ASSERT_TRUE(p.h.waitFor([&] { return page->Bar()->IsOpen(); }));
    EXPECT_EQ(page->Bar()->GetSeverity(), InfoBar::Severity::Error);
    EXPECT_EQ(page->Bar()->Message(), QStringLiteral("Es ist ein Fehler aufgetreten."));
    EXPECT_FALSE(QFile::exists(nothing));

    // Cancelled: nothing at all.
    page->ViewModel()->setHideUnconnectedSensors(false);
    p.h.pickers->requests.clear();
    QTest::mouseClick(page->ExportButton(), Qt::LeftButton);
    ExportHost::settle();
    EXPECT_EQ(p.h.pickers->requests.size(), 1u);
    EXPECT_FALSE(page->Bar()->IsOpen());

    // A crashed preview does not start a PDF save.
    p.preview().crashed = true;
    p.h.pickers->requests.clear();
    QTest::mouseClick(page->PdfButton(), Qt::LeftButton);
    ExportHost::settle();
    EXPECT_TRUE(p.h.pickers->requests.empty());
}

TEST(ExportPageTest, AReadOnlyTargetKeepsItsBytesAndShowsTheError)
{
    PageHost p;
    p.h.fill();
    ExportPage* page = p.openPage();
    ASSERT_TRUE(page);
    // Every folder above it must let the other user pass: /var/tmp does.
    QTemporaryDir passable(QStringLiteral("/var/tmp/vanrik-export-XXXXXX"));
    ASSERT_TRUE(passable.isValid());
    const QString target = passable.filePath(QStringLiteral("Matrix.ods"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    const auto readAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(passable.path(), readAndEnter));
    p.h.pickers->answers.push_back(target);
    {
        ActingAsAnotherUser acting;
        QTest::mouseClick(page->ExportButton(), Qt::LeftButton);
        ASSERT_TRUE(p.h.waitFor([&] { return page->Bar()->IsOpen(); }));
    }
    QFile::setPermissions(passable.path(), readAndEnter | QFile::WriteOwner);
    EXPECT_EQ(page->Bar()->GetSeverity(), InfoBar::Severity::Error);
    EXPECT_EQ(page->Bar()->Message(), QStringLiteral("Es ist ein Fehler aufgetreten."));
    QStringList logged;
    for (const auto& entry : p.h.host.loggers->log->entries())
        logged << entry.message;
    EXPECT_TRUE(logged.contains(QStringLiteral("Could not create save-file: UnauthorizedAccessException")))
        << logged.join(u'\n').toStdString();
    EXPECT_EQ(readAll(target), QByteArray("old"));
    EXPECT_FALSE(page->ViewModel()->IsLoading());
    EXPECT_EQ(QDir(passable.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Matrix.ods")});
}

// In a folder that allows no new file the old file is written in place; when the disk fills midway (the size limit
// stands in for it) the error shows and the old file is there as it was, byte for byte.
TEST(ExportPageTest, AnExportThatFailsMidwayInPlaceKeepsTheOldFile)
{
    PageHost p;
    p.h.fill();
    ExportPage* page = p.openPage();
    ASSERT_TRUE(page);
    // The spreadsheet of this project is larger than the limit.
    const QString unlimited = p.h.file(QStringLiteral("unlimited.ods"));
    p.h.pickers->answers.push_back(unlimited);
    QTest::mouseClick(page->ExportButton(), Qt::LeftButton);
    ASSERT_TRUE(p.h.waitFor([&] { return page->Bar()->IsOpen(); }));
    ASSERT_GT(QFileInfo(unlimited).size(), 10000);

    QTemporaryDir passable(QStringLiteral("/var/tmp/vanrik-export-XXXXXX"));
    ASSERT_TRUE(passable.isValid());
    const QString folder = passable.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/Matrix.ods");
    QFile::copy(unlimited, target);
    {
        // An older, smaller spreadsheet.
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(6000));
    }
    const QByteArray old = readAll(target);
    ASSERT_TRUE(ActingAsAnotherUser::own(target));
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    const auto readAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(passable.path(), readAndEnter | QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(folder, readAndEnter));

    p.h.pickers->answers.push_back(target);
    {
        FileSizeLimit limit(10000);
        ASSERT_TRUE(limit.active());
        ActingAsAnotherUser acting;
        QTest::mouseClick(page->ExportButton(), Qt::LeftButton);
        EXPECT_TRUE(p.h.waitFor([&] { return page->Bar()->IsOpen() && !page->ViewModel()->IsLoading(); }));
    }
    QFile::setPermissions(folder, readAndEnter | QFile::WriteOwner);
    EXPECT_EQ(page->Bar()->GetSeverity(), InfoBar::Severity::Error);
    EXPECT_EQ(page->Bar()->Message(), QStringLiteral("Es ist ein Fehler aufgetreten."));
    EXPECT_EQ(readAll(target), old);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Matrix.ods")});
}

// A company logo that is no picture stops every spreadsheet with its cause and where to change it, in the
// interface language.
TEST(ExportPageTest, ALogoThatIsNoPictureNamesTheCauseAndWhereToChangeIt)
{
    PageHost p;
    p.h.fill();
    p.h.settings->SetCompanyLogo(std::make_shared<VanrikImage>(QByteArray("no picture at all")));
    struct Case
    {
        QLocale::Language language;
        ExportType type;
        QString message;
    };
    const Case cases[] = {
        {QLocale::German, ExportType::CompleteMatrix,
         QStringLiteral("Das Firmenlogo konnte nicht erkannt werden. Wählen Sie unter Einstellungen › Ersteller › Logo "
                        "ein anderes Bild.")},
        {QLocale::English, ExportType::Pruefbuch,
         QStringLiteral("The company logo could not be identified. Choose another picture under Settings › Creator › "
                        "Logo.")},
    };
    for (const Case& c : cases) {
        InterfaceLanguage language(c.language);
        ExportPage* page = p.openPage();
        ASSERT_TRUE(page);
        page->ViewModel()->setSelectedExportType(c.type);
        const QString target = p.h.file(QStringLiteral("logo.ods"));
        p.h.pickers->answers.push_back(target);
        page->Bar()->SetIsOpen(false);
        QTest::mouseClick(page->ExportButton(), Qt::LeftButton);
        ASSERT_TRUE(p.h.waitFor([&] { return page->Bar()->IsOpen() && !page->ViewModel()->IsLoading(); }));
        EXPECT_EQ(page->Bar()->GetSeverity(), InfoBar::Severity::Error);
        EXPECT_EQ(page->Bar()->Message(), c.message);
        EXPECT_FALSE(QFile::exists(target));
        saveEvidence(p.h.window.get(), c.language == QLocale::English ? QStringLiteral("export-logo-no-picture-en.png")
                                                                       : QStringLiteral("export-logo-no-picture-de.png"));
    }
}

// The save dialog starts beside the project, and for a kind of file saved elsewhere, where it went last.
TEST(ExportPageTest, TheSaveDialogStartsBesideTheProjectThenWhereTheKindWentLast)
{
    PageHost p;
    p.h.fill();
    ExportPage* page = p.openPage();
    ASSERT_TRUE(page);
    const QString projectFolder = QFileInfo(p.h.file(QStringLiteral("p.vanrik"))).absolutePath();
    QTemporaryDir elsewhere;
    const auto save = [&](QPushButton* button, const QString& path) {
        p.h.pickers->answers.push_back(path);
        page->Bar()->SetIsOpen(false);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(p.h.waitFor([&] { return page->Bar()->IsOpen() && !page->ViewModel()->IsLoading(); }));
        return p.h.pickers->requests.back().startFolder;
    };
    EXPECT_EQ(save(page->ExportButton(), elsewhere.filePath(QStringLiteral("a.ods"))), projectFolder);
    EXPECT_EQ(save(page->ExportButton(), elsewhere.filePath(QStringLiteral("b.ods"))), elsewhere.path());
    // Another kind has not been saved elsewhere yet.
    EXPECT_EQ(save(page->PdfButton(), p.h.file(QStringLiteral("c.pdf"))), projectFolder);
}

TEST(ExportPageTest, ControlsFollowTheModel)
{
    PageHost p(true);
    p.h.fill();
    ExportPage* page = p.openPage();
    ASSERT_TRUE(page);
    auto& vm = *page->ViewModel();
    EXPECT_FALSE(page->VersionBox()->isEnabled());

    // The zone matrix needs no matrix, sort or zone options.
    choose(page->TypeButton(ExportType::ZoneMatrix));
    EXPECT_EQ(vm.SelectedExportType(), ExportType::ZoneMatrix);
    for (const char* panel : {"MatrixPanel", "SortPanel", "ZoneSelectionPanel"})
        EXPECT_TRUE(page->Panel(QLatin1String(panel))->isHidden()) << panel;
    choose(page->TypeButton(ExportType::CompleteMatrix));
    for (const char* panel : {"MatrixPanel", "SortPanel", "ZoneSelectionPanel"})
        EXPECT_FALSE(page->Panel(QLatin1String(panel))->isHidden()) << panel;

    // No zone: no zone switch; the list follows the switch.
    EXPECT_FALSE(vm.HasZones());
    EXPECT_FALSE(page->Box(QStringLiteral("ZoneSwitch"))->isEnabled());
    EXPECT_FALSE(page->ZoneChoice()->isEnabled());

    // The sensor list follows a rename.
    choose(page->TypeButton(ExportType::Pruefplan));
    ASSERT_GE(page->SensorChoice()->count(), 2);
    auto sensor = vm.SensorList().at(0);
    const QString before = page->SensorChoice()->itemText(0);
    sensor->setNumber(QStringLiteral("99"));
    EXPECT_NE(page->SensorChoice()->itemText(0), before);
    EXPECT_EQ(page->SensorChoice()->itemText(0), sensor->FullName());
    QTest::mouseClick(page->Box(QStringLiteral("SensorSwitch")), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(vm.SelectingSensorNeeded());
    EXPECT_TRUE(page->SensorChoice()->isEnabled());
    page->SensorChoice()->setCurrentIndex(1);
    Q_EMIT page->SensorChoice()->activated(1);
    EXPECT_EQ(vm.SelectedSensor(), vm.SensorList().at(1));
}

TEST(ExportQuilletPageTest, ShowsTheSimplifiedMatrixAndPrintsItOnly)
{
    PageHost p(false, true);
    p.h.fill();
    auto* page = p.open<ExportQuilletPage>(ExportPageParameter{QStringLiteral("quillet"), std::nullopt});
    ASSERT_TRUE(page);
    auto vm = page->ViewModel();
    EXPECT_TRUE(vm->IsQuilletMatrixPage());
    EXPECT_EQ(vm->SelectedExportType(), ExportType::QuilletMatrix);
    EXPECT_TRUE(vm->IsPreviewShowing());
    EXPECT_TRUE(vm->IsLoading());
    EXPECT_TRUE(p.overlayShown(page->PreviewGrid()));
    EXPECT_FALSE(page->ExportButton()->isEnabled());
    vm->setIsLoading(false);
    EXPECT_FALSE(p.overlayShown(page->PreviewGrid()));

    const QString pdf = p.h.file(QStringLiteral("Matrix.pdf"));
    p.h.pickers->answers.push_back(pdf);
    QTest::mouseClick(page->ExportButton(), Qt::LeftButton);
    ASSERT_TRUE(p.h.waitFor([&] { return page->Bar()->IsOpen(); }));
    const FilePickerRequest& request = p.h.pickers->requests.at(0);
    EXPECT_EQ(request.saveChoices, (std::vector<FileTypeChoice>{{QStringLiteral("PDF"), QStringLiteral(".pdf")}}));
    EXPECT_EQ(request.suggestedFileName, QStringLiteral("sSK 2024-03-05 14-07-09"));
    EXPECT_EQ(page->Bar()->Message(), QStringLiteral("Ihr Dokument wurde erfolgreich gespeichert."));
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF"));

    // Leaving: the Quillet mode ends before the state is saved, which holds the Quillet type.
    const QString key = QStringLiteral("ExportPage_SelectedExportType");
    std::optional<bool> savedBeforeQuilletEnded;
    auto watch = vm->PropertyChanged.connect([&](const QString& name) {
        if (name == u"IsQuilletMatrixPage" && !vm->IsQuilletMatrixPage())
            savedBeforeQuilletEnded = p.h.states->values->count(key) > 0;
    });
    p.h.window.reset();
    ExportHost::settle();
    EXPECT_EQ(savedBeforeQuilletEnded, std::optional<bool>(false));
    ASSERT_EQ(p.h.states->values->count(key), 1u);
    EXPECT_EQ(p.h.states->values->at(key).text, QStringLiteral("QuilletMatrix"));
}
