// The program's own windows on a building of real size, driven offscreen as a planner uses them, each road beside a
// peer that shows the same number of rows or items in Qt's plain views (or, for the writes, the bare SQLite loop).
//
// The large project (LargeProjectGenerator, with plans: 10 floors, 10 000 elements, 30 000 connections, 500 zones,
// 2 000 comments) is opened in the main window at its default size: to the first painted frame of the plan; the
// warnings section expanded (the others folded, so the list has the sidebar's room); a click on an element of the
// plan (of those that take a click at their middle, the one with most findings; row click_findings) and Escape,
// each until the selection has changed and the warnings list has painted the rows it touched; the sensor list
// window from the main menu to its first painted rows, and a click on its number header; the list import reading a
// file of 500 columns until every column has its card; 2 000 new comments imported from an exchange file through
// the comments import, from the click on "Import" to the success message. Then the inspection plan of a project of
// 600 sensors and 600 actuators (a scenario per sensor) picked in the export window, until the preview holds its
// first sheet laid out (and painted, where the engine makes frames); and the test data generator run from its
// window on a new project, 5 000 sensors and 5 000 actuators (with its benchmark's seed).
//
// Then the large project once more, from a disk folder (VANRIK_BENCH_DISKDIR): a click without a move on an
// element of the plan until it is selected, and a drag of it until the file has its end; each row counts the
// file's commits from the input until the road has come to rest (counter writes).
//
// Then the large project from a disk folder for the export window: opened with the complete matrix, the matrix per
// zone and the inspection plan chosen before (and, in a walk of its own, the project as a Quillet project with its
// page), each to the first sheet of its preview and then closed (resident memory before the opening and after the
// closing; the inspection plan's preview, on its tab, is scrolled to its middle and to its end before); the kind
// switched to the inspection plan while the complete matrix's preview is made; and the project's exported comments
// file chosen in the comments import, to its preview; each in a walk of its own. These roads are
// bounded: past a minute, or with the walk holding more than 4 GiB (6 GiB for the kind switch), the row says "timed out" (or "over the memory limit") and the walk goes
// on with the next.
//
// Then the large project from a disk folder with the properties window of an element of its plan: a click on its
// zones tab until the list shows the project's 500 zones, a zone added to the project until the list shows it, and
// a drag of the selected element on the plan until the list has been made anew; bounded as the export window's
// roads are.
//
// Every row reports, beside its time: the UI thread's longest stall (the longest gap between two turns of a 1-ms
// timer on the UI thread, from the input until the road has come to rest; row stall_ms) and the process's peak
// resident memory during the road (its high-water mark is reset before each road). A road runs in a child process
// per repetition (one walk for the large project's roads, one for the preview, one for the generator), with its
// peers in the same child right after it; CPU is the child's whole process (the browser's own processes are not in
// it). The peers: a QTableView over the elements read by a bare SQLite loop (the open); a QListView over the findings'
// texts that selects, clears or shows their rows (click, Escape, expanding); a QTableView over the sensor rows' texts
// and its proxy's sort (the list window); the file read into a QTableView of its 500 columns (the import page); the
// bare SQLite loop inserting the same comments in one transaction; a QTableView of the first sheet's rows (the
// preview); the generator's view model alone, as its own benchmark runs it, on a new project with the page's element
// types (the shipped catalogue, whose actuator types connect to sensor types by default), the page's settings and
// the same seed, so that both make the same elements and connections (the generator's page; the benchmark's own
// run, on three test types that connect nothing, is printed beside it).
//
// Goals (two cores): no stall above 100 ms for the click, Escape, expanding, the sort and the 500-column page; the
// list window's first rows within 1 s; 2 000 comments within 2 s; the first preview sheet within 1 s; the generator
// from its page within 3 times its benchmark; the peak memory of the open project with the list window below 1 GB;
// no write for the click without a move on the plan, one for the drag; no stall above 100 ms for the element
// window's zone list.
//
// VANRIK_BENCH_PICTURES names a folder where each road's window is saved as PNG after it; VANRIK_BENCH_PERF_FIFO
// and VANRIK_BENCH_PERF_ROAD let perf record one road of a walk (see PerfWindow).
#include "BareSqlite.h"
#include "LargeProjectGenerator.h"
#include "ProcessStatus.h"
#include "TestDataGeneratorRun.h"

#include "app/AppServices.h"
#include "app/OpenProjectHelper.h"
#include "app/ProjectScopeSupport.h"
#include "app/VanrikApplication.h"
#include "app/services/FakeFilePickerBackend.h"
#include "app/services/LocalSecretManager.h"
#include "app/shell/ShellFixture.h"
#include "app/checker/ErrorCheckingList.h"
#include "app/canvas/DrawingCanvas.h"
#include "app/canvas/DrawingCanvasView.h"
#include "app/lists/PropertiesTableWindow.h"
#include "app/lists/PropertiesTableWindowNavigation.h"
#include "app/export/ExportNavigation.h"
#include "app/export/ExportPage.h"
#include "app/export/ExportQuilletPage.h"
#include "app/comments/ImportCommentsPage.h"
#include "app/import/ImportPage.h"
#include "app/project/MainMenu.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/canvas/PlanElementControl.h"
#include "app/canvas/PlanElementRenderer.h"
#include "app/project/Sidebar.h"
#include "app/devtools/TestDataGenerator.h"
#include "app/project/Visual.h"
#include "app/properties/ElementPropertiesWindow.h"
#include "app/properties/ManualZones.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "common/SourcePaths.h"
#include "data/checker/IProjectError.h"
#include "data/database/IElementDatabaseService.h"
#include "data/model/Actor.h"
#include "data/model/Actortype.h"
#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/CreateZoneService.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/ImportExportComments.h"
#include "data/viewmodel/checker/ErrorCheckingListVM.h"
#include "data/viewmodel/export/MatrixExportPageVM.h"
#include "data/viewmodel/lists/PropertiesTableVM.h"
#include "data/viewmodel/properties/ElementPropertiesViewModel.h"
#include "data/viewmodel/properties/ManualZonesVM.h"
#include "data/viewmodel/project/VisualModel.h"
#include "datagrid/DataGridColumn.h"
#include "platform/IStateSaver.h"
#include "platform/IStateSaverFactory.h"
#include "uicomponents/datagrid/DataGridView.h"
#include "sqlite/Database.h"
#include "sqlite/IDatabase.h"
#include "utility/FireAndForget.h"
#include "utility/IContext.h"
#include "utility/IDelay.h"
#include "webview/VanrikPreviewWebView.h"
#include "webview/VanrikWebProfile.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QHeaderView>
#include <QListView>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSortFilterProxyModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <type_traits>
#include <unistd.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

using Generator = bench::LargeProjectGenerator;
using Figures = std::map<std::string, double>;

constexpr int kImportColumns = 500;
constexpr int kImportRows = 40;
constexpr int kImportedComments = 2000;
constexpr int kPlanSensors = 600;
constexpr int kPlanActuators = 600;
// The exchange key of the walks' installation ("<32>#<16>").
constexpr const char* kExchangeKey = "0123456789abcdef0123456789abcdef#fedcba9876543210";
// What a road may take before the walk gives up on it.
constexpr int kRoadLimitMs = 600000;

// ---- measuring ----



// The longest gap between two turns of the UI thread's event loop: a 1-ms timer notes when it gets its turn, and
// whatever holds the thread (an input handled, a slot, a paint) delays it by as long.
class StallWatch : public QObject
{
public:
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    }
    void start()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        m_started = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_long.clear();
        m_timer.start();
    }
    // Milliseconds.
    double stop()
    {
        tick();
        m_timer.stop();
        return double(m_longest) / 1e6;
    }
    // The stalls over 40 ms: when each began, in seconds of the monotonic clock (the clock `perf record -k
    // CLOCK_MONOTONIC` stamps its samples with), and how long it lasted, in milliseconds.
    std::vector<std::pair<double, double>> longStalls() const
    {
        std::vector<std::pair<double, double>> out;
        for (const auto& [from, length] : m_long)
            out.emplace_back(double(m_started + from) / 1e9, double(length) / 1e6);
        return out;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        if (now - m_last > 40000000)
            m_long.emplace_back(m_last, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_started = 0;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    std::vector<std::pair<qint64, qint64>> m_long;
};

// Counts the paint events of one widget and of the widgets inside it (a list may paint its rows as child widgets).
class PaintWatch : public QObject
{
public:
    PaintWatch() { qApp->installEventFilter(this); }
    void watch(QWidget* widget)
    {
        if (m_widget == widget)
            return;
        m_widget = widget;
        m_paints = 0;
    }
    bool watching(const QWidget* widget) const { return widget && m_widget == widget; }
    // Counts from now on.
    void arm() { m_paints = 0; }
    bool painted() const { return m_paints > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_widget && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget == m_widget || m_widget->isAncestorOf(widget))
                ++m_paints;
        }
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    int m_paints = 0;
};

void report(const std::string& key, double value)
{
    std::printf("%s=%.3f\n", key.c_str(), value);
    std::fflush(stdout);
}

// Whether the program has asked to end (an unhandled failure); the walk ends with it.
std::function<bool()> g_programEnded = [] { return false; };
// The program's last log entries, for the message of a walk that gave up.
std::function<std::string()> g_programLog = [] { return std::string(); };
// What the road waited for stood at, for the same message.
std::function<std::string()> g_waitState = [] { return std::string(); };

void spinOnce()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// A road that went past its time limit.
class TimedOut : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Lets the event loop run until the condition holds; the walk gives up after the limit. A slow beat wakes the loop
// for conditions that no event of the UI thread announces.
void spinUntil(const std::function<bool()>& done, const char* what, int limitMs = kRoadLimitMs)
{
    QTimer beat;
    beat.start(10);
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (g_programEnded())
            throw std::runtime_error(std::string("the program ended while waiting for ") + what + g_programLog());
        if (timer.elapsed() > limitMs)
            throw TimedOut(std::string("gave up waiting for ") + what + g_waitState() + g_programLog());
        spinOnce();
    }
}

void spinFor(int ms)
{
    QTimer beat;
    beat.start(10);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        spinOnce();
}

// Profiles one road: with VANRIK_BENCH_PERF_FIFO naming the control fifo of a `perf record --control=fifo:...
// -D -1 -k CLOCK_MONOTONIC` that runs the walk, and VANRIK_BENCH_PERF_ROAD naming a road, the recording runs during
// that road only, and the error output says when each of the road's long stalls began.
class PerfWindow
{
public:
    explicit PerfWindow(const std::string& road)
    {
        const QByteArray fifo = qgetenv("VANRIK_BENCH_PERF_FIFO");
        if (fifo.isEmpty() || qgetenv("VANRIK_BENCH_PERF_ROAD").toStdString() != road)
            return;
        m_control = std::fopen(fifo.constData(), "w");
        say("enable");
    }
    // The road's long stalls, on the error output of a profiled road.
    void stall(const StallWatch& watch)
    {
        if (!m_control)
            return;
        for (const auto& [from, ms] : watch.longStalls())
            std::fprintf(stderr, "stall %.6f %.1f\n", from, ms);
    }
    ~PerfWindow()
    {
        say("disable");
        if (m_control)
            std::fclose(m_control);
    }

private:
    void say(const char* command)
    {
        if (!m_control)
            return;
        std::fputs(command, m_control);
        std::fputc('\n', m_control);
        std::fflush(m_control);
    }
    std::FILE* m_control = nullptr;
};

// One road: the input, then the loop runs until the road is done (its time), then until it has come to rest
// (default: a further 500 ms, for the work it leaves to later turns); the stall and the peak cover both.
void road(const std::string& name, const std::function<void()>& input, const std::function<bool()>& done,
          const std::function<bool()>& rested = {}, int limitMs = kRoadLimitMs)
{
    PerfWindow perf(name);
    StallWatch watch;
    bench::resetPeakMemory();
    const double cpu = bench::processCpuMs();
    QElapsedTimer timer;
    timer.start();
    watch.start();
    input();
    spinUntil(done, name.c_str(), limitMs);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const double cpuMs = bench::processCpuMs() - cpu;
    if (rested) {
        spinUntil(rested, (name + " to rest").c_str());
        report(name + "_rested_ms", double(timer.nsecsElapsed()) / 1e6);
    } else {
        spinFor(500);
    }
    report(name + "_stall_ms", watch.stop());
    report(name + "_ms", ms);
    report(name + "_cpu_ms", cpuMs);
    report(name + "_peak_MiB", double(bench::statusKb("VmHWM")) / 1024);
    perf.stall(watch);
}

// The window as PNG in VANRIK_BENCH_PICTURES, when that is set.
void picture(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("VANRIK_BENCH_PICTURES");
    if (folder.isEmpty() || !window)
        return;
    QDir().mkpath(folder);
    window->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

// ---- the peers: Qt's plain views over the same texts ----

class TextTable : public QAbstractTableModel
{
public:
    TextTable(std::vector<std::vector<QString>> rows, QStringList headers)
        : m_rows(std::move(rows)), m_headers(std::move(headers))
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_headers.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const auto& row = m_rows[std::size_t(index.row())];
        return std::size_t(index.column()) < row.size() ? row[std::size_t(index.column())] : QString();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section < m_headers.size())
            return m_headers[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    std::vector<std::vector<QString>> m_rows;
    QStringList m_headers;
};

// A plain view shown in a window of its own, to its first paint.
template <typename View>
void showPeer(View& view, QAbstractItemModel* model, QSize size, PaintWatch& paints)
{
    // A window of no size is never painted.
    view.resize(size.expandedTo(QSize(400, 300)));
    view.setModel(model);
    paints.watch(view.viewport());
    view.show();
}

// ---- the program ----

// The program as the planner starts it, offscreen, with its own folders; boxes, pickers and policies are stand-ins
// (no network), the log keeps warnings only, and the comments exchange uses the walk's key.
struct Program
{
    ShellFixture shell;
    std::shared_ptr<FakeFilePickerBackend> pickers = std::make_shared<FakeFilePickerBackend>();

    // more registers services of the walk's own after the program's (the last registration of a service counts);
    // the program is started with the arguments, at once or (launchNow false) by launch().
    explicit Program(std::function<void(ServiceCollection&)> more = {},
                     QStringList arguments = {QStringLiteral("vanrik")}, bool launchNow = true)
    {
        shell.loggers = std::make_shared<MemoryLoggerFactory>(LogLevel::Warning);
        auto& p = *shell.policies;
        p.telemetry = p.crashReporting = p.releaseNotes = p.automaticUpdateCheck = p.updateCheck = p.newsFeed =
            p.userNotifications = p.webAutoLogin = false;
        shell.configureMore = [this, more = std::move(more)](ServiceCollection& s) {
            s.Add<IFilePickerBackend>(ServiceLifetime::Singleton, [p = pickers](ServiceResolver&) { return p; });
            s.Add<IImportExportComments>(ServiceLifetime::Transient, [](ServiceResolver& r) {
                std::shared_ptr<IDelay> delay = r.Get<IDelay>();
                return std::make_shared<ImportExportComments>(
                    r.Require<ICommentRepository>(), r.Require<IElementRepository>(), r.Require<IProjectRepository>(),
                    r.Require<CategoryLogger<ImportExportComments>>(),
                    [] { return NText(QString::fromLatin1(kExchangeKey)); }, r.Get<IPolicySettingsService>(),
                    r.Get<IVanrikAnalytics>(), r.Get<IClock>(), r.Get<IDatabase>(), delay ? delay : realDelay());
            });
            if (more)
                more(s);
        };
        shell.create(std::move(arguments));
        g_programEnded = [this] { return !shell.exits.empty(); };
        g_programLog = [this] {
            std::string text;
            const auto entries = shell.loggers->log->entries();
            for (std::size_t i = entries.size() > 5 ? entries.size() - 5 : 0; i < entries.size(); ++i)
                text += "\n  log: " + entries[i].message.toStdString() + " " + entries[i].error.toStdString();
            return text;
        };
        shell.skipFirstRun();
        shell.settings()->Set(QStringLiteral("NewProjectGuideDisabled"), true);
        if (launchNow)
            launch();
    }

    void launch() { shell.launch(); }

    MainWindow* window() const { return shell.window(); }
    Visual* page() const { return qobject_cast<Visual*>(window()->ContentFrame()->Content()); }

    void open(const QString& path, bool createNew, bool quillet = false)
    {
        OpenProjectMessage message;
        message.Path = path;
        message.CreateNew = createNew;
        message.Quillet = quillet;
        message.PreferredIcons = PreferredIcons::International;
        fireAndForget([](OpenProjectMessage m, App* app, IMessageBoxService* boxes) -> QCoro::Task<void> {
            if (!co_await OpenProjectHelper::OpenProject(std::move(m), *app, *boxes))
                throw std::runtime_error("the project is open elsewhere");
        }(std::move(message), shell.app.get(), shell.boxes.get()));
    }

    bool projectShown() const
    {
        Visual* p = page();
        return p && p->IsProjectOpen() && p->Canvas() && p->Menu();
    }

    // A main-menu entry of the project window.
    void menu(const char* name) const
    {
        QAction* entry = page()->Menu()->Entry(QString::fromLatin1(name));
        if (!entry || !entry->isEnabled())
            throw std::runtime_error(std::string("no menu entry ") + name);
        entry->trigger();
    }

    static AuxWindow* windowOfKind(WindowKind kind)
    {
        return AppServices::Require<AuxWindowInstanceManager>()->WindowOfKind(kind);
    }
};

// The first shown widget of the type in any window.
template <typename T>
T* shownWidget()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (auto* w = qobject_cast<T*>(top))
            return w;
        for (T* w : top->findChildren<T*>())
            if (w->isVisible())
                return w;
    }
    return nullptr;
}

QToolButton* sectionHeader(Sidebar& sidebar, TabState tab)
{
    QWidget* section = sidebar.Section(tab);
    if (!section)
        return nullptr;
    for (auto* button : section->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (button->isCheckable())
            return button;
    return nullptr;
}

void click(QWidget* widget, QPoint at = {})
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
}

// A check box or radio button clicked on its box, where a planner clicks.
void tick(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
}

// ---- inputs written for the walks ----

// A list of 500 columns: the columns the import knows first, then further ones, and rows of values.
QString writeWideList(const QString& path)
{
    QStringList header{QStringLiteral("Typ"), QStringLiteral("Nummer"), QStringLiteral("Lage"), QStringLiteral("Position")};
    for (int c = int(header.size()); c < kImportColumns; ++c)
        header << QStringLiteral("Spalte %1").arg(c + 1);
    QByteArray bytes = header.join(u';').toUtf8() + "\r\n";
    for (int r = 0; r < kImportRows; ++r) {
        QStringList row{QStringLiteral("RM"), QString::number(r + 1), QStringLiteral("Raum %1").arg(r),
                        QStringLiteral("Zwischendecke")};
        for (int c = int(row.size()); c < kImportColumns; ++c)
            row << QStringLiteral("Wert %1.%2").arg(r + 1).arg(c + 1);
        bytes += row.join(u';').toUtf8() + "\r\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("the list was not written");
    return path;
}

QString commentMessage(int i)
{
    return QStringLiteral("Vor Ort geprüft: Melder %1 sitzt zu nah an der Lüftung, bitte versetzen.").arg(i + 1);
}

// An exchange file of the project with 2 000 new comments on its elements, encrypted with the walk's key.
QString writeCommentsFile(const QString& path, const QString& projectId, const std::vector<qint64>& elementIds)
{
    QByteArray json = "{\"version\":0,\"projectId\":\"" + projectId.toUtf8() + "\",\"comments\":[";
    for (int i = 0; i < kImportedComments; ++i) {
        if (i > 0)
            json += ',';
        json += "{\"id\":\"" + Guid::newGuid().toString().toUtf8() + "\",\"type\":0,\"elementId\":"
                + QByteArray::number(elementIds[std::size_t(i * 5) % elementIds.size()])
                + ",\"isChecked\":false,\"message\":\"" + commentMessage(i).toUtf8()
                + "\",\"created\":\"2026-02-01T09:00:00\",\"userMail\":\"monteur@example.com\",\"tokens\":null}";
    }
    json += "],\"elements\":[]}";
    const QByteArray key = QByteArray(kExchangeKey);
    const qsizetype hash = key.indexOf('#');
    const ImportExportComments::Aes aes{key.left(hash), key.mid(hash + 1)};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("the comments file was not written");
    file.write("vanrik-comment;version=0\n");
    file.write(aes.Encrypt(json));
    return path;
}

// ---- the walk over the large project ----

QString findingText(const IProjectError& e)
{
    return e.ErrorMessage() + u'\n' + e.Name() + u'\n' + e.FloorNamesZoneNamesConcat().value_or(QString());
}

// The elements as the open's peer reads them: name, type, floor and place, with the bare SQLite calls.
std::vector<std::vector<QString>> bareElementRows(const QString& path)
{
    sqlite3* c = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &c, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the peer cannot open the file");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(c,
                       "SELECT e.Name, COALESCE(s.Type, a.Type), f.ShortName, e.LocationInRoom, e.ProductName "
                       "FROM PlanElements e LEFT JOIN Sensors s ON s.PlanElementId = e.Id "
                       "LEFT JOIN Actors a ON a.PlanElementId = e.Id "
                       "LEFT JOIN PlanElementLocation l ON l.PlanElementId = e.Id "
                       "LEFT JOIN Floors f ON f.Id = l.FloorId WHERE e.Deleted IS NULL;",
                       -1, &s, nullptr);
    std::vector<std::vector<QString>> rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::vector<QString> row;
        for (int i = 0; i < 5; ++i)
            row.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                            sqlite3_column_bytes(s, i)));
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(s);
    sqlite3_close_v2(c);
    return rows;
}

// The bare loop of the comments import: the same rows into a copy of the file, in one transaction.
void bareCommentInserts(const QString& path, const std::vector<qint64>& elementIds)
{
    sqlite3* c = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &c, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("the peer cannot open the file");
    bench::exec(c, "PRAGMA foreign_keys=ON;");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(c,
                       "INSERT INTO Comments (Id, CommentType, ElementId, Message, IsDeleted, IsChecked, Created, "
                       "UserMail, Imported, Tokens) VALUES (?, 0, ?, ?, NULL, 0, ?, ?, ?, NULL);",
                       -1, &insert, nullptr);
    bench::exec(c, "BEGIN IMMEDIATE;");
    for (int i = 0; i < kImportedComments; ++i) {
        bench::bind(insert, 1, Guid::newGuid().toString());
        sqlite3_bind_int64(insert, 2, elementIds[std::size_t(i * 5) % elementIds.size()]);
        bench::bind(insert, 3, commentMessage(i));
        bench::bind(insert, 4, QStringLiteral("2026-02-01T09:00:00"));
        bench::bind(insert, 5, QStringLiteral("monteur@example.com"));
        bench::bind(insert, 6, QStringLiteral("2026-02-02T10:00:00"));
        bench::step(insert);
    }
    bench::exec(c, "COMMIT;");
    sqlite3_finalize(insert);
    sqlite3_close_v2(c);
}

// A peer's model of texts and the paints of its view.
struct Peer
{
    std::unique_ptr<TextTable> model;
    PaintWatch paints;
};

// Whether the project's plan has painted a frame with its tiles; asks the plan for one when it starts watching.
bool planPainted(Program& program, PaintWatch& paints)
{
    if (!program.projectShown() || program.page()->Canvas()->Tiles().empty())
        return false;
    QWidget* viewport = program.page()->Canvas()->View()->viewport();
    if (!paints.watching(viewport)) {
        paints.watch(viewport);
        viewport->update();
        return false;
    }
    return paints.painted();
}

// The element symbols in sight that take a click at their middle (the topmost item there that takes the left
// button; at the plan's first zoom the elements lie on top of each other), with where that middle is on the plan.
std::vector<std::pair<PlanElementControl*, QPoint>> elementsTakingAClick(DrawingCanvas& canvas)
{
    std::vector<std::pair<PlanElementControl*, QPoint>> takers;
    QWidget* plan = canvas.View()->viewport();
    for (PlanElementControl* control : canvas.ElementRenderer()->Controls()) {
        const QPoint at = canvas.View()->mapFromScene(control->sceneBoundingRect().center());
        if (!plan->rect().adjusted(40, 40, -40, -40).contains(at))
            continue;
        QGraphicsItem* hit = nullptr;
        for (QGraphicsItem* item : canvas.View()->items(at))
            if (item->acceptedMouseButtons() & Qt::LeftButton) {
                hit = item;
                break;
            }
        while (hit && hit->parentItem())
            hit = hit->parentItem();
        if (auto* taker = dynamic_cast<PlanElementControl*>(hit))
            takers.emplace_back(taker, at);
    }
    return takers;
}

// The first of them; the walk cannot go on without one.
std::pair<PlanElementControl*, QPoint> firstElementTakingAClick(DrawingCanvas& canvas)
{
    const auto takers = elementsTakingAClick(canvas);
    if (takers.empty())
        throw std::runtime_error("no element in sight takes a click");
    return takers.front();
}

// A drag of what lies at the point on the plan, 40 by 24 pixels on, in two moves.
void dragOnThePlan(QWidget* plan, QPoint at)
{
    const QPoint end = at + QPoint(40, 24);
    QTest::mousePress(plan, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(plan, at + QPoint(20, 12));
    QTest::mouseMove(plan, end);
    QTest::mouseRelease(plan, Qt::LeftButton, Qt::NoModifier, end);
}

int projectWalk(const QString& source, const QString& folder)
{
    // Never torn down: the walk ends the process when it is done.
    Program& program = *new Program;
    const QString path = program.shell.xdg.file(QStringLiteral("Großprojekt.vanrik"));
    const QString peerCopy = folder + QStringLiteral("/peer.vanrik");
    if (!QFile::copy(source, path) || !QFile::copy(source, peerCopy))
        throw std::runtime_error("the project was not copied");
    const QString list = writeWideList(folder + QStringLiteral("/Liste 500 Spalten.csv"));

    // The open, to the first frame of the plan with its tiles; at rest once the checker's findings stay put.
    PaintWatch canvasPaints;
    Sidebar* sidebar = nullptr;
    QElapsedTimer steady;
    int lastCount = -1;
    road("open", [&] { program.open(path, false); }, [&] { return planPainted(program, canvasPaints); },
         [&] {
             sidebar = qobject_cast<Sidebar*>(program.page()->Sidebar());
             const int count = sidebar && sidebar->ErrorList() ? sidebar->ErrorList()->ViewModel()->BindableProjectErrorsCount() : 0;
             if (count != lastCount || count == 0) {
                 lastCount = count;
                 steady.start();
                 return false;
             }
             return steady.elapsed() > 2000;
         });
    report("findings", lastCount);
    picture(program.window(), QStringLiteral("open"));
    {
        Peer peer;
        QTableView view;
        road("open_peer",
             [&] {
                 peer.model = std::make_unique<TextTable>(
                     bareElementRows(peerCopy), QStringList{u"Name"_qs, u"Typ"_qs, u"Etage"_qs, u"Lage"_qs, u"Produkt"_qs});
                 showPeer(view, peer.model.get(), program.window()->size(), peer.paints);
             },
             [&] { return peer.paints.painted(); });
    }

    // Only the warnings open in the sidebar, as a planner working through them has it.
    ErrorCheckingList* warnings = sidebar->ErrorList();
    for (TabState tab : {TabState::InsertActor, TabState::InsertSensor, TabState::Systems, TabState::Layers,
                         TabState::Review, TabState::Debug})
        if (QToolButton* header = sectionHeader(*sidebar, tab); header && header->isChecked() && header->isVisible())
            click(header);
    spinFor(300);
    QListView* warningView = warnings->List();
    if (!warningView)
        throw std::runtime_error("the warnings are no list view");
    QToolButton* reviewHeader = sectionHeader(*sidebar, TabState::Review);
    PaintWatch listPaints;
    listPaints.watch(warningView->viewport());
    road("expand", [&] { listPaints.arm(); click(reviewHeader); },
         [&] { return warnings->isVisible() && listPaints.painted(); });
    picture(program.window(), QStringLiteral("expanded"));

    // The findings' texts and, for the click, an element in sight with the most findings.
    auto& findings = warnings->ViewModel()->BindableProjectErrors();
    std::vector<std::vector<QString>> texts;
    std::map<const PlanElement*, std::vector<int>> rowsOf;
    for (int i = 0; i < findings.Count(); ++i) {
        const auto& f = findings.at(i);
        texts.push_back({findingText(*f)});
        if (auto* e = dynamic_cast<const PlanElement*>(f->Element().get()))
            rowsOf[e].push_back(i);
    }
    DrawingCanvas* canvas = program.page()->Canvas();
    QWidget* plan = canvas->View()->viewport();
    // The element clicked: of those that take a click at their middle, the one with most findings.
    std::shared_ptr<PlanElement> target;
    QPoint targetAt;
    std::size_t most = 0;
    for (const auto& [taker, at] : elementsTakingAClick(*canvas)) {
        const auto it = rowsOf.find(taker->PlanElement().get());
        const std::size_t count = it == rowsOf.end() ? 0 : it->second.size();
        if (!target || count > most) {
            most = count;
            target = taker->PlanElement();
            targetAt = at;
        }
    }
    if (!target)
        throw std::runtime_error("no element in sight takes a click");
    report("click_findings", double(most));
    // The list repaints the rows of the findings whose target gained or lost the selection: with none, the road
    // ends with the selection.
    const auto listDone = [&] { return most == 0 || listPaints.painted(); };
    auto selection = AppServices::Require<IVanrikSelectionService>();
    road("click", [&] { listPaints.arm(); click(plan, targetAt); },
         [&] { return selection->SelectedElement() == target && listDone(); });
    picture(program.window(), QStringLiteral("selected"));
    road("escape", [&] { listPaints.arm(); QTest::keyClick(plan, Qt::Key_Escape); },
         [&] { return !selection->SelectedElement() && listDone(); });

    {
        Peer peer;
        QListView view;
        peer.model = std::make_unique<TextTable>(texts, QStringList{u"Befund"_qs});
        road("expand_peer", [&] { showPeer(view, peer.model.get(), warningView->size(), peer.paints); },
             [&] { return peer.paints.painted(); });
        // The same rows selected and cleared; no rows, nothing to paint.
        const std::vector<int>& rows = rowsOf[target.get()];
        road("click_peer",
             [&] {
                 peer.paints.arm();
                 QItemSelection chosen;
                 for (int row : rows)
                     chosen.select(peer.model->index(row, 0), peer.model->index(row, 0));
                 view.selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
                 if (!rows.empty())
                     view.scrollTo(peer.model->index(rows.front(), 0));
             },
             [&] { return rows.empty() || peer.paints.painted(); });
        road("escape_peer",
             [&] {
                 peer.paints.arm();
                 view.clearSelection();
             },
             [&] { return rows.empty() || peer.paints.painted(); });
    }

    // The sensor list from the main menu, to its first painted rows; then its number header.
    PropertiesTableWindow* table = nullptr;
    PaintWatch gridPaints;
    road("list", [&] { program.menu("SensorList"); },
         [&] {
             AuxWindow* window = Program::windowOfKind(WindowKind::List);
             auto* nav = window ? qobject_cast<PropertiesTableWindowNavigation*>(window->ContentFrame()->Content()) : nullptr;
             table = nav ? qobject_cast<PropertiesTableWindow*>(nav->ContentFrame()->Content()) : nullptr;
             if (!table || !table->isVisible() || table->MainDataGrid()->grid().DisplayData().GetScrollingElements().empty())
                 return false;
             QWidget* viewport = table->MainDataGrid()->viewport();
             if (!gridPaints.watching(viewport)) {
                 gridPaints.watch(viewport);
                 viewport->update();
                 return false;
             }
             return gridPaints.painted();
         });
    AuxWindow* listWindow = Program::windowOfKind(WindowKind::List);
    picture(listWindow, QStringLiteral("list"));
    DataGridView* grid = table->MainDataGrid();
    DataGridColumn* number = table->ColumnByTag(QStringLiteral("Number"));
    const auto firstRows = [&] {
        std::vector<const PlanElement*> first;
        auto& rows = table->ViewModel()->Elements();
        for (int i = 0; i < std::min(6, rows.Count()); ++i)
            first.push_back(rows.at(i)->Element().get());
        return first;
    };
    const auto before = firstRows();
    bool sorted = false;
    road("sort",
         [&] {
             click(grid->viewport(), grid->headerRect(*number).center().toPoint());
         },
         [&] {
             if (!sorted && number->SortDirection() && firstRows() != before) {
                 sorted = true;
                 gridPaints.arm();
             }
             return sorted && gridPaints.painted();
         });
    picture(listWindow, QStringLiteral("sorted"));
    {
        // The rows' texts of the list's columns (the choices as their numbers).
        std::vector<std::vector<QString>> rows;
        for (const auto& s : AppServices::Require<IElementRepository>()->GetListOfSensors())
            rows.push_back({s->ElementType() ? s->ElementType()->Name().value_or(QString()) : QString(),
                            s->Number().value_or(QString()), s->ProductName().value_or(QString()),
                            s->AlarmState().value_or(QString()), s->LocationInRoom().value_or(QString()),
                            QString::number(int(s->PositionInRoom())), QString::number(int(s->ConnectedByWiringTyp())),
                            s->SpecialVerificationProperties().value_or(QString()), QString(), QString(),
                            QString::number(int(s->DetectorType())), QString::number(int(s->ConnectedBy()))});
        Peer peer;
        QStringList headers;
        for (int c = 0; c < grid->grid().Columns().Count(); ++c)
            headers << grid->grid().Columns().Item(c)->Header();
        QTableView view;
        QSortFilterProxyModel proxy;
        road("list_peer",
             [&] {
                 peer.model = std::make_unique<TextTable>(rows, headers);
                 proxy.setSourceModel(peer.model.get());
                 showPeer(view, &proxy, listWindow->size(), peer.paints);
             },
             [&] { return peer.paints.painted(); });
        road("sort_peer",
             [&] {
                 peer.paints.arm();
                 proxy.sort(1);
             },
             [&] { return peer.paints.painted(); });
    }
    listWindow->close();
    spinFor(300);

    // The list import reading the wide file, until every column has its card and the page has painted.
    program.menu("ImportLists");
    ImportPage* importPage = nullptr;
    spinUntil([&] { return (importPage = shownWidget<ImportPage>()) != nullptr; }, "the import window");
    tick(importPage->SensorsToggle());
    spinFor(200);
    PaintWatch cardPaints;
    road("import", [&] { fireAndForget(importPage->ImportFile(list)); },
         [&] {
             QFrame* last = importPage->Card(kImportColumns - 1);
             if (!last)
                 return false;
             if (!cardPaints.watching(last->parentWidget())) {
                 cardPaints.watch(last->parentWidget());
                 last->parentWidget()->update();
                 return false;
             }
             return cardPaints.painted();
         });
    QWidget* importWindow = importPage->window();
    picture(importWindow, QStringLiteral("import"));
    {
        Peer peer;
        QTableView view;
        road("import_peer",
             [&] {
                 QFile file(list);
                 if (!file.open(QIODevice::ReadOnly))
                     throw std::runtime_error("the peer cannot read the list");
                 const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
                 std::vector<std::vector<QString>> rows;
                 for (qsizetype i = 1; i < lines.size(); ++i) {
                     const QStringList fields = lines[i].split(u';');
                     rows.emplace_back(fields.begin(), fields.end());
                 }
                 peer.model = std::make_unique<TextTable>(std::move(rows), lines.front().split(u';'));
                 showPeer(view, peer.model.get(), importWindow->size(), peer.paints);
             },
             [&] { return peer.paints.painted(); });
    }
    importWindow->close();
    spinFor(300);

    // 2 000 comments from an exchange file: the preview first, then the import until its success message.
    std::vector<qint64> elementIds;
    for (const auto& e : AppServices::Require<IElementRepository>()->GetList())
        if (e->PlanElementId())
            elementIds.push_back(*e->PlanElementId());
    const QString projectId = AppServices::Require<IProjectRepository>()->Project()->ProjectID().toString();
    const QString comments = writeCommentsFile(folder + QStringLiteral("/Baustelle.vanrik-comments"), projectId, elementIds);
    program.menu("ImportComments");
    ImportCommentsPage* commentsPage = nullptr;
    spinUntil([&] { return (commentsPage = shownWidget<ImportCommentsPage>()) != nullptr; }, "the comments import");
    program.pickers->answers.push_back(comments);
    road("comments_preview", [&] { click(commentsPage->ChooseFileButton()); },
         [&] { return commentsPage->ShowPreview() && commentsPage->ImportButton()->isEnabled(); });
    picture(program.window(), QStringLiteral("comments-preview"));
    const std::size_t boxes = program.shell.boxes->boxes.size();
    road("comments", [&] { click(commentsPage->ImportButton()); },
         [&] { return program.shell.boxes->boxes.size() > boxes; });
    if (program.shell.boxes->boxes.back().title != qtTrId("ImportCommentsPage_ImportSuccessTitle"))
        throw std::runtime_error("the comments import failed: " + program.shell.boxes->boxes.back().message.toStdString());
    road("comments_peer", [&] { bareCommentInserts(peerCopy, elementIds); }, [] { return true; });
    return 0;
}

// ---- the inspection plan's preview ----

// 600 sensors and 600 actuators on one floor; every sensor drives a tenth of the actuators and has an alarm state
// of its own, so the plan has a scenario (a sheet) per sensor.
QString makeInspectionPlanProject(const QString& path)
{
    ProjectHost host(LogLevel::Warning);
    auto scope = host.root->CreateScope();
    if (!(openProject(*scope, path, true, PreferredIcons::International) == DirectlyOpenProjectResult::Opened()))
        throw std::runtime_error("the plan's project did not open");
    auto floor = get<IFloorRepository>(*scope)->AllFloors().first();
    auto types = get<IElementTypeRepository>(*scope);
    auto create = get<ICreateElementService>(*scope);
    const auto sensorType = types->Sensortypes().toVector().front();
    std::shared_ptr<Actortype> actorType;
    const auto automatic = types->GetAutomaticConnections(sensorType);
    for (const auto& t : types->Actortypes().toVector())
        if (!actorType && !automatic.contains(t))
            actorType = t;
    const auto at = [](int i) { return QVector2D(float(i % 40) * 25 + 10, float(i / 40) * 25 + 10); };
    std::vector<std::shared_ptr<Actor>> actuators;
    for (int i = 0; i < kPlanActuators; ++i) {
        auto a = std::dynamic_pointer_cast<Actor>(
            runSync(create->AddNumberedElement(at(i), actorType, floor, QString::number(i + 1))));
        a->setAlarmState(QStringLiteral("zu"));
        actuators.push_back(a);
    }
    auto written = get<IElementDatabaseService>(*scope);
    std::vector<std::shared_ptr<Sensor>> sensors;
    for (int i = 0; i < kPlanSensors; ++i) {
        auto s = std::dynamic_pointer_cast<Sensor>(
            runSync(create->AddNumberedElement(at(kPlanActuators + i), sensorType, floor, QString::number(i + 1))));
        s->setAlarmState(QStringLiteral("Alarm %1").arg(i + 1));
        sensors.push_back(s);
    }
    // The connections as one unit: one by one they take minutes.
    written->setWriteThroughSuspended(true);
    for (int i = 0; i < kPlanSensors; ++i) {
        std::vector<std::shared_ptr<Actor>> connected;
        for (int j = 0; j < kPlanActuators; ++j)
            if ((i * 7 + j * 13) % 10 == 0)
                connected.push_back(actuators[std::size_t(j)]);
        sensors[std::size_t(i)]->AddRelatedActuators(connected);
    }
    spinFor(50);
    written->setWriteThroughSuspended(false);
    runSync(written->WriteConnectionsAsOneUnit(sensors));
    spinFor(50);
    ProjectServices::CloseProject(*scope);
    return path;
}

// The page asked for holds its first sheet, laid out, and has made a frame since (two animation frames later). A
// page the engine counts as hidden (offscreen it often does) makes no frames: there the laid-out sheet is the last
// step of the road.
class SheetShown
{
public:
    explicit SheetShown(QWebEnginePage* page) : m_page(page) {}
    bool operator()(const QUrl& address)
    {
        // The engine drops the answer of a script that runs while the page changes: a question without an answer
        // for 200 ms is asked again, and only the latest one's answer counts.
        if (!m_asked.isValid() || m_asked.elapsed() > 200) {
            m_asked.start();
            const int question = ++m_question;
            const QString script = m_stage == 0
                ? QStringLiteral("(function() { var sheet = document.querySelector('#grid .vk-slot .vk-sheet');"
                                 " if (location.href !== '%1' || !sheet || sheet.offsetHeight === 0) return 0;"
                                 " if (document.visibilityState !== 'visible') return 2;"
                                 " window.vkFramed = false; requestAnimationFrame(function() {"
                                 " requestAnimationFrame(function() { window.vkFramed = true; }); }); return 1; })()")
                      .arg(address.toString(QUrl::FullyEncoded))
                : QStringLiteral("window.vkFramed === true ? 2 : (window.vkFramed === false ? 1 : 0)");
            m_page->runJavaScript(script, [this, question](const QVariant& value) {
                if (question != m_question)
                    return;
                m_stage = value.toInt();
                m_asked.invalidate();
            });
        }
        return m_stage == 2;
    }
    int stage() const { return m_stage; }

private:
    QWebEnginePage* m_page;
    QElapsedTimer m_asked;
    int m_question = 0;
    int m_stage = 0;
};

int previewWalk(const QString& source)
{
    // Never torn down: the walk ends the process when it is done.
    Program& program = *new Program;
    const QString path = program.shell.xdg.file(QStringLiteral("Prüfplan 600.vanrik"));
    if (!QFile::copy(source, path))
        throw std::runtime_error("the project was not copied");
    program.open(path, false);
    spinUntil([&] { return program.projectShown(); }, "the project");
    program.menu("Export");
    ExportPage* page = nullptr;
    VanrikPreviewWebView* preview = nullptr;
    // The export window with the preview of what it shows first.
    spinUntil(
        [&] {
            AuxWindow* window = Program::windowOfKind(WindowKind::Export);
            auto* nav = window ? qobject_cast<ExportNavigation*>(window->ContentFrame()->Content()) : nullptr;
            page = nav ? qobject_cast<ExportPage*>(nav->ContentFrame()->Content()) : nullptr;
            preview = page ? dynamic_cast<VanrikPreviewWebView*>(page->Preview()) : nullptr;
            return preview && preview->DomLoaded() && !page->ViewModel()->IsLoading()
                && page->ViewModel()->PreviewTableDimensionsKnown();
        },
        "the export window's first preview");
    spinFor(500);
    auto* choice = page->findChild<QRadioButton*>(QStringLiteral("InspectionPlanChoice"));
    if (!choice)
        throw std::runtime_error("no inspection plan choice");
    SheetShown shown(preview->View()->page());
    const QUrl before = preview->View()->url();
    g_waitState = [&] {
        return "\n  type " + std::to_string(int(page->ViewModel()->SelectedExportType())) + ", page "
            + before.toString().toStdString() + " -> " + preview->View()->url().toString().toStdString() + ", loaded "
            + std::to_string(int(preview->DomLoaded())) + ", sheet stage " + std::to_string(shown.stage());
    };
    road("preview", [&] { tick(choice); },
         [&] {
             // The sheets of the page before the choice do not count.
             const QUrl address = preview->View()->url();
             return page->ViewModel()->SelectedExportType() == ExportType::Pruefplan && address != before
                 && preview->DomLoaded() && shown(address);
         },
         {}, 60000);
    picture(page->window(), QStringLiteral("preview"));
    {
        // The scenario index's rows: a row per sensor with its alarm state and how many actuators it drives.
        std::vector<std::vector<QString>> rows;
        for (const auto& s : AppServices::Require<IElementRepository>()->GetListOfSensors())
            rows.push_back({s->Number().value_or(QString()), s->AlarmState().value_or(QString()),
                            s->ElementType() ? s->ElementType()->Name().value_or(QString()) : QString(),
                            QString::number(s->RelatedElements().Count())});
        Peer peer;
        QTableView view;
        road("preview_peer",
             [&] {
                 peer.model = std::make_unique<TextTable>(
                     std::move(rows), QStringList{u"Nummer"_qs, u"Alarmzustand"_qs, u"Typ"_qs, u"Ansteuerungen"_qs});
                 showPeer(view, peer.model.get(), page->window()->size(), peer.paints);
             },
             [&] { return peer.paints.painted(); });
    }
    return 0;
}

// ---- the generator from its page ----

int connectionsIn(IDatabase& db)
{
    return db.ExecuteCountQuery(QStringLiteral("SELECT COUNT(*) FROM Sensor_Actor_Connections;"));
}

int generatorWalk(const QString& folder)
{
    using Run = bench::TestDataGeneratorRun;
    // Never torn down: the walk ends the process when it is done. The page draws what the run beside it draws, so
    // that both make the same elements with the same types.
    Program& program = *new Program([](ServiceCollection& s) {
        s.Add<TestDataGeneratorVM>(ServiceLifetime::Transient, [](ServiceResolver& r) {
            return std::make_shared<TestDataGeneratorVM>(
                r.Require<ICreateElementService>(), r.Require<IElementRepository>(), r.Require<IFloorRepository>(),
                r.Require<IElementTypeRepository>(), r.Require<ITagRepository>(),
                r.Require<IVanrikSelectionService>(), r.Require<VisualModel>(), r.Require<IContext>(),
                r.Require<CreateZoneService>(), std::make_shared<QRandomGenerator>(Run::kSeed));
        });
    });
    program.open(program.shell.xdg.file(QStringLiteral("Testdaten.vanrik")), true);
    spinUntil([&] { return program.projectShown(); }, "the new project");
    spinFor(500);
    program.menu("TestDataGenerator");
    TestDataGenerator* page = nullptr;
    spinUntil(
        [&] {
            AuxWindow* window = Program::windowOfKind(WindowKind::TestDataGenerator);
            page = window ? qobject_cast<TestDataGenerator*>(window->ContentFrame()->Content()) : nullptr;
            return page && page->isVisible();
        },
        "the generator's window");
    tick(page->SensorPlacement());
    tick(page->ActuatorPlacement());
    page->SensorCountSlider()->setValue(Run::kPerKind);
    page->ActuatorCountSlider()->setValue(Run::kPerKind);
    spinFor(200);
    const int perKind = Run::kPerKind;
    road("generator", [&] { click(page->GenerateButton()); },
         [&] {
             return page->SensorList()->count() == perKind && page->ActuatorList()->count() == perKind
                 && page->OverlayHost()->findChildren<ModalPopupWindow*>(Qt::FindDirectChildrenOnly).isEmpty();
         });
    picture(page->window(), QStringLiteral("generator"));
    report("generated", double(AppServices::Require<IElementRepository>()->GetList().size()));
    report("generator_connections", connectionsIn(*AppServices::Require<IDatabase>()));
    // Its benchmark's run: the view model alone on a new project file, first with the page's types (the
    // catalogue's, which connect) and settings, then as its benchmark runs it, with three test types (which connect
    // nothing) and every element in a system.
    const auto alone = [&](const std::string& name, Run::Types types, Run::Settings settings, const char* file) {
        Run run(folder + u'/' + QString::fromLatin1(file), types, settings);
        bool done = false;
        road(name,
             [&] {
                 fireAndForget([](Run* r, bool* finished) -> QCoro::Task<void> {
                     co_await r->makeElements();
                     *finished = true;
                 }(&run, &done));
             },
             [&] { return done; });
        return connectionsIn(*run.model->db);
    };
    report("generator_alone_connections",
           alone("generator_peer", Run::Types::Catalogue, Run::Settings::AsThePageStarts, "alone.vanrik"));
    report("generator_testtypes_connections", alone("generator_testtypes_peer", Run::Types::ThreeTestTypes,
                                                    Run::Settings::Benchmark, "alone-test-types.vanrik"));
    return 0;
}

// ---- a click and a drag on the plan, with the project on a disk ----

// The large project opened from a disk folder (the walk's folder lies there); then a click on an element of the
// plan without a move, and a drag of it, each with the file's commits counted on the program's own connection from
// the input until the road has come to rest.
int planGestureWalk(const QString& source)
{
    // Never torn down: the walk ends the process when it is done.
    Program& program = *new Program;
    const QString path = program.shell.xdg.file(QStringLiteral("Großprojekt.vanrik"));
    if (!QFile::copy(source, path))
        throw std::runtime_error("the project was not copied");
    PaintWatch canvasPaints;
    program.open(path, false);
    spinUntil([&] { return planPainted(program, canvasPaints); }, "the plan");
    auto* db = dynamic_cast<Database*>(AppServices::Require<IDatabase>().get());
    if (!db)
        throw std::runtime_error("the project's database is no SQLite connection");
    // Commits may come from the writer's thread.
    static std::atomic<int> commits {0};
    sqlite3_commit_hook(
        db->connectionHandle(),
        [](void*) {
            ++commits;
            return 0;
        },
        nullptr);
    // What the open still writes (the checker, the clean-ups) is done before the counting starts.
    QElapsedTimer steady;
    int lastCommits = -1;
    spinUntil(
        [&] {
            if (commits != lastCommits) {
                lastCommits = commits;
                steady.start();
                return false;
            }
            return steady.elapsed() > 2000;
        },
        "the file to rest");

    DrawingCanvas* canvas = program.page()->Canvas();
    QWidget* plan = canvas->View()->viewport();
    const auto taken = firstElementTakingAClick(*canvas);
    const std::shared_ptr<PlanElement> target = taken.first->PlanElement();
    const QPoint at = taken.second;
    const auto floor = AppServices::Require<VisualModel>()->SelectedFloor();
    const QVector2D start = target->GetPosition(floor.get());
    auto selection = AppServices::Require<IVanrikSelectionService>();

    int before = commits;
    road("plan_click", [&] { click(plan, at); }, [&] { return selection->SelectedElement() == target; });
    report("plan_click_writes", commits - before);
    if (target->GetPosition(floor.get()) != start)
        throw std::runtime_error("the click moved the element");

    before = commits;
    road("plan_drag", [&] { dragOnThePlan(plan, at); }, [&] { return commits > before; }, {}, 60000);
    report("plan_drag_writes", commits - before);
    picture(program.window(), QStringLiteral("dragged"));
    return 0;
}

// ---- the export window and the comments file's preview, with the project on a disk ----

// How long one road of the export walk may take, and how much the walk may hold, before it gives up on the road
// and goes on with the next: a matrix of this size may take minutes, and the machine is shared.
constexpr int kExportRoadLimitMs = 60000;
constexpr double kExportMemoryLimitMiB = 4096;

double residentMiB()
{
    return double(bench::statusKb("VmRSS")) / 1024;
}

// A road that may give up: past its time or memory limit it reports "timed out" (or "over memory") with the
// stall and peak so far, and the walk goes on. Returns whether the road came to its end.
bool boundedRoad(const std::string& name, const std::function<void()>& input, const std::function<bool()>& done,
                 int limitMs = kExportRoadLimitMs, double memoryLimitMiB = kExportMemoryLimitMiB)
{
    PerfWindow perf(name);
    StallWatch watch;
    bench::resetPeakMemory();
    const double cpu = bench::processCpuMs();
    QElapsedTimer timer;
    timer.start();
    QElapsedTimer memoryCheck;
    memoryCheck.start();
    bool overMemory = false;
    watch.start();
    input();
    bool finished = false;
    try {
        spinUntil(
            [&] {
                if (memoryCheck.elapsed() > 100) {
                    memoryCheck.restart();
                    overMemory = residentMiB() > memoryLimitMiB;
                }
                return overMemory || done();
            },
            name.c_str(), limitMs);
        finished = !overMemory;
    } catch (const TimedOut&) {
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const double cpuMs = bench::processCpuMs() - cpu;
    if (finished)
        spinFor(500);
    report(name + "_stall_ms", watch.stop());
    report(name + "_cpu_ms", cpuMs);
    report(name + "_peak_MiB", double(bench::statusKb("VmHWM")) / 1024);
    perf.stall(watch);
    if (finished)
        report(name + "_ms", ms);
    else
        report(name + (overMemory ? "_over_memory_ms" : "_timed_out_ms"), ms);
    // The work goes on growing: the walk ends before the machine runs short.
    if (overMemory)
        throw std::runtime_error(name + " went over the memory limit");
    return finished;
}

// The export window's matrix page (or the Quillet page) once it is shown.
template <typename PageType>
PageType* exportPage()
{
    AuxWindow* window = Program::windowOfKind(WindowKind::Export);
    auto* nav = window ? qobject_cast<ExportNavigation*>(window->ContentFrame()->Content()) : nullptr;
    return nav ? qobject_cast<PageType*>(nav->ContentFrame()->Content()) : nullptr;
}

// Whether the page's preview shows its first sheet of the kind (asked lazily: the page comes with the window).
template <typename PageType>
class FirstSheet
{
public:
    explicit FirstSheet(ExportType type) : m_type(type) {}
    bool operator()()
    {
        PageType* page = exportPage<PageType>();
        auto* preview = page ? dynamic_cast<VanrikPreviewWebView*>(page->Preview()) : nullptr;
        if (!preview || page->ViewModel()->SelectedExportType() != m_type || !preview->DomLoaded())
            return false;
        if (!m_shown || m_page != preview->View()->page()) {
            m_page = preview->View()->page();
            m_shown.emplace(m_page);
        }
        return (*m_shown)(preview->View()->url());
    }

private:
    ExportType m_type;
    QWebEnginePage* m_page = nullptr;
    std::optional<SheetShown> m_shown;
};

// Closes the export window with its own button and reports what stays resident once it is gone.
template <typename PageType>
void closeExportWindow(Program& program, const std::string& name)
{
    if (PageType* page = exportPage<PageType>())
        click(page->CloseButton());
    const auto closed = [] {
        AuxWindow* window = Program::windowOfKind(WindowKind::Export);
        return !window || !window->isVisible();
    };
    try {
        spinUntil(closed, "the export window to close", 30000);
    } catch (const TimedOut&) {
        // Said in the figures; the window is closed as its title bar would, so that the walk goes on.
        report(name + "_close_refused", 1);
        if (AuxWindow* window = Program::windowOfKind(WindowKind::Export))
            window->close();
        spinUntil(closed, "the export window to close from its title bar", 30000);
    }
    // What the closed window leaves to later turns (deferred deletes, the browser's page going away); the CPU of
    // those 3 s shows whether work for the closed window goes on.
    const double cpu = bench::processCpuMs();
    spinFor(3000);
    report(name + "_closed_cpu_ms", bench::processCpuMs() - cpu);
    report(name + "_closed_MiB", residentMiB());
    (void)program;
}

// The large project copied into the walk's folder and opened, with the file at rest.
Program& openOnDisk(const QString& source, const QString& folder, const QString& name, bool quillet)
{
    // Never torn down: the walk ends the process when it is done.
    Program& program = *new Program;
    const QString path = folder + u'/' + name;
    if (!QFile::copy(source, path))
        throw std::runtime_error("the project was not copied");
    if (quillet) {
        // A Quillet project is one by its stored flag, read when it opens.
        sqlite3* c = nullptr;
        if (sqlite3_open_v2(path.toUtf8().constData(), &c, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("the copy cannot be opened");
        bench::exec(c, "INSERT OR REPLACE INTO Project VALUES('IsQuilletProject', '1');");
        sqlite3_close_v2(c);
    }
    PaintWatch canvasPaints;
    program.open(path, false, quillet);
    // A Quillet project's schemas have no plan tiles: the project shown is enough there.
    spinUntil([&] { return quillet ? program.projectShown() : planPainted(program, canvasPaints); }, "the project",
              kExportRoadLimitMs);
    spinFor(3000);
    return program;
}

// A question to the page, asked again until its answer holds: once answered, after 100 ms; unanswered, after 2 s
// (the engine drops the answer of a script that runs while the page changes, and a busy page answers late).
class PageAnswer
{
public:
    PageAnswer(QWebEnginePage* page, QString script) : m_page(page), m_script(std::move(script)) {}
    bool operator()()
    {
        if (!m_asked.isValid() || m_asked.elapsed() > (m_waiting ? 2000 : 100)) {
            m_asked.start();
            m_waiting = true;
            const int question = ++m_question;
            m_page->runJavaScript(m_script, [this, question](const QVariant& value) {
                if (question != m_question)
                    return;
                m_holds = value.toBool();
                m_waiting = false;
            });
        }
        return m_holds;
    }

private:
    QWebEnginePage* m_page;
    QString m_script;
    QElapsedTimer m_asked;
    int m_question = 0;
    bool m_waiting = false;
    bool m_holds = false;
};

// Whether cells of the sheets are drawn in the view (and, for the end, whether the view is at the end of the page).
QString cellsDrawnInView(bool atTheEnd)
{
    return QStringLiteral("(function() { var root = document.scrollingElement;"
                          " if (%1 && root.scrollTop + root.clientHeight < root.scrollHeight - 2) return false;"
                          " var cells = document.querySelectorAll('#grid .vk-window td');"
                          " for (var i = 0; i < cells.length; i++) { var r = cells[i].getBoundingClientRect();"
                          "  if (r.bottom > 0 && r.top < innerHeight && r.height > 0) return true; }"
                          " return false; })()")
        .arg(atTheEnd ? QStringLiteral("true") : QStringLiteral("false"));
}

// The preview's tab chosen (to the preview shown), the preview scrolled to the middle of its page, then to its end
// with Ctrl+End, each until cells are drawn in the view (a plan of thousands of sheets sizes those it comes to as
// they come into view).
void scrollThePreview(ExportPage* page, const std::string& name)
{
    auto* preview = page ? dynamic_cast<VanrikPreviewWebView*>(page->Preview()) : nullptr;
    if (!preview)
        return;
    QWebEnginePage* web = preview->View()->page();
    // The planner looks at the preview on its tab (the page opens a matrix on its options).
    if (auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("ExportTabView")); tabs && tabs->currentIndex() != 1) {
        QTabBar* bar = tabs->tabBar();
        boundedRoad(name + "_tab", [&] { click(bar, bar->tabRect(1).center()); },
                    [&] { return preview->View()->isVisible(); });
        spinFor(1000);
    }
    PageAnswer middle(web, cellsDrawnInView(false));
    boundedRoad(name + "_middle",
                [&] {
                    web->runJavaScript(QStringLiteral("window.scrollTo(0, (document.scrollingElement.scrollHeight"
                                                      " - innerHeight) / 2);"));
                },
                [&] { return middle(); });
    picture(page->window(), QString::fromStdString(name + "-middle"));
    PageAnswer end(web, cellsDrawnInView(true));
    boundedRoad(name + "_end",
                [&] {
                    QWidget* input = preview->View()->focusProxy() ? preview->View()->focusProxy() : preview->View();
                    QTest::keyClick(input, Qt::Key_End, Qt::ControlModifier);
                },
                [&] { return end(); });
    picture(page->window(), QString::fromStdString(name + "-end"));
}

// The export window opened with a kind chosen before (as the page keeps the last one), to the first sheet of
// its preview; then closed.
template <typename PageType>
void openExportWindow(Program& program, const std::string& name, ExportType type)
{
    AppServices::Require<IStateSaverFactory>()
        ->Create(QString::fromLatin1(MatrixExportPageVM::kStatePrefix))
        ->SaveProperty(QString::number(int(type)), QStringLiteral("SelectedExportType"));
    report(name + "_before_MiB", residentMiB());
    FirstSheet<PageType> shown(type);
    boundedRoad(name, [&] { program.menu(type == ExportType::QuilletMatrix ? "ExportQuillet" : "Export"); },
                [&] { return shown(); });
    if (PageType* page = exportPage<PageType>())
        picture(page->window(), QString::fromStdString(name));
    if constexpr (std::is_same_v<PageType, ExportPage>)
        if (type == ExportType::Pruefplan)
            scrollThePreview(exportPage<ExportPage>(), name);
    closeExportWindow<PageType>(program, name);
}

// One road of the export window per walk, so that what one leaves resident does not weigh on the next.
int exportWalk(const QString& source, const QString& folder, const std::string& part)
{
    Program& program = openOnDisk(source, folder, QStringLiteral("Großprojekt.vanrik"), false);
    report("export_opened_MiB", residentMiB());
    if (part == "complete")
        openExportWindow<ExportPage>(program, "export_complete", ExportType::CompleteMatrix);
    if (part == "zone")
        openExportWindow<ExportPage>(program, "export_zone", ExportType::ZoneMatrix);
    if (part == "plan")
        openExportWindow<ExportPage>(program, "export_plan", ExportType::Pruefplan);
    if (part == "switch") {
        // The kind switched while the complete matrix's preview is being made (its page loaded and asking for
        // its sheet): the road ends with the inspection plan's first sheet; the CPU of the 3 s after it shows
        // whether the obsolete preview still runs.
        AppServices::Require<IStateSaverFactory>()
            ->Create(QString::fromLatin1(MatrixExportPageVM::kStatePrefix))
            ->SaveProperty(QString::number(int(ExportType::CompleteMatrix)), QStringLiteral("SelectedExportType"));
        report("export_switch_before_MiB", residentMiB());
        program.menu("Export");
        spinUntil(
            [&] {
                ExportPage* page = exportPage<ExportPage>();
                auto* preview = page ? dynamic_cast<VanrikPreviewWebView*>(page->Preview()) : nullptr;
                return preview && page->isVisible() && preview->DomLoaded();
            },
            "the complete matrix's preview page", kExportRoadLimitMs);
        // The page has asked for its sheet; the switch comes while the sheet is built.
        spinFor(200);
        FirstSheet<ExportPage> planShown(ExportType::Pruefplan);
        // The inspection plan alone stays below 1 GiB: the obsolete preview is given room to show whether it stops.
        if (boundedRoad("export_switch", [&] { tick(exportPage<ExportPage>()->TypeButton(ExportType::Pruefplan)); },
                        [&] { return planShown(); }, kExportRoadLimitMs, 6144)) {
            const double cpu = bench::processCpuMs();
            spinFor(3000);
            report("export_switch_after_cpu_ms", bench::processCpuMs() - cpu);
            report("export_switch_after_MiB", residentMiB());
        }
        closeExportWindow<ExportPage>(program, "export_switch");
    }
    if (part == "comments") {
        // The project's comments as the program exports them, then chosen in the comments import.
        const QString comments = folder + QStringLiteral("/Export.vanrik-comments");
        {
            QFile file(comments);
            if (!file.open(QIODevice::WriteOnly))
                throw std::runtime_error("the comments file was not opened");
            bool saved = false;
            fireAndForget([](QFile* f, bool* finished) -> QCoro::Task<void> {
                co_await AppServices::Require<IImportExportComments>()->SaveFile(*f);
                *finished = true;
            }(&file, &saved));
            spinUntil([&] { return saved; }, "the comments export", kExportRoadLimitMs);
        }
        report("comments_file_KiB", double(QFileInfo(comments).size()) / 1024);
        program.menu("ImportComments");
        ImportCommentsPage* commentsPage = nullptr;
        spinUntil([&] { return (commentsPage = shownWidget<ImportCommentsPage>()) != nullptr; }, "the comments import");
        program.pickers->answers.push_back(comments);
        boundedRoad("comments_file_preview", [&] { click(commentsPage->ChooseFileButton()); },
                    [&] { return commentsPage->ShowPreview(); });
        picture(program.window(), QStringLiteral("comments-file-preview"));
    }
    return 0;
}

// The program started with the large project on its command line (from a disk folder, with a new installation's
// folders), then the planner's first steps, each a road whose stall counts: the first click on an element of the
// plan; the sensor list, a row chosen and its element's properties window opened with the list's button; the
// export window opened for the first time (its page shown, at rest with its preview's first sheet), its preview's
// tab, a change of kind to the matrix per zone (to its first sheet), the window closed and opened again.
int windowsWalk(const QString& source, const QString& folder)
{
    const QString path = folder + QStringLiteral("/Großprojekt.vanrik");
    if (!QFile::copy(source, path))
        throw std::runtime_error("the project was not copied");
    // Never torn down: the walk ends the process when it is done. The program made, before its launch (the
    // browser's engine starts there): row program_ms.
    QElapsedTimer made;
    made.start();
    Program& program = *new Program({}, {QStringLiteral("vanrik"), path}, false);
    report("cmdline_open_program_ms", double(made.nsecsElapsed()) / 1e6);
    // The project's notice was accepted earlier today: the project opens without it.
    program.shell.settings()->Set(QStringLiteral("LastTimeDisclaimerAccepted"),
                                  std::optional<DateTimeOffset>(DateTimeOffset::fromQDateTime(QDateTime::currentDateTime())));
    PaintWatch canvasPaints;
    QElapsedTimer steady;
    int lastCount = -1;
    road("cmdline_open", [&] { program.launch(); }, [&] { return planPainted(program, canvasPaints); },
         [&] {
             auto* sidebar = qobject_cast<Sidebar*>(program.page()->Sidebar());
             const int count = sidebar && sidebar->ErrorList() ? sidebar->ErrorList()->ViewModel()->BindableProjectErrorsCount() : 0;
             if (count != lastCount || count == 0) {
                 lastCount = count;
                 steady.start();
                 return false;
             }
             return steady.elapsed() > 2000;
         });
    picture(program.window(), QStringLiteral("cmdline-open"));

    DrawingCanvas* canvas = program.page()->Canvas();
    const auto takers = elementsTakingAClick(*canvas);
    if (takers.empty())
        throw std::runtime_error("no element in sight takes a click");
    auto selection = AppServices::Require<IVanrikSelectionService>();
    const std::shared_ptr<PlanElement> target = takers.front().first->PlanElement();
    road("first_click", [&] { click(canvas->View()->viewport(), takers.front().second); },
         [&] { return selection->SelectedElement() == target; });
    QTest::keyClick(canvas->View()->viewport(), Qt::Key_Escape);
    spinFor(500);

    // The sensor list, its first row chosen, and the properties window of its element from the list's button.
    program.menu("SensorList");
    PropertiesTableWindow* table = nullptr;
    spinUntil(
        [&] {
            AuxWindow* window = Program::windowOfKind(WindowKind::List);
            auto* nav = window ? qobject_cast<PropertiesTableWindowNavigation*>(window->ContentFrame()->Content()) : nullptr;
            table = nav ? qobject_cast<PropertiesTableWindow*>(nav->ContentFrame()->Content()) : nullptr;
            return table && table->isVisible()
                && !table->MainDataGrid()->grid().DisplayData().GetScrollingElements().empty();
        },
        "the sensor list");
    spinFor(500);
    DataGridView* grid = table->MainDataGrid();
    DataGridColumn* number = table->ColumnByTag(QStringLiteral("Number"));
    const QRectF header = grid->headerRect(*number);
    click(grid->viewport(), QPoint(int(header.center().x()), int(header.bottom()) + 8));
    spinUntil([&] { return table->PropertiesButton()->isEnabled(); }, "a row chosen");
    spinFor(500);
    PaintWatch windowPaints;
    AuxWindow* propertiesWindow = nullptr;
    road("list_properties", [&] { click(table->PropertiesButton()); },
         [&] {
             const auto element = std::dynamic_pointer_cast<PlanElement>(selection->SelectedElement());
             AuxWindow* window = propertiesWindow = element && element->PlanElementId()
                 ? AppServices::Require<AuxWindowInstanceManager>()->ElementWindow(*element->PlanElementId())
                 : nullptr;
             if (!window || !window->isVisible())
                 return false;
             if (!windowPaints.watching(window)) {
                 windowPaints.watch(window);
                 window->update();
                 return false;
             }
             return windowPaints.painted();
         });
    picture(propertiesWindow, QStringLiteral("list-properties"));
    propertiesWindow->close();
    Program::windowOfKind(WindowKind::List)->close();
    spinFor(1000);

    // The export window, the first time in this installation and again.
    for (const char* name : {"export_open", "export_open_again"}) {
        FirstSheet<ExportPage> firstSheet(ExportType::CompleteMatrix);
        PaintWatch pagePaints;
        road(name, [&] { program.menu("Export"); },
             [&] {
                 ExportPage* page = exportPage<ExportPage>();
                 if (!page || !page->isVisible())
                     return false;
                 if (!pagePaints.watching(page)) {
                     pagePaints.watch(page);
                     page->update();
                     return false;
                 }
                 return pagePaints.painted();
             },
             [&] { return firstSheet(); });
        ExportPage* page = exportPage<ExportPage>();
        if (std::strcmp(name, "export_open") == 0) {
            auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("ExportTabView"));
            auto* preview = dynamic_cast<VanrikPreviewWebView*>(page->Preview());
            if (!tabs || !preview)
                throw std::runtime_error("the export page has no preview's tab");
            QTabBar* bar = tabs->tabBar();
            road("export_tab", [&] { click(bar, bar->tabRect(1).center()); },
                 [&] { return preview->View()->isVisible(); });
            FirstSheet<ExportPage> zoneSheet(ExportType::ZoneMatrix);
            road("export_kind", [&] { tick(page->TypeButton(ExportType::ZoneMatrix)); }, [&] { return zoneSheet(); });
            picture(page->window(), QStringLiteral("export-kind"));
            // The next opening shows the complete matrix again.
            tick(page->TypeButton(ExportType::CompleteMatrix));
            spinUntil([&] { return firstSheet(); }, "the complete matrix again");
        }
        closeExportWindow<ExportPage>(program, name);
    }
    return 0;
}

int quilletWalk(const QString& source, const QString& folder)
{
    Program& program = openOnDisk(source, folder, QStringLiteral("Großprojekt Quillet.vanrik"), true);
    if (!AppServices::Require<IProjectInfo>()->InQuilletMode())
        throw std::runtime_error("the project did not open as a Quillet project");
    report("export_quillet_opened_MiB", residentMiB());
    openExportWindow<ExportQuilletPage>(program, "export_quillet", ExportType::QuilletMatrix);
    return 0;
}

// ---- the element window's zone list, with the project on a disk ----

// The large project from a disk folder and the properties window of an element of its plan, on its first tab: a
// click on the zones tab until the list shows every zone of the project and has painted; a zone added to the
// project until the list shows it too; the element, selected, dragged on the plan until the list has been made anew
// for the new place. Each road is bounded as the export window's are.
int zoneListWalk(const QString& source, const QString& folder)
{
    Program& program = openOnDisk(source, folder, QStringLiteral("Großprojekt.vanrik"), false);
    DrawingCanvas* canvas = program.page()->Canvas();
    QWidget* plan = canvas->View()->viewport();
    const auto taken = firstElementTakingAClick(*canvas);
    const std::shared_ptr<PlanElement> target = taken.first->PlanElement();
    const QPoint at = taken.second;
    const auto zones = AppServices::Require<IZoneRepository>();
    const int zoneCount = int(zones->GetList(nullptr).size());
    report("zones_count", zoneCount);

    fireAndForget(AppServices::Require<IOpenDudazaWindowService>()->OpenElementPropertiesPage(target, std::nullopt,
                                                                                            nullptr));
    ElementPropertiesWindow* window = nullptr;
    spinUntil(
        [&] {
            window = shownWidget<ElementPropertiesWindow>();
            return window && window->ViewModel()->Element() == target;
        },
        "the element window", kExportRoadLimitMs);
    spinFor(1000);
    ManualZones* list = window->ZonesList();
    QTabWidget* tabs = window->Tabs();
    int zonesTab = -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(list))
            zonesTab = i;
    if (zonesTab < 0)
        throw std::runtime_error("the element window has no zones tab");
    PaintWatch paints;
    paints.watch(list);
    const auto shows = [&](int count) {
        return list->ViewModel() && list->ViewModel()->Entries().Count() == count && paints.painted();
    };

    paints.arm();
    if (!boundedRoad("zones_tab", [&] { click(tabs->tabBar(), tabs->tabBar()->tabRect(zonesTab).center()); },
                     [&] { return shows(zoneCount); }))
        return 0;
    picture(window->window(), QStringLiteral("zones-tab"));

    paints.arm();
    const auto floor = AppServices::Require<VisualModel>()->SelectedFloor();
    if (!boundedRoad("zones_add",
                     [&] {
                         fireAndForget([](std::shared_ptr<Floor> floor) -> QCoro::Task<void> {
                             auto zone = co_await AppServices::Require<CreateZoneService>()->CreateZone(
                                 QVector2D(40, 40), floor);
                             zone->SetName(QStringLiteral("Neuer Bereich"));
                         }(floor));
                     },
                     [&] { return shows(zoneCount + 1); }))
        return 0;

    // The element selected first, as a planner who moves it has it: what a selection costs is the click's road.
    AppServices::Require<IVanrikSelectionService>()->SetSelectedElement(target);
    spinFor(2000);
    // The list made anew: emptied, then filled again.
    bool emptied = false;
    ScopedConnection rebuilt = list->ViewModel()->Entries().CollectionChanged.connect(
        [&](const auto& change) { emptied |= change.action == CollectionChangeAction::Reset; });
    paints.arm();
    boundedRoad("zones_move", [&] { dragOnThePlan(plan, at); }, [&] { return emptied && shows(zoneCount + 1); });
    return 0;
}

// ---- the parent: the projects, the walks and the rows ----

const QString& inspectionPlanProject()
{
    static QTemporaryDir folder;
    static const QString path = makeInspectionPlanProject(folder.filePath(QStringLiteral("plan.vanrik")));
    return path;
}

// Runs this binary as a child for one walk; its figures, or an error.
Figures runWalk(const char* kind, const QString& source, std::string& error)
{
    // The plan's gestures and the export window measure what reaches the file (or what the window writes), so their
    // walks (and their projects) lie on a disk.
    const QString disk = qEnvironmentVariableIsEmpty("VANRIK_BENCH_DISKDIR") ? QCoreApplication::applicationDirPath()
                                                                           : qEnvironmentVariable("VANRIK_BENCH_DISKDIR");
    const bool onDisk = std::strcmp(kind, "gestures") == 0 || std::strncmp(kind, "export", 6) == 0
        || std::strcmp(kind, "quillet") == 0 || std::strcmp(kind, "windows") == 0 || std::strcmp(kind, "zones") == 0;
    QTemporaryDir folder(onDisk ? disk + QStringLiteral("/ui-walk-XXXXXX")
                                                            : QDir::tempPath() + QStringLiteral("/ui-walk-XXXXXX"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child's temporary files, its program folders and the browser's profile go with the walk's folder: a walk
    // ends without tearing down, and what it leaves (the browser's locks) must not reach the next one.
    environment.insert(QStringLiteral("TMPDIR"), folder.path());
    for (const char* kind : {"CACHE", "CONFIG", "DATA"}) {
        const QString name = QString::fromLatin1(kind).toLower();
        QDir(folder.path()).mkpath(name);
        environment.insert(QStringLiteral("XDG_%1_HOME").arg(QString::fromLatin1(kind)), folder.filePath(name));
    }
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--walk"), QString::fromLatin1(kind), source, folder.path()});
    if (!child.waitForFinished(3 * 3600 * 1000)) {
        child.kill();
        child.waitForFinished();
        error = std::string("the walk ") + kind + " did not end";
        return {};
    }
    Figures figures;
    const QByteArray output = child.readAllStandardOutput();
    const QByteArray errors = child.readAllStandardError();
    // VANRIK_BENCH_WALK_LOG names a folder where each walk's output and errors are kept whole.
    if (const QString logs = qEnvironmentVariable("VANRIK_BENCH_WALK_LOG"); !logs.isEmpty()) {
        QDir().mkpath(logs);
        QFile log(logs + u'/' + QString::fromLatin1(kind) + QStringLiteral(".log"));
        if (log.open(QIODevice::WriteOnly | QIODevice::Append))
            log.write(output + "\n---- errors ----\n" + errors + "\n");
    }
    for (const QByteArray& line : output.split('\n'))
        if (const qsizetype eq = line.indexOf('='); eq > 0)
            figures[line.left(eq).toStdString()] = line.mid(eq + 1).toDouble();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        // The walk's own words, not the browser's start-up chatter.
        const qsizetype own = errors.lastIndexOf("the walk failed: ");
        error = std::string("the walk ") + kind + " failed: "
            + (own >= 0 ? errors.mid(own + 17) : errors.right(600)).trimmed().toStdString();
    }
    return figures;
}

QString walkSource(const std::string& kind)
{
    if (kind == "project" || kind == "gestures" || kind.rfind("export", 0) == 0 || kind == "quillet" || kind == "windows"
        || kind == "zones")
        return Generator::Get(Generator::Plans::Rasters).path;
    if (kind == "preview")
        return inspectionPlanProject();
    return QStringLiteral("-");
}

// The figures of the walk of the kind with the index: each benchmark's n-th repetition reads the n-th walk, so a
// walk serves every road of its kind once.
const Figures* walk(const std::string& kind, int index, std::string& error)
{
    static std::map<std::string, std::vector<std::pair<Figures, std::string>>> walks;
    auto& done = walks[kind];
    while (int(done.size()) <= index) {
        std::string failed;
        Figures figures = runWalk(kind.c_str(), walkSource(kind), failed);
        done.emplace_back(std::move(figures), failed);
    }
    error = done[std::size_t(index)].second;
    // The export walks' roads are bounded one by one: a road that came to its end before the walk failed keeps
    // its figures.
    const bool bounded = kind.rfind("export", 0) == 0 || kind == "quillet" || kind == "zones";
    return error.empty() || bounded ? &done[std::size_t(index)].first : nullptr;
}

// One road's figures as a row: its time, CPU, stall and (for the program's roads) peak memory.
void publish(benchmark::State& state, const std::string& kind, const std::string& roadName, const char* peer = nullptr,
             const char* moreRows = "")
{
    static std::map<std::string, int> calls;
    const int index = calls[kind + '/' + roadName]++;
    for (auto _ : state) {
        std::string error;
        const Figures* figures = walk(kind, index, error);
        if (!figures) {
            state.SkipWithError(error.c_str());
            break;
        }
        const auto value = [&](const std::string& suffix) {
            const auto it = figures->find(roadName + suffix);
            return it == figures->end() ? -1.0 : it->second;
        };
        if (value("_ms") < 0) {
            // A bounded road that gave up says so, with what it had reached.
            const double timedOut = value("_timed_out_ms");
            const double overMemory = value("_over_memory_ms");
            char text[200];
            if (timedOut >= 0 || overMemory >= 0)
                std::snprintf(text, sizeof text, "%s after %.0f s (peak %.0f MiB, stall %.0f ms)",
                              timedOut >= 0 ? "timed out" : "over the memory limit",
                              std::max(timedOut, overMemory) / 1e3, value("_peak_MiB"), value("_stall_ms"));
            else if (!error.empty())
                std::snprintf(text, sizeof text, "%.190s", error.c_str());
            else
                std::snprintf(text, sizeof text, "no figures for %s", roadName.c_str());
            state.SkipWithError(text);
            break;
        }
        state.SetIterationTime(value("_ms") / 1e3);
        state.counters["cpu_ms"] = value("_cpu_ms");
        state.counters["stall_ms"] = value("_stall_ms");
        if (peer)
            state.counters["peak_MiB"] = value("_peak_MiB");
        for (const auto& [key, number] : *figures)
            if (key.rfind(roadName + '_', 0) == 0 && key.size() > roadName.size() + 1
                && key.find("peer") == std::string::npos) {
                const std::string rest = key.substr(roadName.size() + 1);
                if (rest != "ms" && rest != "cpu_ms" && rest != "stall_ms")
                    state.counters[rest] = number;
            }
    }
    if (peer)
        state.SetLabel(std::string("peer=") + peer + ";rows=stall_ms:stall_ms" + moreRows);
}

#define UI_ROAD(name, kind, roadName, peerName, moreRows)                                                            \
    void name(benchmark::State& state) { publish(state, kind, roadName, #peerName, moreRows); }                      \
    void peerName(benchmark::State& state) { publish(state, kind, roadName "_peer"); }

UI_ROAD(BM_OpenTheProjectToItsFirstFrame, "project", "open", BM_TableViewOfTheElementsFromBareSqlite, ",rested_ms")
UI_ROAD(BM_ExpandTheWarnings, "project", "expand", BM_ListViewShowsTheFindings, "")
UI_ROAD(BM_ClickAnElementWithTheWarningsShown, "project", "click", BM_ListViewSelectsItsFindings, "")
UI_ROAD(BM_EscapeWithTheWarningsShown, "project", "escape", BM_ListViewClearsTheSelection, "")
UI_ROAD(BM_ListWindowToItsFirstRows, "project", "list", BM_TableViewOfTheSensorRows, "")
UI_ROAD(BM_ListWindowSortsByNumber, "project", "sort", BM_ProxySortsTheSensorRows, "")
UI_ROAD(BM_ImportPageReads500Columns, "project", "import", BM_TableViewOf500Columns, "")
UI_ROAD(BM_ImportTwoThousandComments, "project", "comments", BM_BareSqliteInsertsTheComments, ",preview_ms")
UI_ROAD(BM_InspectionPlanPreviewToItsFirstSheet, "preview", "preview", BM_TableViewOfTheScenarioRows, "")
UI_ROAD(BM_GeneratorFromItsPage, "generator", "generator", BM_GeneratorViewModelAloneOnTheCatalogue, "")
// The file's commits of a click without a move on an element of the plan (expected none) and of a drag (one).
void BM_ClickAnElementOfThePlanWithoutAMove(benchmark::State& state)
{
    publish(state, "gestures", "plan_click");
    state.SetLabel("rows=writes");
}
void BM_DragAnElementOfThePlan(benchmark::State& state)
{
    publish(state, "gestures", "plan_drag");
    state.SetLabel("rows=writes");
}
// The export window on the large project, opened with a kind chosen before, to its preview's first sheet: its
// stall, peak and what stays resident once the window is closed (before_MiB: resident before the opening). Goals:
// the first sheet within 1 s, no stall above 100 ms, peak below 1 GB, the memory back after closing.
void exportRow(benchmark::State& state, const char* kind, const char* roadName, const std::string& moreRows = "")
{
    publish(state, kind, roadName);
    state.SetLabel("rows=stall_ms,peak_MiB,before_MiB,closed_MiB,closed_cpu_ms" + moreRows);
}
void BM_ExportWindowCompleteMatrixToItsFirstSheet(benchmark::State& state)
{
    exportRow(state, "export-complete", "export_complete");
}
void BM_ExportWindowZoneMatrixToItsFirstSheet(benchmark::State& state)
{
    exportRow(state, "export-zone", "export_zone");
}
// Then its preview's tab (tab_stall_ms), the preview scrolled to its middle and to its end until cells are drawn
// there (middle_ms, end_ms).
void BM_ExportWindowInspectionPlanToItsFirstSheet(benchmark::State& state)
{
    exportRow(state, "export-plan", "export_plan", ",tab_ms,tab_stall_ms,middle_ms,middle_stall_ms,end_ms,end_stall_ms");
}
void BM_ExportWindowQuilletMatrixToItsFirstSheet(benchmark::State& state)
{
    exportRow(state, "quillet", "export_quillet");
}
// The kind switched to the inspection plan while the complete matrix's preview is made, to the plan's first sheet;
// after_cpu_ms is the CPU of the 3 s after it (near nothing once the obsolete preview has stopped).
void BM_ExportWindowSwitchesTheKindDuringAPreview(benchmark::State& state)
{
    publish(state, "export-switch", "export_switch");
    state.SetLabel("rows=stall_ms,peak_MiB,after_MiB,after_cpu_ms,closed_MiB,closed_cpu_ms");
}
// The project's own exported comments file chosen in the comments import, to its preview.
void BM_CommentsImportPreviewsAnExportedFile(benchmark::State& state)
{
    publish(state, "export-comments", "comments_file_preview");
    state.SetLabel("rows=stall_ms,peak_MiB");
}
// The program's longest waits on the planner's first steps (the windows walk): each row's time, its stall (goal:
// none above 100 ms).
void windowRow(benchmark::State& state, const char* roadName)
{
    publish(state, "windows", roadName);
    state.SetLabel("rows=stall_ms");
}
void BM_ProgramOpensTheProjectFromItsCommandLine(benchmark::State& state)
{
    windowRow(state, "cmdline_open");
}
void BM_FirstClickOnAnElementOfThePlan(benchmark::State& state)
{
    windowRow(state, "first_click");
}
void BM_ElementPropertiesWindowFromTheList(benchmark::State& state)
{
    windowRow(state, "list_properties");
}
void BM_ExportWindowOpensTheFirstTime(benchmark::State& state)
{
    windowRow(state, "export_open");
}
void BM_ExportWindowShowsItsPreviewsTab(benchmark::State& state)
{
    windowRow(state, "export_tab");
}
void BM_ExportWindowChangesItsKind(benchmark::State& state)
{
    windowRow(state, "export_kind");
}
void BM_ExportWindowOpensAgain(benchmark::State& state)
{
    windowRow(state, "export_open_again");
}
// The peer the row had before: the same run on three test types, which connect nothing by default.
void BM_GeneratorViewModelAloneOnThreeTestTypes(benchmark::State& state)
{
    publish(state, "generator", "generator_testtypes_peer");
}

// The element window's zone list on the large project (500 zones): the zones tab opened, a zone added, the element
// moved on the plan, each until the list shows it. Goal: no stall above 100 ms.
void zoneListRow(benchmark::State& state, const char* roadName)
{
    publish(state, "zones", roadName);
    state.SetLabel("rows=stall_ms,peak_MiB");
}
void BM_ElementWindowOpensItsZonesTab(benchmark::State& state) { zoneListRow(state, "zones_tab"); }
void BM_ElementWindowListsANewZone(benchmark::State& state) { zoneListRow(state, "zones_add"); }
void BM_ElementWindowFollowsAMoveOfItsElement(benchmark::State& state) { zoneListRow(state, "zones_move"); }
} // namespace

#define UI_ROAD_BENCHMARKS(name, peerName)                                                                           \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);                                  \
    BENCHMARK(peerName)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)

UI_ROAD_BENCHMARKS(BM_OpenTheProjectToItsFirstFrame, BM_TableViewOfTheElementsFromBareSqlite);
UI_ROAD_BENCHMARKS(BM_ExpandTheWarnings, BM_ListViewShowsTheFindings);
UI_ROAD_BENCHMARKS(BM_ClickAnElementWithTheWarningsShown, BM_ListViewSelectsItsFindings);
UI_ROAD_BENCHMARKS(BM_EscapeWithTheWarningsShown, BM_ListViewClearsTheSelection);
UI_ROAD_BENCHMARKS(BM_ListWindowToItsFirstRows, BM_TableViewOfTheSensorRows);
UI_ROAD_BENCHMARKS(BM_ListWindowSortsByNumber, BM_ProxySortsTheSensorRows);
UI_ROAD_BENCHMARKS(BM_ImportPageReads500Columns, BM_TableViewOf500Columns);
UI_ROAD_BENCHMARKS(BM_ImportTwoThousandComments, BM_BareSqliteInsertsTheComments);
UI_ROAD_BENCHMARKS(BM_InspectionPlanPreviewToItsFirstSheet, BM_TableViewOfTheScenarioRows);
UI_ROAD_BENCHMARKS(BM_GeneratorFromItsPage, BM_GeneratorViewModelAloneOnTheCatalogue);
BENCHMARK(BM_GeneratorViewModelAloneOnThreeTestTypes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ClickAnElementOfThePlanWithoutAMove)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_DragAnElementOfThePlan)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ExportWindowCompleteMatrixToItsFirstSheet)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ExportWindowZoneMatrixToItsFirstSheet)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ExportWindowInspectionPlanToItsFirstSheet)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ExportWindowQuilletMatrixToItsFirstSheet)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ExportWindowSwitchesTheKindDuringAPreview)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_CommentsImportPreviewsAnExportedFile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ProgramOpensTheProjectFromItsCommandLine)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_FirstClickOnAnElementOfThePlan)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ElementPropertiesWindowFromTheList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ExportWindowOpensTheFirstTime)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ExportWindowShowsItsPreviewsTab)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ExportWindowChangesItsKind)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ExportWindowOpensAgain)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ElementWindowOpensItsZonesTab)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ElementWindowListsANewZone)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ElementWindowFollowsAMoveOfItsElement)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The browser's sandbox refuses to run as root (containers, CI).
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    VanrikApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vanrik"));
    // A new project's catalogue comes from beside the executable; the preview's client from the source tree.
    const QString config = QCoreApplication::applicationDirPath() + QStringLiteral("/config_default.json");
    if (!QFile::exists(config))
        QFile::copy(shippedAssets() + QStringLiteral("/config_default.json"), config);
    VanrikWebProfile::SetClientFolder(shippedAssets() + QStringLiteral("/webclient"));
    if (argc == 5 && std::strcmp(argv[1], "--walk") == 0) {
        const std::string kind = argv[2];
        const QString source = QString::fromLocal8Bit(argv[3]);
        const QString folder = QString::fromLocal8Bit(argv[4]);
        int status = 1;
        try {
            status = kind == "project" ? projectWalk(source, folder)
                : kind == "preview"    ? previewWalk(source)
                : kind == "gestures"   ? planGestureWalk(source)
                : kind.rfind("export-", 0) == 0 ? exportWalk(source, folder, kind.substr(7))
                : kind == "quillet"    ? quilletWalk(source, folder)
                : kind == "windows"    ? windowsWalk(source, folder)
                : kind == "zones"      ? zoneListWalk(source, folder)
                                       : generatorWalk(folder);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "the walk failed: %s\n", e.what());
        }
        std::fflush(stdout);
        std::fflush(stderr);
        // The program's teardown is no part of the walk, and its folders go with the parent's.
        std::_Exit(status);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
