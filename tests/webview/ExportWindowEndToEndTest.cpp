// The planner's walk through the export window of the real main window, with the real preview in the embedded
// browser: a partial matrix saved as a spreadsheet and printed from the preview, then a Quillet project's page.
#include "app/AppServices.h"
#include "app/export/CategorySelectionTree.h"
#include "app/controls/InfoBar.h"
#include "app/controls/VanrikPreviewWebViewFactory.h"
#include "app/services/FakeFilePickerBackend.h"
#include "app/shell/ProjectPageSupport.h"
#include "app/shell/ShellFixture.h"
#include "app/export/ExportNavigation.h"
#include "app/export/ExportPage.h"
#include "app/export/ExportQuilletPage.h"
#include "app/project/MainMenu.h"
#include "app/project/Visual.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "common/PythonCsv.h"
#include "data/model/Actor.h"
#include "data/model/Actortype.h"
#include "data/model/Sensor.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/service/ICreateElementService.h"
#include "data/viewmodel/export/MatrixExportPageVM.h"
#include "webview/VanrikPreviewWebView.h"
#include "webview/VanrikWebProfile.h"
#include "webview/WebViewTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The export pages get the embedded browser's preview while it lives.
struct RealPreviews
{
    VanrikPreviewWebViewFactory::Factory previous = VanrikPreviewWebViewFactory::GetFactory();
    QPointer<VanrikPreviewWebView> last;

    RealPreviews()
    {
        VanrikPreviewWebViewFactory::SetFactory([this](QWidget* parent) -> IVanrikPreviewWebView* {
            auto services = VanrikPreviewWebView::ServicesOfTheProject();
            services.delay = std::make_shared<QuickDelay>();
            last = new VanrikPreviewWebView(std::move(services), parent);
            return last;
        });
    }
    ~RealPreviews() { VanrikPreviewWebViewFactory::SetFactory(previous); }
};

void settle()
{
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
}

void evidence(QWidget* window, const QString& name)
{
    QDir().mkpath(QStringLiteral("evidence"));
    EXPECT_TRUE(window->grab().save(QStringLiteral("evidence/") + name));
}

// A click on the button's circle or box, where a planner clicks.
void tick(QAbstractButton* button)
{
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    settle();
}

AuxWindow* openFromTheMenu(Visual* page, const char* action)
{
    QAction* entry = page->Menu()->findChild<QAction*>(QLatin1String(action));
    EXPECT_TRUE(entry && entry->isVisible()) << action;
    if (!entry)
        return nullptr;
    entry->trigger();
    auto windows = AppServices::Require<AuxWindowInstanceManager>();
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows->WindowOfKind(WindowKind::Export) != nullptr; }, 10000));
    AuxWindow* window = windows->WindowOfKind(WindowKind::Export);
    if (window)
        window->resize(1100, 760);
    settle();
    return window;
}

template <typename P>
P* shownPage(AuxWindow* window)
{
    auto* navigation = window ? qobject_cast<ExportNavigation*>(window->ContentFrame()->Content()) : nullptr;
    return navigation ? qobject_cast<P*>(navigation->ContentFrame()->Content()) : nullptr;
}

// The preview has drawn the matrix: its page holds the grid's cells and has reported the table's size.
bool matrixShown(VanrikPreviewWebView* preview, const MatrixExportPageVM& vm)
{
    return preview && preview->DomLoaded() && vm.PreviewTableDimensionsKnown() && !vm.IsLoading() &&
           evaluate(preview->View()->page(), QStringLiteral("document.querySelectorAll('#grid td').length")).toInt() > 10;
}

// The share of dark pixels: a drawn table is lines and text; the page's own bar with the logo alone stays far below
// the share the tests ask for.
double inkShare(const QImage& image)
{
    qint64 ink = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            ink += qGray(image.pixel(x, y)) < 200;
    return double(ink) / (double(image.width() / 2) * double(image.height() / 2));
}

struct SavedFiles
{
    QTemporaryDir dir{QDir::current().filePath(QStringLiteral("export-walk-XXXXXX"))};
    QTemporaryDir office{QDir::current().filePath(QStringLiteral("soffice-profile-XXXXXX"))};

    QString path(const QString& name) const { return dir.filePath(name); }

    // The spreadsheet program's CSV of the file's first sheet.
    std::vector<std::vector<QString>> sheet(const QString& ods) const
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        EXPECT_FALSE(soffice.isEmpty()) << "soffice missing: scripts/install-deps installs libreoffice-calc-nogui";
        const QString out = dir.filePath(QStringLiteral("csv"));
        QDir().mkpath(out);
        runProgram(soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                             QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(office.path()).toString(),
                             QStringLiteral("--convert-to"),
                             QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,1"),
                             QStringLiteral("--outdir"), out, ods});
        // Named after the file and the sheet.
        const QStringList written = QDir(out).entryList({QFileInfo(ods).completeBaseName() + QStringLiteral("*.csv")});
        EXPECT_EQ(written.size(), 1) << written.join(u", ").toStdString();
        return written.isEmpty() ? std::vector<std::vector<QString>>() : readCsvFileWithPython(out + u'/' + written[0]);
    }
};

QString firstNonEmptyCell(const std::vector<std::vector<QString>>& rows)
{
    for (const auto& row : rows)
        for (const QString& cell : row)
            if (!cell.trimmed().isEmpty())
                return cell;
    return {};
}

} // namespace

// The planner opens the export window from the main menu, picks the complete matrix without one actuator category,
// saves it as a spreadsheet, looks at the preview and prints it as PDF; a Quillet project offers its own page.
TEST(ExportWindowEndToEndTest, APartialMatrixSavedAsSpreadsheetAndPdfThenTheQuilletPage)
{
    // The engine's profile stays in the process's own folders (the shell's temporary folders come and go).
    VanrikWebProfile::Shared();
    RealPreviews previews;
    SavedFiles files;
    ShellFixture f;
    auto pickers = std::make_shared<FakeFilePickerBackend>();
    f.configureMore = [pickers](ServiceCollection& s) {
        s.Add<IFilePickerBackend>(ServiceLifetime::Singleton, [pickers](ServiceResolver&) { return pickers; });
    };
    f.create();
    f.skipFirstRun();
    f.settings()->Set(QStringLiteral("NewProjectGuideDisabled"), true);
    f.launch();
    Visual* page = openThroughTheStartPage(f, f.xdg.file(QStringLiteral("Halle.vanrik")), true);
    ASSERT_TRUE(page && page->IsProjectOpen());

    // Two smoke detectors, each driving actuators of two categories.
    auto types = AppServices::Require<IElementTypeRepository>();
    auto floor = AppServices::Require<IFloorRepository>()->AllFloors().first();
    auto create = AppServices::Require<ICreateElementService>();
    std::vector<std::shared_ptr<Actortype>> actorTypes;
    for (const auto& type : types->Actortypes().toVector()) {
        const auto& category = type->ActorCategory();
        if (!category || !category->Name() || category->Name()->isEmpty())
            continue;
        if (std::none_of(actorTypes.begin(), actorTypes.end(),
                         [&](const auto& t) { return t->CategoryId() == type->CategoryId(); }))
            actorTypes.push_back(type);
        if (actorTypes.size() == 2)
            break;
    }
    ASSERT_EQ(actorTypes.size(), 2u);
    const auto sensorType = types->Sensortypes().toVector().front();
    for (int i = 0; i < 2; ++i) {
        auto sensor =
            std::dynamic_pointer_cast<Sensor>(runSync(create->AddElement(QVector2D(100 + 80 * i, 100), sensorType, floor)));
        ASSERT_TRUE(sensor);
        sensor->setNumber(QString::number(i + 1));
        for (int k = 0; k < 2; ++k) {
            auto actor = runSync(create->AddElement(QVector2D(100 + 80 * i + 30 * k, 300), actorTypes[std::size_t(k)], floor));
            actor->setNumber(QStringLiteral("%1.%2").arg(i + 1).arg(k + 1));
            sensor->AddRelatedElement(actor);
        }
    }
    settle();

    // The export window from the main menu, on the matrix page.
    AuxWindow* window = openFromTheMenu(page, "Export");
    ASSERT_TRUE(window);
    auto* exportPage = shownPage<ExportPage>(window);
    ASSERT_TRUE(exportPage);
    auto& vm = *exportPage->ViewModel();
    tick(exportPage->TypeButton(ExportType::CompleteMatrix));
    EXPECT_EQ(vm.SelectedExportType(), ExportType::CompleteMatrix);

    // The category filter on, then the second category unticked.
    CategorySelectionTree* tree = exportPage->Tree();
    tick(tree->FilterBox());
    EXPECT_TRUE(vm.SelectingActuatorCategoriesNeeded());
    const QString left = *actorTypes[1]->ActorCategory()->Name();
    const QString kept = *actorTypes[0]->ActorCategory()->Name();
    ASSERT_TRUE(tree->EntryBox(left) && tree->EntryBox(left)->isChecked()) << left.toStdString();
    ASSERT_TRUE(tree->EntryBox(kept) && tree->EntryBox(kept)->isChecked()) << kept.toStdString();
    tick(tree->EntryBox(left));
    EXPECT_FALSE(tree->EntryBox(left)->isChecked());
    EXPECT_TRUE(tree->EntryBox(kept)->isChecked());
    evidence(window, QStringLiteral("export-options.png"));

    // The spreadsheet: the program opens it, and its title says it is a part.
    const QString ods = files.path(QStringLiteral("Teilmatrix.ods"));
    pickers->answers.push_back(ods);
    QTest::mouseClick(exportPage->ExportButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return exportPage->Bar()->IsOpen(); }, 30000));
    EXPECT_EQ(exportPage->Bar()->Message(), QStringLiteral("Ihr Dokument wurde erfolgreich gespeichert."));
    ASSERT_EQ(pickers->requests.size(), 1u);
    EXPECT_EQ(pickers->requests[0].saveChoices.at(0).extension, QStringLiteral(".ods"));
    const QString title = firstNonEmptyCell(files.sheet(ods));
    EXPECT_TRUE(title.startsWith(QStringLiteral("Teil-"))) << title.toStdString();

    // The preview draws the same matrix.
    exportPage->ExportTabView()->setCurrentIndex(ExportPage::kPreviewTab);
    auto* preview = previews.last.data();
    ASSERT_TRUE(preview);
    ASSERT_TRUE(QTest::qWaitFor([&] { return matrixShown(preview, vm); }, 60000));
    const QString shownText =
        evaluate(preview->View()->page(), QStringLiteral("document.getElementById('grid').innerText")).toString();
    EXPECT_TRUE(shownText.contains(QStringLiteral("Teil-"))) << shownText.left(300).toStdString();
    // The matrix is wider than the window: shrunk to its width, its sensor columns show beside the actuators.
    EXPECT_LE(evaluate(preview->View()->page(), QStringLiteral("(function (p) { return p.scrollWidth - p.clientWidth; })"
                                                               "(document.getElementById('preview'))"))
                  .toDouble(),
              0.0);
    // The engine has painted the drawn grid before the picture is taken.
    QImage shown;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        shown = preview->grab().toImage();
        return inkShare(shown) > 0.02;
    }, 20000)) << "ink " << inkShare(shown);
    evidence(window, QStringLiteral("export-preview.png"));

    // The PDF printed from it: sound, and with the title.
    const QString pdf = files.path(QStringLiteral("Teilmatrix.pdf"));
    pickers->answers.push_back(pdf);
    QTest::mouseClick(exportPage->PdfButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return exportPage->Bar()->IsOpen() && !vm.IsLoading(); }, 90000));
    EXPECT_EQ(exportPage->Bar()->Message(), QStringLiteral("Ihr Dokument wurde erfolgreich gespeichert."));
    EXPECT_EQ(pickers->requests.at(1).saveChoices.at(0).extension, QStringLiteral(".pdf"));
    EXPECT_TRUE(runProgram(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf})
                    .contains(QStringLiteral("No syntax or stream encoding errors")));
    const QString text = runProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Teil-Brandfallsteuermatrix"))) << text.left(400).toStdString();
    window->close();
    settle();

    // A Quillet project: its own menu entry and page, with the simplified matrix in the preview.
    OpenProjectMessage message;
    message.Path = f.xdg.file(QStringLiteral("Quillet.vanrik"));
    message.CreateNew = true;
    message.Quillet = true;
    message.PreferredIcons = PreferredIcons::International;
    page = openThroughTheStartPage(f, message);
    ASSERT_TRUE(page && page->IsProjectOpen());
    {
        auto quilletTypes = AppServices::Require<IElementTypeRepository>();
        auto quilletFloor = AppServices::Require<IFloorRepository>()->AllFloors().first();
        auto quilletCreate = AppServices::Require<ICreateElementService>();
        auto sensor = std::dynamic_pointer_cast<Sensor>(runSync(
            quilletCreate->AddElement(QVector2D(100, 100), quilletTypes->Sensortypes().toVector().front(), quilletFloor)));
        ASSERT_TRUE(sensor);
        sensor->setNumber(QStringLiteral("1"));
        auto actor = runSync(
            quilletCreate->AddElement(QVector2D(100, 300), quilletTypes->Actortypes().toVector().front(), quilletFloor));
        actor->setNumber(QStringLiteral("1"));
        sensor->AddRelatedElement(actor);
    }
    settle();
    window = openFromTheMenu(page, "ExportQuillet");
    ASSERT_TRUE(window);
    auto* quilletPage = shownPage<ExportQuilletPage>(window);
    ASSERT_TRUE(quilletPage);
    EXPECT_EQ(quilletPage->ViewModel()->SelectedExportType(), ExportType::QuilletMatrix);
    auto* quilletPreview = previews.last.data();
    ASSERT_TRUE(QTest::qWaitFor([&] { return matrixShown(quilletPreview, *quilletPage->ViewModel()); }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inkShare(quilletPreview->grab().toImage()) > 0.02; }, 20000));
    // Fitted to the view like the matrix: no scroll bar hides its sensor columns.
    EXPECT_LE(evaluate(quilletPreview->View()->page(),
                       QStringLiteral("(function (p) { return p.scrollWidth - p.clientWidth; })"
                                      "(document.getElementById('preview'))"))
                  .toDouble(),
              0.0);
    evidence(window, QStringLiteral("export-quillet.png"));
    window->close();
    settle();
}
