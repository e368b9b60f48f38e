// The data grid on 100 000 generated rows of twelve text columns, 1 280 x 800 pixels offscreen, beside a
// QTableView over a QSortFilterProxyModel on the same rows.
//
// Reported, each with the frame it shows rendered into a QImage of the view's size: a wheel step, a page step and
// a jump of the thumb to the middle (and back); a sort by a header click whose Sorting handler sorts stably with the
// running number as tie-break and refills the list, against the proxy's sort(column); a filter that halves the rows
// (refill) and lifts it again, against the proxy's filter; and the first frame after the source is set. Goals: a
// scroll frame within 16 ms, and no figure slower than its peer's.
//
// The real path beside it: the element table page (its view model and grid) over 100 000 generated elements, half
// sensors, half actuators; a sort by a click on the number header and a switch of the shown kind, each to the first
// frame, against a QTableView over a QSortFilterProxyModel of the same elements (sort by number, filter by kind).
#include "app/services/ServiceCollection.h"
#include "app/services/ServiceContainer.h"
#include "app/AppServices.h"
#include "app/lists/PropertiesTableWindow.h"
#include "app/navigation/Frame.h"
#include "data/model/Actor.h"
#include "data/model/Actortype.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/service/ElementListPageParameter.h"
#include "data/viewmodel/lists/PropertiesTableVM.h"
#include "uicomponents/datagrid/DataGridView.h"
#include "uicomponents/datagrid/RecordSource.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QWheelEvent>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

constexpr int kRows = 100000;
const QSize kViewSize(1280, 800);

// The same rows as a table model for the peer.
class RecordModel : public QAbstractTableModel
{
public:
    explicit RecordModel(const std::vector<DataItem>& items) : m_items(items) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Record::kColumns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return recordOf(m_items[std::size_t(index.row())]).Cells[std::size_t(index.column())];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
            return QStringLiteral("Spalte %1").arg(section + 1);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    int idAt(int row) const { return recordOf(m_items[std::size_t(row)]).Id; }

private:
    const std::vector<DataItem>& m_items;
};

// Keeps the rows with an even running number while halving; ties in a sort go by the running number.
class RecordProxy : public QSortFilterProxyModel
{
public:
    bool halve = false;
    void setHalve(bool value)
    {
        halve = value;
        invalidateRowsFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        return !halve || static_cast<const RecordModel*>(sourceModel())->idAt(row) % 2 == 0;
    }
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const int order = left.data().toString().compare(right.data().toString());
        if (order != 0)
            return order < 0;
        const auto* model = static_cast<const RecordModel*>(sourceModel());
        return model->idAt(left.row()) < model->idAt(right.row());
    }
};

struct Fixture
{
    std::vector<DataItem> records = makeRecords(kRows);
    QImage frame{kViewSize, QImage::Format_ARGB32_Premultiplied};

    // Ours.
    std::shared_ptr<RecordList> list = std::make_shared<RecordList>(records);
    std::unique_ptr<DataGridView> grid;
    ScopedConnection sorting;

    // The peer.
    RecordModel model{records};
    RecordProxy proxy;
    std::unique_ptr<QTableView> table;

    Fixture()
    {
        grid = std::make_unique<DataGridView>();
        grid->resize(kViewSize);
        for (int c = 0; c < Record::kColumns; ++c)
            grid->grid().Columns().Add(recordColumn(c, DataGridLength(100)));
        grid->grid().SetItemsSource(list);
        sorting = grid->grid().Sorting.connect([this](const DataGridColumnEventArgs& args) { sortBy(args.Column); });
        grid->show();
        settleGrid();

        proxy.setSourceModel(&model);
        table = std::make_unique<QTableView>();
        table->resize(kViewSize);
        table->setModel(&proxy);
        table->horizontalHeader()->setDefaultSectionSize(100);
        table->verticalHeader()->setDefaultSectionSize(grid->grid().DisplayData().GetScrollingElements().empty()
                                                           ? 22
                                                           : int(grid->grid()
                                                                     .DisplayData()
                                                                     .GetScrollingElements()
                                                                     .front()
                                                                     ->DesiredHeight()));
        table->verticalHeader()->hide();
        table->setSortingEnabled(false);
        table->show();
        QApplication::processEvents();
    }

    void sortBy(DataGridColumn* column)
    {
        DataGrid& g = grid->grid();
        const int index = g.Columns().IndexOf(column);
        std::vector<DataItem> items = list->items();
        std::stable_sort(items.begin(), items.end(), [index](const DataItem& a, const DataItem& b) {
            const int order = recordOf(a).Cells[std::size_t(index)].compare(recordOf(b).Cells[std::size_t(index)]);
            return order != 0 ? order < 0 : recordOf(a).Id < recordOf(b).Id;
        });
        list->reset(std::move(items));
        for (int c = 0; c < g.Columns().Count(); ++c)
            g.Columns().Item(c)->SetSortDirection(c == index ? std::optional(DataGridSortDirection::Ascending)
                                                             : std::nullopt);
    }

    void settleGrid()
    {
        QApplication::processEvents();
        grid->layoutNow();
    }

    void renderGrid()
    {
        grid->layoutNow();
        grid->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }

    void renderTable()
    {
        table->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
};

std::unique_ptr<Fixture> g_fixture;

Fixture& fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void sendWheel(QWidget* viewport, int delta)
{
    const QPointF at(400, 400);
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

void clickAt(QWidget* viewport, QPoint point)
{
    QMouseEvent press(QEvent::MouseButtonPress, point, viewport->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, viewport->mapToGlobal(point), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

// ---- Scrolling ----

void BM_GridWheelStep(benchmark::State& state)
{
    Fixture& f = fixture();
    int i = 0;
    for (auto _ : state) {
        sendWheel(f.grid->viewport(), (i++ % 40) < 20 ? -120 : 120);
        f.renderGrid();
    }
    state.SetLabel("peer=BM_TableViewWheelStep");
}

void BM_TableViewWheelStep(benchmark::State& state)
{
    Fixture& f = fixture();
    int i = 0;
    for (auto _ : state) {
        sendWheel(f.table->viewport(), (i++ % 40) < 20 ? -120 : 120);
        f.renderTable();
    }
}

void BM_GridPageStep(benchmark::State& state)
{
    Fixture& f = fixture();
    int i = 0;
    for (auto _ : state) {
        f.grid->verticalScrollBar()->triggerAction((i++ % 20) < 10 ? QAbstractSlider::SliderPageStepAdd
                                                                   : QAbstractSlider::SliderPageStepSub);
        f.renderGrid();
    }
    state.SetLabel("peer=BM_TableViewPageStep");
}

void BM_TableViewPageStep(benchmark::State& state)
{
    Fixture& f = fixture();
    int i = 0;
    for (auto _ : state) {
        f.table->verticalScrollBar()->triggerAction((i++ % 20) < 10 ? QAbstractSlider::SliderPageStepAdd
                                                                    : QAbstractSlider::SliderPageStepSub);
        f.renderTable();
    }
}

void BM_GridThumbJump(benchmark::State& state)
{
    Fixture& f = fixture();
    int i = 0;
    for (auto _ : state) {
        QScrollBar* bar = f.grid->verticalScrollBar();
        bar->setValue(i++ % 2 == 0 ? bar->maximum() / 2 : 0);
        f.renderGrid();
    }
    state.SetLabel("peer=BM_TableViewThumbJump");
}

void BM_TableViewThumbJump(benchmark::State& state)
{
    Fixture& f = fixture();
    int i = 0;
    for (auto _ : state) {
        QScrollBar* bar = f.table->verticalScrollBar();
        bar->setValue(i++ % 2 == 0 ? bar->maximum() / 2 : 0);
        f.renderTable();
    }
}

// ---- Sorting and filtering ----

void BM_GridSort(benchmark::State& state)
{
    Fixture& f = fixture();
    int i = 0;
    for (auto _ : state) {
        const int column = 1 + i++ % 2;
        const QRectF header = f.grid->headerRect(*f.grid->grid().Columns().Item(column));
        clickAt(f.grid->viewport(), header.center().toPoint());
        // The sort runs on the next turn of the event loop, as after a real click.
        QApplication::processEvents();
        f.renderGrid();
    }
    state.SetLabel("peer=BM_TableViewSort");
}

void BM_TableViewSort(benchmark::State& state)
{
    Fixture& f = fixture();
    int i = 0;
    for (auto _ : state) {
        f.proxy.sort(1 + i++ % 2);
        f.renderTable();
    }
    // Back to the source's order for the benchmarks after this one (the loop's timing has ended).
    f.proxy.sort(-1);
}

void BM_GridFilterHalf(benchmark::State& state)
{
    Fixture& f = fixture();
    int i = 0;
    for (auto _ : state) {
        if (i++ % 2 == 0) {
            std::vector<DataItem> half;
            half.reserve(f.records.size() / 2);
            std::copy_if(f.records.begin(), f.records.end(), std::back_inserter(half),
                         [](const DataItem& item) { return recordOf(item).Id % 2 == 0; });
            f.list->reset(std::move(half));
        } else {
            f.list->reset(f.records);
        }
        f.renderGrid();
    }
    state.SetLabel("peer=BM_TableViewFilterHalf");
}

void BM_TableViewFilterHalf(benchmark::State& state)
{
    Fixture& f = fixture();
    int i = 0;
    for (auto _ : state) {
        f.proxy.setHalve(i++ % 2 == 0);
        f.renderTable();
    }
    f.proxy.setHalve(false);
}

void BM_GridFirstFrame(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.grid->grid().SetItemsSource(nullptr);
        f.settleGrid();
        state.ResumeTiming();
        f.grid->grid().SetItemsSource(f.list);
        f.renderGrid();
    }
    state.SetLabel("peer=BM_TableViewFirstFrame");
}

void BM_TableViewFirstFrame(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.table->setModel(nullptr);
        QApplication::processEvents();
        state.ResumeTiming();
        f.table->setModel(&f.proxy);
        f.renderTable();
    }
}

// ---- The element table ----

// The generated elements as a table model for the peer: kind, number, location.
class ElementModel : public QAbstractTableModel
{
public:
    explicit ElementModel(const std::vector<std::shared_ptr<PlanElement>>& elements) : m_elements(elements) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_elements.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const PlanElement& e = *m_elements[std::size_t(index.row())];
        switch (index.column()) {
        case 0: return dynamic_cast<const Sensor*>(&e) ? QStringLiteral("S") : QStringLiteral("A");
        case 1: return e.Number().value_or(QString());
        default: return e.LocationInRoom().value_or(QString());
        }
    }

private:
    const std::vector<std::shared_ptr<PlanElement>>& m_elements;
};

class ElementProxy : public QSortFilterProxyModel
{
public:
    QString kind = QStringLiteral("S");
    void setKind(const QString& value)
    {
        kind = value;
        invalidateRowsFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        return sourceModel()->index(row, 0).data().toString() == kind;
    }
};

struct ElementTableFixture
{
    std::shared_ptr<Sensortype> sensorType = std::make_shared<Sensortype>();
    std::shared_ptr<Actortype> actorType = std::make_shared<Actortype>();
    std::shared_ptr<ObservableCollection<std::shared_ptr<PlanElement>>> store =
        std::make_shared<ObservableCollection<std::shared_ptr<PlanElement>>>();
    std::vector<std::shared_ptr<PlanElement>> elements;
    std::unique_ptr<PropertiesTableVM::ElementList> list;
    std::shared_ptr<PropertiesTableVM> vm;
    std::unique_ptr<ServiceContainer> services;
    IServiceProvider* previous = AppServices::Provider();
    std::unique_ptr<Frame> frame;
    PropertiesTableWindow* page = nullptr;
    QImage image{kViewSize, QImage::Format_ARGB32_Premultiplied};

    ElementModel model{elements};
    ElementProxy proxy;
    std::unique_ptr<QTableView> table;

    ElementTableFixture()
    {
        sensorType->setName(QStringLiteral("Rauchmelder"));
        sensorType->setAbbreviation(QStringLiteral("RM"));
        actorType->setName(QStringLiteral("Brandschutzklappe"));
        actorType->setAbbreviation(QStringLiteral("BSK"));
        elements.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            std::shared_ptr<PlanElement> e;
            if (i % 2 == 0)
                e = std::make_shared<Sensor>(sensorType, true);
            else
                e = std::make_shared<Actor>(actorType, true);
            e->setNumber(QString::number((i * 7919) % 50000));
            e->setLocationInRoom(QStringLiteral("Raum %1").arg(i % 997));
            elements.push_back(std::move(e));
        }
        for (const auto& e : elements)
            store->Add(e);
        list = std::make_unique<PropertiesTableVM::ElementList>(store, std::make_shared<std::recursive_mutex>());
        vm = std::make_shared<PropertiesTableVM>(nullptr, nullptr);
        vm->setTheList(list.get());
        ServiceCollection collection;
        collection.Add<PropertiesTableVM>(ServiceLifetime::Singleton, [v = vm](ServiceResolver&) { return v; });
        services = std::make_unique<ServiceContainer>(collection);
        AppServices::SetProvider(services.get());
        frame = std::make_unique<Frame>();
        frame->resize(kViewSize);
        frame->Navigate(PageType::Of<PropertiesTableWindow>(), ElementListPageParameter{false, 0});
        frame->show();
        page = qobject_cast<PropertiesTableWindow*>(frame->Content());
        settle();

        proxy.setSourceModel(&model);
        table = std::make_unique<QTableView>();
        table->resize(kViewSize);
        table->setModel(&proxy);
        table->verticalHeader()->hide();
        table->show();
        QApplication::processEvents();
    }
    ~ElementTableFixture()
    {
        frame.reset();
        AppServices::SetProvider(previous);
    }

    void settle()
    {
        QApplication::processEvents();
        page->MainDataGrid()->layoutNow();
    }
    void renderPage()
    {
        page->MainDataGrid()->layoutNow();
        page->MainDataGrid()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    void renderTable()
    {
        table->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
};

std::unique_ptr<ElementTableFixture> g_elementTable;

ElementTableFixture& elementTable()
{
    if (!g_elementTable)
        g_elementTable = std::make_unique<ElementTableFixture>();
    return *g_elementTable;
}

void BM_ElementTableNumberSort(benchmark::State& state)
{
    ElementTableFixture& f = elementTable();
    DataGridView* view = f.page->MainDataGrid();
    for (auto _ : state) {
        const QRectF header = view->headerRect(*f.page->ColumnByTag(QStringLiteral("Number")));
        clickAt(view->viewport(), header.center().toPoint());
        QApplication::processEvents();
        f.renderPage();
    }
    state.SetLabel("peer=BM_ElementTableViewNumberSort");
}

void BM_ElementTableViewNumberSort(benchmark::State& state)
{
    ElementTableFixture& f = elementTable();
    int i = 0;
    for (auto _ : state) {
        f.proxy.sort(1, i++ % 2 == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
        f.renderTable();
    }
    f.proxy.sort(-1);
}

void BM_ElementTableModeSwitch(benchmark::State& state)
{
    ElementTableFixture& f = elementTable();
    int i = 0;
    for (auto _ : state) {
        f.vm->setTableMode(i++ % 2 == 0 ? TableMode::Actuator : TableMode::Sensor);
        QApplication::processEvents();
        f.renderPage();
    }
    f.vm->setTableMode(TableMode::Sensor);
    state.SetLabel("peer=BM_ElementTableViewModeSwitch");
}

void BM_ElementTableViewModeSwitch(benchmark::State& state)
{
    ElementTableFixture& f = elementTable();
    int i = 0;
    for (auto _ : state) {
        f.proxy.setKind(i++ % 2 == 0 ? QStringLiteral("A") : QStringLiteral("S"));
        f.renderTable();
    }
    f.proxy.setKind(QStringLiteral("S"));
}

} // namespace

BENCHMARK(BM_GridWheelStep)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_TableViewWheelStep)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_GridPageStep)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_TableViewPageStep)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_GridThumbJump)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_TableViewThumbJump)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_GridSort)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_TableViewSort)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_GridFilterHalf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_TableViewFilterHalf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_GridFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_TableViewFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_ElementTableNumberSort)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_ElementTableViewNumberSort)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_ElementTableModeSwitch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_ElementTableViewModeSwitch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The widgets go before the application does.
    g_fixture.reset();
    g_elementTable.reset();
    return 0;
}
