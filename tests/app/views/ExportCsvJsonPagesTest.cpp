// The CSV and JSON export pages end to end: a real project file, the pages in their window, a scripted picker.
#include "app/AppServices.h"
#include "app/ProjectScopeSupport.h"
#include "app/controls/InfoBar.h"
#include "app/services/ExportPagesServices.h"
#include "app/services/FakeFilePickerBackend.h"
#include "app/views/ExportCSV.h"
#include "app/views/Frame.h"
#include "app/views/JsonExport.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/WindowTestSupport.h"
#include "data/export/CsvTestSupport.h"
#include "data/export/JsonExporter.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/ExportCSVVM.h"
#include "utility/ManualClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct ExportHost
{
    TempXdg xdg;
    QTemporaryDir dir{QDir::current().filePath(QStringLiteral("export-pages-XXXXXX"))};
    ScopedPages pages;
    bool pagesKept = (pages.add(PageType::Of<ExportCSV>()), pages.add(PageType::Of<JsonExport>()), true);
    std::shared_ptr<MemoryStateSaverFactory> states = std::make_shared<MemoryStateSaverFactory>();
    std::shared_ptr<FakeFilePickerBackend> pickers = std::make_shared<FakeFilePickerBackend>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    // 14:07:09 local time on 5 March 2024.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(DateTime(2024, 3, 5, 13, 7, 9, 0, DateTimeKind::Utc), 60);
    ProjectHost host{LogLevel::Debug, [this](ServiceCollection& s) {
                         ExportPagesServices::Register(s);
                         s.Add<IStateSaverFactory>(ServiceLifetime::Singleton, [p = states](ServiceResolver&) { return p; });
                         s.Add<IFilePickerBackend>(ServiceLifetime::Singleton, [p = pickers](ServiceResolver&) { return p; });
                         s.Add<IVanrikAnalytics>(ServiceLifetime::Singleton, [a = analytics](ServiceResolver&) { return a; });
                         s.Add<IClock>(ServiceLifetime::Singleton, [c = clock](ServiceResolver&) { return c; });
                     }};
    std::shared_ptr<ServiceScope> scope = host.root->CreateScope();
    IServiceProvider* previous = AppServices::Provider();
    std::unique_ptr<AuxWindow> window;

    explicit ExportHost(bool viewerMode = false)
    {
        openProject(*scope, file(QStringLiteral("p.vanrik")), true, PreferredIcons::International);
        if (viewerMode)
            get<ProjectInfo>(*scope)->SetInViewerMode(true);
        AppServices::SetProvider(scope.get());
    }
    ~ExportHost()
    {
        window.reset();
        settle();
        AppServices::SetProvider(previous);
        ProjectServices::CloseProject(*scope);
    }

    QString file(const QString& name) const { return dir.filePath(name); }

    // Two sensors and two actuators; sensor 1 triggers actuator 2.
    void fill()
    {
        auto types = get<IElementTypeRepository>(*scope);
        auto elements = get<IElementRepository>(*scope);
        auto zones = get<IZoneRepository>(*scope);
        auto floor = get<IFloorRepository>(*scope)->AllFloors().first();
        const auto place = [&](std::shared_ptr<PlanElement> e, const QString& number, float x) {
            e->setNumber(number);
            e->SetPosition(floor, QVector2D(x, 50), zones.get());
            runSync(elements->AddElement(e, true, true));
        };
        auto s1 = std::make_shared<Sensor>(types->Sensortypes().at(0));
        place(s1, QStringLiteral("1"), 10);
        place(std::make_shared<Sensor>(types->Sensortypes().at(0)), QStringLiteral("2"), 20);
        place(std::make_shared<Actor>(types->Actortypes().at(0)), QStringLiteral("A1"), 30);
        auto a2 = std::make_shared<Actor>(types->Actortypes().at(0));
        place(a2, QStringLiteral("A2"), 40);
        s1->AddRelatedElement(a2);
        settle();
    }

    template <typename P>
    P* open()
    {
        window = std::make_unique<AuxWindow>(PageType::Of<P>(), std::any(), nullptr, false, 0, std::nullopt,
                                             testEnvironment(states));
        window->resize(800, 620);
        window->Activate();
        settle();
        return qobject_cast<P*>(window->ContentFrame()->Content());
    }

    int tracked(const QString& name) const
    {
        int count = 0;
        for (const auto& event : analytics->events)
            count += event.first == name;
        return count;
    }

    static void settle(int rounds = 10)
    {
        for (int i = 0; i < rounds; ++i)
            QCoreApplication::processEvents();
    }
    static bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 10000); }
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A click on the button's circle, where a planner clicks.
void choose(QRadioButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void saveEvidence(QWidget* window, const QString& name)
{
    QDir().mkpath(QStringLiteral("evidence"));
    EXPECT_TRUE(window->grab().save(QStringLiteral("evidence/") + name));
}

} // namespace

TEST(ExportCsvPageTest, ConnectionTableChosenSavedAndRememberedForTheNextPage)
{
    ExportHost h;
    h.fill();
    ExportCSV* page = h.open<ExportCSV>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->SensorListChoice()->isChecked());

    choose(page->ConnectionsChoice());
    EXPECT_EQ(page->ViewModel()->SelectedExportType(), ExportCSVTypes::CONNECTIONS);
    const QString target = h.file(QStringLiteral("Verbindungen.csv"));
    h.pickers->answers.push_back(target);
    QTest::mouseClick(page->ExportButton(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return page->Bar()->IsOpen(); }));

    ASSERT_EQ(h.pickers->requests.size(), 1u);
    const FilePickerRequest& request = h.pickers->requests.front();
    EXPECT_EQ(request.suggestedFileName, QStringLiteral("Verbindungstabelle 2024-03-05 14-07-09"));
    EXPECT_EQ(request.saveChoices, (std::vector<FileTypeChoice>{{QStringLiteral("CSV"), QStringLiteral(".csv")}}));
    EXPECT_EQ(page->Bar()->GetSeverity(), InfoBar::Severity::Success);
    EXPECT_EQ(page->Bar()->Message(), QStringLiteral("Ihr Dokument wurde erfolgreich gespeichert."));
    EXPECT_FALSE(page->ViewModel()->IsLoading());
    EXPECT_TRUE(page->ExportButton()->isEnabled());
    EXPECT_EQ(h.tracked(QStringLiteral("ExportCSV")), 1);

    const QByteArray bytes = readAll(target);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFS\\A;A1;A2\r\n"));
    EXPECT_EQ(readCsvWithPython(bytes), (CsvRows{{QStringLiteral("S\\A"), QStringLiteral("A1"), QStringLiteral("A2")},
                                                 {QStringLiteral("1"), QString(), QStringLiteral("X")},
                                                 {QStringLiteral("2"), QString(), QString()}}));
    saveEvidence(h.window.get(), QStringLiteral("export-csv-page.png"));

    // Choosing another list closes the message about the saved one.
    choose(page->ActuatorListChoice());
    EXPECT_FALSE(page->Bar()->IsOpen());
    choose(page->ConnectionsChoice());
    QTest::mouseClick(page->CloseButton(), Qt::LeftButton);
    h.settle();
    h.window.reset();
    h.settle();
    EXPECT_EQ(h.states->values->count(QStringLiteral("ExportCSVPage_SelectedExportType")), 1u);

    ExportCSV* next = h.open<ExportCSV>();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->ConnectionsChoice()->isChecked());
    EXPECT_FALSE(next->SensorListChoice()->isChecked());
    // Read once: the stored choice is gone until the page leaves again.
    EXPECT_EQ(h.states->values->count(QStringLiteral("ExportCSVPage_SelectedExportType")), 0u);
}

TEST(ExportCsvPageTest, SensorListIsUtf8WithByteOrderMarkAndFailuresEndInTheErrorBar)
{
    ExportHost h;
    h.fill();
    h.states->setText(QStringLiteral("ExportCSVPage_SelectedExportType"), QStringLiteral("connections"));
    ExportCSV* page = h.open<ExportCSV>();
    ASSERT_TRUE(page);
    // A stored name that is no list (names compare case-sensitively) leaves the sensor list chosen.
    EXPECT_TRUE(page->SensorListChoice()->isChecked());

    const QString target = h.file(QStringLiteral("Sensoren.csv"));
    h.pickers->answers.push_back(target);
    runSync(page->Save());
    const CsvRows rows = readCsvWithPython(readAll(target));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].size(), 19u);
    EXPECT_EQ(rows[0][0], QStringLiteral("Name"));
    EXPECT_TRUE(readAll(target).startsWith("\xEF\xBB\xBFName;Typ;Produkt;"));

    // A folder that does not exist: the file cannot be made, so nothing is recorded; the error bar shows and the
    // busy state is cleared.
    h.pickers->answers.push_back(h.file(QStringLiteral("missing/Sensoren.csv")));
    runSync(page->Save());
    EXPECT_EQ(page->Bar()->GetSeverity(), InfoBar::Severity::Error);
    EXPECT_EQ(page->Bar()->Message(), QStringLiteral("Es ist ein Fehler aufgetreten."));
    EXPECT_FALSE(page->ViewModel()->IsLoading());
    EXPECT_EQ(h.tracked(QStringLiteral("ExportCSV")), 1);

    // A cancelled dialog writes and shows nothing.
    page->Bar()->SetIsOpen(false);
    runSync(page->Save());
    EXPECT_FALSE(page->Bar()->IsOpen());
    EXPECT_EQ(h.tracked(QStringLiteral("ExportCSV")), 1);
}

TEST(ExportCsvPageTest, AViewerModeProjectCannotCreateThePage)
{
    ExportHost h(true);
    try {
        ExportCSV page;
        ADD_FAILURE() << "the page was made";
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ExportCSV is not available in ViewerMode"));
    }
}

TEST(JsonExportPageTest, SavingOverALongerFileLeavesExactlyTheDocument)
{
    ExportHost h;
    h.fill();
    const QString target = h.file(QStringLiteral("Projekt.json"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(200000, 'x'));
    }
    JsonExport* page = h.open<JsonExport>();
    ASSERT_TRUE(page);
    h.pickers->answers.push_back(target);
    QTest::mouseClick(page->ExportButton(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return page->Bar()->IsOpen(); }));
    EXPECT_EQ(page->Bar()->GetSeverity(), InfoBar::Severity::Success);
    ASSERT_EQ(h.pickers->requests.size(), 1u);
    EXPECT_EQ(h.pickers->requests.front().suggestedFileName, QStringLiteral("Projektexport.json"));
    EXPECT_EQ(h.pickers->requests.front().saveChoices,
              (std::vector<FileTypeChoice>{{QStringLiteral("JSON"), QStringLiteral(".json")}}));
    EXPECT_EQ(h.tracked(QStringLiteral("ExportJSON")), 1);

    const QByteArray expected = get<JsonExporter>(*h.scope)->CreateElementsJson(false).toUtf8();
    EXPECT_EQ(readAll(target), expected);
    EXPECT_TRUE(expected.startsWith("{\"Zones\":"));
    EXPECT_TRUE(expected.endsWith("\"Version\":\"1.0\"}"));
}
