#include "app/lists/ZoneTableWindow.h"

#include "app/AppServices.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/controls/ZonePreview.h"
#include "app/lists/ClipboardTemplateColumn.h"
#include "app/lists/TableGrid.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/model/Zone.h"
#include "data/service/ElementListPageParameter.h"
#include "data/service/IFocusService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/viewmodel/lists/ZoneTableViewModel.h"
#include "datagrid/DataGridTemplateColumn.h"
#include "datagrid/DataGridTextColumn.h"
#include "datagrid/ObservableCollectionSource.h"
#include "uicomponents/datagrid/DataGridView.h"
#include "utility/FireAndForget.h"
#include "utility/ManualRelayCommand.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vanrik {

namespace {

using ZoneRow = std::shared_ptr<ListZoneVM>;

ZoneRow zoneRowOf(const DataItem& item)
{
    return std::static_pointer_cast<ListZoneVM>(item);
}

} // namespace

ZoneTableWindow::ZoneTableWindow(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("ZoneTableWindow"));
    m_vm = AppServices::Require<ZoneTableViewModel>();
    m_focus = AppServices::Get<IFocusService>();
    m_windows = AppServices::Get<IOpenDudazaWindowService>();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* toolbar = new QHBoxLayout();
    m_restore = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Restore),
                                qtTrId("ZoneTableWindow_RestoreButton"), this);
    m_restore->setObjectName(QStringLiteral("RestoreButton"));
    toolbar->addWidget(m_restore);
    toolbar->addStretch(1);
    layout->addLayout(toolbar);

    m_grid = new DataGridView(this);
    m_grid->setObjectName(QStringLiteral("MainDataGrid"));
    m_grid->setAccessibleName(qtTrId("ZoneTableWindow_Title"));
    layout->addWidget(m_grid, 1);

    auto& columns = m_grid->grid().Columns();
    // The zone's colour and its name, painted by the grid: a name too long for the column ends in an ellipsis.
    auto name = std::make_shared<ClipboardTemplateColumn>(
        [](const DataItem& item) { return zoneRowOf(item)->GetZone()->Name(); });
    name->SetHeader(qtTrId("ZoneTableWindow_NameColumn"));
    name->SetTag(QStringLiteral("Name"));
    name->SetWidth(DataGridLength(220));
    name->SetIsReadOnly(true);
    name->SetDisplaysCellText(true);
    name->SetCellDecoration(
        [](const DataItem& item, int side) { return ZonePreview::Swatch(*zoneRowOf(item)->GetZone(), side); });
    columns.Add(name);
    auto floor = std::make_shared<DataGridTextColumn>();
    floor->SetHeader(qtTrId("ZoneTableWindow_FloorColumn"));
    floor->SetTag(QStringLiteral("Floor"));
    floor->SetWidth(DataGridLength(160));
    floor->SetIsReadOnly(true);
    floor->SetBinding(DataGridBinding(QStringLiteral("FloorDescription"), [](const DataItem& item) {
        return QVariant(zoneRowOf(item)->FloorDescription().value_or(QString()));
    }));
    columns.Add(floor);
    auto description = std::make_shared<DataGridTextColumn>();
    description->SetHeader(qtTrId("ZoneTableWindow_DescriptionColumn"));
    description->SetTag(QStringLiteral("Description"));
    description->SetWidth(DataGridLength(1, DataGridLengthUnitType::Star));
    description->SetIsReadOnly(true);
    description->SetBinding(DataGridBinding(QStringLiteral("Zone.Description"), [](const DataItem& item) {
        return QVariant(zoneRowOf(item)->GetZone()->Description().value_or(QString()));
    }));
    columns.Add(description);
    m_grid->grid().SetItemsSource(std::make_shared<ObservableCollectionSource<ListZoneVM>>(m_vm->SharedZones()));
    m_grid->viewport()->installEventFilter(this);
    // The menu key and Shift+F10 on a focused cell.
    m_grid->installEventFilter(this);

    const auto& command = m_vm->RestoreLastDeletedZoneCommand();
    m_restore->setEnabled(command->CanExecute());
    m_connections.push_back(command->CanExecuteChanged.connect([this] {
        m_restore->setEnabled(m_vm->RestoreLastDeletedZoneCommand()->CanExecute());
    }));
    connect(m_restore, &QPushButton::clicked, this, [this] {
        const auto& restore = m_vm->RestoreLastDeletedZoneCommand();
        if (restore->CanExecute())
            restore->Execute();
    });
    m_connections.push_back(m_grid->grid().Sorting.connect([this](const DataGridColumnEventArgs& e) { onSorting(e.Column); }));
    m_connections.push_back(TableGrid::CopyLabelTexts(m_grid->grid()));
    // A refill puts the rows back into name order: no header may still claim another order.
    m_connections.push_back(m_vm->RowsRefilled.connect([this] {
        const auto& all = m_grid->grid().Columns();
        for (int i = 0; i < all.Count(); ++i)
            all.Item(i)->SetSortDirection(std::nullopt);
    }));
    connect(this, &Page::Loaded, this, [this] { ModalPopupWindow::SetTitle(this, qtTrId("ZoneTableWindow_Title")); });
    connect(this, &Page::Unloaded, this, [this] { m_vm->Dispose(); });
}

ZoneTableWindow::~ZoneTableWindow() = default;

QMenu* ZoneTableWindow::CurrentContextMenu() const
{
    return m_contextMenu;
}

void ZoneTableWindow::OnNavigatedTo(const NavigationEventArgs& e)
{
    if (const auto* p = std::any_cast<ElementListPageParameter>(&e.Parameter); p && p->ReadOnly)
        m_grid->grid().SetIsReadOnly(true);
    ModalPopupWindow::SetTitle(this, qtTrId("ZoneTableWindow_Title"));
    Page::OnNavigatedTo(e);
}

DataGridColumn* ZoneTableWindow::ColumnByTag(const QString& tag) const
{
    return TableGrid::ColumnByTag(m_grid->grid(), tag);
}

void ZoneTableWindow::onSorting(DataGridColumn* column)
{
    if (!column)
        return;
    const bool ascending = TableGrid::ToggleSortDirection(m_grid->grid(), *column);
    const TableGrid::RowKey key = [](const DataItem& item) -> const void* { return item.get(); };
    const TableGrid::KeptSelection kept = TableGrid::KeepSelection(m_grid->grid(), key);
    m_vm->SortByColumn(TableGrid::TagText(*column), ascending);
    TableGrid::RestoreSelection(m_grid->grid(), kept, key);
}

ZoneRow ZoneTableWindow::rowAt(const QPoint& viewportPoint, DataGridColumn** column) const
{
    const DataItem item = TableGrid::ItemAt(*m_grid, viewportPoint, column);
    return item ? zoneRowOf(item) : nullptr;
}

void ZoneTableWindow::focusZone(const ZoneRow& row)
{
    if (m_focus && row)
        fireAndForget(m_focus->FocusAndSelectElement(row->GetZone()));
}

bool ZoneTableWindow::ShowContextMenu(const QPoint& viewportPoint)
{
    const ZoneRow row = rowAt(viewportPoint, nullptr);
    if (!row)
        return false;
    if (m_contextMenu)
        m_contextMenu->deleteLater();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("RowContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* select = menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Select),
                                      qtTrId("ZoneTableWindow_SelectMenuItem"));
    select->setObjectName(QStringLiteral("SelectMenuItem"));
    connect(select, &QAction::triggered, this, [this, row] { focusZone(row); });
    QAction* more = menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Properties),
                                    qtTrId("ZoneTableWindow_MorePropertiesMenuItem"));
    more->setObjectName(QStringLiteral("MorePropertiesMenuItem"));
    connect(more, &QAction::triggered, this, [this, row] {
        if (m_windows)
            fireAndForget(m_windows->OpenZonePropertiesPage(row->GetZone(), std::nullopt, nullptr));
    });
    m_contextMenu = menu;
    menu->popup(m_grid->viewport()->mapToGlobal(viewportPoint));
    return true;
}

bool ZoneTableWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid
        && TableGrid::ShowKeyboardMenu(*m_grid, *event, [this](const QPoint& at) { return ShowContextMenu(at); }))
        return true;
    if (watched == m_grid->viewport()) {
        if (event->type() == QEvent::ContextMenu) {
            if (ShowContextMenu(static_cast<QContextMenuEvent*>(event)->pos()))
                return true;
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            auto* e = static_cast<QMouseEvent*>(event);
            DataGridColumn* column = nullptr;
            const ZoneRow row = rowAt(e->position().toPoint(), &column);
            if (row && column && column->Tag().toString() == u"Name" && e->button() == Qt::LeftButton) {
                focusZone(row);
                return true;
            }
        }
    }
    return Page::eventFilter(watched, event);
}

} // namespace vanrik
