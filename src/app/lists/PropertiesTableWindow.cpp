#include "app/lists/PropertiesTableWindow.h"

#include "app/AppServices.h"
#include "app/controls/CloseButton.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/controls/ZonePreview.h"
#include "app/converters/ConnectedByToStringConverter.h"
#include "app/converters/DetectorTypeToStringConverter.h"
#include "app/converters/PlanElementIconConverter.h"
#include "app/converters/PositionInRoomToStringConverter.h"
#include "app/converters/WiringTypeToStringConverter.h"
#include "app/utility/TextOrEmpty.h"
#include "app/lists/ClipboardTemplateColumn.h"
#include "app/lists/TableGrid.h"
#include "app/export/ExportNavigation.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/model/Actor.h"
#include "data/model/CommonStringFormatters.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanElementType.h"
#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/IProjectRepository.h"
#include "data/service/ElementListPageParameter.h"
#include "data/service/ExportPageParameter.h"
#include "data/service/IFocusService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "datagrid/DataGridTextColumn.h"
#include "datagrid/ObservableCollectionSource.h"
#include "uicomponents/datagrid/DataGridView.h"
#include "utility/FireAndForget.h"
#include "utility/LinqExtensions.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <typeinfo>

namespace vanrik {

namespace {

using Row = std::shared_ptr<TablePlanElementVM>;
using TextOfElement = std::function<QString(const PlanElement&)>;

Row rowOf(const DataItem& item)
{
    return std::static_pointer_cast<TablePlanElementVM>(item);
}

bool isSensor(const PlanElement& e)
{
    return typeid(e) == typeid(Sensor);
}

template <typename Converter, typename Enum>
QString label(Enum value)
{
    return Converter().Convert(QVariant::fromValue(value)).toString();
}

template <typename Converter, typename Enum>
QStringList labelsOf(const QList<BindableKeyValuePair>& options)
{
    QStringList texts;
    for (const BindableKeyValuePair& pair : options)
        texts << label<Converter>(Enum(pair.Key)) << pair.Value;
    return texts;
}

// Wide enough for the header with its sort arrow and for the longest text a cell or its editor shows, in the
// grid's font, so that neither language's labels are cut at the default width.
void fitWidth(DataGridColumn& column, const QFontMetrics& metrics, const QStringList& texts = {})
{
    int widest = metrics.horizontalAdvance(column.Header()) + 40;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text) + 48);
    if (column.Width().Value() < widest)
        column.SetWidth(DataGridLength(widest));
}

QString zoneNames(const PlanElement& e)
{
    QStringList names;
    for (const auto& zone : e.Zones())
        if (zone)
            names << zone->Name();
    return LinqExtensions::CommaAggregate(names);
}

// The swatches of the element's zones in one square, side by side, as the zone table shows each zone.
QPixmap zoneSwatches(const PlanElement& e, int side)
{
    QList<std::shared_ptr<Zone>> zones;
    for (const auto& zone : e.Zones())
        if (zone)
            zones << zone;
    if (zones.isEmpty())
        return QPixmap();
    if (zones.size() == 1)
        return ZonePreview::Swatch(*zones.front(), side);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const qsizetype n = std::min<qsizetype>(zones.size(), side);
    for (qsizetype i = 0; i < n; ++i) {
        const int left = int(i * side / n);
        const int right = int((i + 1) * side / n);
        painter.setClipRect(QRect(left, 0, right - left, side));
        painter.drawPixmap(0, 0, ZonePreview::Swatch(*zones[i], side));
    }
    return pixmap;
}

QString connectionDetails(const PlanElement& e)
{
    QStringList parts;
    const auto add = [&parts](const NText& value) {
        if (value && !value->isEmpty())
            parts << *value;
    };
    if (e.HasKoppler()) {
        add(e.Koppelpunkt());
        add(e.KopplerSteuergruppe());
        add(e.KopplerISP());
        add(e.LocationKoppler());
        if (e.KopplerPositionInRoom() != PositionInRoom{})
            parts << label<PositionInRoomToStringConverter>(e.KopplerPositionInRoom());
    } else if (e.HasGA()) {
        add(e.Koppelpunkt());
        add(e.KopplerSteuergruppe());
        add(e.KopplerISP());
    }
    return parts.join(QStringLiteral(" · "));
}

std::shared_ptr<DataGridTextColumn> textColumn(const QString& header, const QString& tag, double width,
                                               NText (*get)(const PlanElement&), void (PlanElement::*set)(const NText&))
{
    auto c = std::make_shared<DataGridTextColumn>();
    c->SetHeader(header);
    c->SetTag(tag);
    c->SetWidth(DataGridLength(width));
    DataGridBinding::Setter setter;
    if (set)
        setter = [set](const DataItem& item, const QVariant& value) {
            const QString typed = value.toString();
            (rowOf(item)->Element().get()->*set)(typed.isEmpty() ? NText() : NText(typed));
        };
    else
        c->SetIsReadOnly(true);
    c->SetBinding(DataGridBinding(
        tag, [get](const DataItem& item) { return QVariant(textOrEmpty(get(*rowOf(item)->Element()))); },
        std::move(setter)));
    return c;
}

// A text column over a value the element returns by reference.
template <const NText& (PlanElement::*Get)() const>
NText copyOf(const PlanElement& e)
{
    return (e.*Get)();
}

// A column that shows a text made from the row's element: the grid paints it (no widget per cell), cuts it with
// an ellipsis where the column is too narrow and shows the whole text as tooltip; row copies take the same text.
std::shared_ptr<DataGridTemplateColumn> labelColumn(const QString& header, const QString& tag, double width,
                                                    TextOfElement textOf)
{
    auto c = std::make_shared<ClipboardTemplateColumn>(
        [textOf](const DataItem& item) { return textOf(*rowOf(item)->Element()); });
    c->SetHeader(header);
    if (!tag.isEmpty())
        c->SetTag(tag);
    c->SetWidth(DataGridLength(width));
    c->SetDisplaysCellText(true);
    // A label has no editor of its own; the columns that get one are made writable with it.
    c->SetIsReadOnly(true);
    return c;
}

// A combo cell of key/label pairs: the label shows the value, the editor writes a user's pick to the row.
std::shared_ptr<DataGridTemplateColumn> comboColumn(const QString& header, const QString& tag, double width,
                                                    const QList<BindableKeyValuePair>& options,
                                                    TextOfElement textOf,
                                                    std::function<qint32(const TablePlanElementVM&)> get,
                                                    std::function<void(TablePlanElementVM&, qint32)> set)
{
    auto c = labelColumn(header, tag, width, textOf);
    c->SetIsReadOnly(false);
    c->SetCellEditingTemplate(std::make_shared<DataGridDataTemplate>(
        [options] {
            auto combo = std::make_shared<QComboBox>();
            for (const BindableKeyValuePair& pair : options)
                combo->addItem(pair.Value, QString::number(pair.Key));
            combo->setProperty("SelectedValuePath", QStringLiteral("Key"));
            return std::shared_ptr<void>(combo);
        },
        [get, set](const std::shared_ptr<void>& content, const DataItem& item) {
            auto* combo = static_cast<QComboBox*>(content.get());
            QObject::disconnect(combo, &QComboBox::activated, nullptr, nullptr);
            combo->setCurrentIndex(-1);
            if (!item) {
                combo->setProperty("SelectedValue", QVariant());
                return;
            }
            const Row row = rowOf(item);
            combo->setProperty("SelectedValue", QString::number(get(*row)));
            // Only a user's pick writes; showing the current value does not.
            QObject::connect(combo, &QComboBox::activated, combo, [combo, row, set](int index) {
                if (index >= 0)
                    set(*row, combo->itemData(index).toString().toInt());
            });
        }));
    return c;
}

} // namespace

PropertiesTableWindow::PropertiesTableWindow(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("PropertiesTableWindow"));
    m_vm = AppServices::Require<PropertiesTableVM>();
    m_focus = AppServices::Get<IFocusService>();
    m_selection = AppServices::Get<IVanrikSelectionService>();
    m_windows = AppServices::Get<IOpenDudazaWindowService>();
    m_projectInfo = AppServices::Get<IProjectInfo>();
    if (const auto projects = AppServices::Get<IProjectRepository>())
        m_project = projects->Project();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* toolbar = new QHBoxLayout();
    const auto button = [this, toolbar](VanrikFontIcon::Glyph glyph, const char* name, const QString& caption) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(VanrikFontIcon::CreateFontIcon(glyph));
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        toolbar->addWidget(b);
        return b;
    };
    m_showOnPlan = button(VanrikFontIcon::Select, "ShowOnPlanButton", qtTrId("PropertiesTableWindow_ShowOnPlan"));
    m_properties = button(VanrikFontIcon::Properties, "PropertiesButton", qtTrId("PropertiesTableWindow_Properties"));
    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("ExportSeparator"));
    separator->setFrameShape(QFrame::VLine);
    toolbar->addWidget(separator);
    m_exportSeparator = separator;
    m_export = button(VanrikFontIcon::Share, "ExportButton", qtTrId("PropertiesTableWindow_Export"));
    toolbar->addStretch(1);
    layout->addLayout(toolbar);
    const bool viewer = m_projectInfo && m_projectInfo->InViewerMode();
    m_export->setVisible(!viewer);
    m_exportSeparator->setVisible(!viewer);

    m_grid = new DataGridView(this);
    m_grid->setObjectName(QStringLiteral("MainDataGrid"));
    layout->addWidget(m_grid, 1);
    buildColumns();
    // The element and its number stay in sight while the wide table scrolls sideways.
    m_grid->grid().SetFrozenColumnCount(2);
    m_grid->grid().SetItemsSource(std::make_shared<ObservableCollectionSource<TablePlanElementVM>>(m_vm->SharedElements()));
    m_grid->viewport()->installEventFilter(this);
    // The menu key and Shift+F10 on a focused cell.
    m_grid->installEventFilter(this);

    m_connections.push_back(m_grid->grid().Sorting.connect([this](const DataGridColumnEventArgs& e) { onSorting(e.Column); }));
    // The painted cells show the elements as they are now; Qt folds many changes into one repaint.
    m_connections.push_back(m_vm->ElementChanged.connect([this](const std::shared_ptr<PlanElement>&) {
        m_grid->viewport()->update();
    }));
    m_connections.push_back(m_grid->grid().SelectionChanged.connect([this](const SelectionChangedEventArgs&) { onSelectionChanged(); }));
    m_connections.push_back(TableGrid::CopyLabelTexts(m_grid->grid()));
    onSelectionChanged();

    connect(m_showOnPlan, &QToolButton::clicked, this, [this] {
        if (const Row row = selectedRow())
            focusElement(row->Element());
    });
    connect(m_properties, &QToolButton::clicked, this, [this] {
        if (const Row row = selectedRow())
            openProperties(row->Element());
    });
    connect(m_export, &QToolButton::clicked, this, [this] { startExport(); });
    connect(this, &Page::Loaded, this, [this] { ModalPopupWindow::SetTitle(this, Title()); });
    // Closing the window (or choosing another list) keeps what was typed into a cell.
    connect(this, &Page::Unloaded, this, [this] { CommitPendingEdits(); });
}

PropertiesTableWindow::~PropertiesTableWindow() = default;

QMenu* PropertiesTableWindow::CurrentContextMenu() const
{
    return m_contextMenu;
}

QString PropertiesTableWindow::Title() const
{
    return m_isSensorList ? qtTrId("PropertiesTableWindow_SensorListTitle")
                          : qtTrId("PropertiesTableWindow_ActuatorListTitle");
}

void PropertiesTableWindow::buildColumns()
{
    auto& columns = m_grid->grid().Columns();
    const TextOfElement elementText = [](const PlanElement& e) {
        const QString type = e.ElementType() ? textOrEmpty(e.ElementType()->Name()) : QString();
        const QString where = e.PrintLocation();
        return where.isEmpty() ? type : type + QStringLiteral(" · ") + where;
    };
    // The element's symbol beside its type and place on the plan.
    auto element = labelColumn(qtTrId("PropertiesTableWindow_ElementColumn"), QStringLiteral("Type"), 240, elementText);
    element->SetCellDecoration([](const DataItem& item, int side) {
        const auto& e = rowOf(item)->Element();
        return e ? PlanElementIconConverter::TypePixmap(e->ElementType(), side) : QPixmap();
    });
    columns.Add(element);
    columns.Add(textColumn(qtTrId("PropertiesTableWindow_NumberColumn"), QStringLiteral("Number"), 110,
                           &copyOf<&PlanElement::Number>, &PlanElement::setNumber));
    columns.Add(textColumn(qtTrId("PropertiesTableWindow_ProductColumn"), QStringLiteral("ProductName"), 140,
                           &copyOf<&PlanElement::ProductName>, &PlanElement::setProductName));
    columns.Add(textColumn(qtTrId("PropertiesTableWindow_AlarmStateColumn"), QStringLiteral("AlarmAction"), 130,
                           &copyOf<&PlanElement::AlarmState>, &PlanElement::setAlarmState));
    columns.Add(textColumn(qtTrId("PropertiesTableWindow_LocationColumn"), QStringLiteral("LocationInRoom"), 170,
                           &copyOf<&PlanElement::LocationInRoom>, &PlanElement::setLocationInRoom));
    const QFontMetrics metrics(m_grid->font());
    auto position = comboColumn(
        qtTrId("PropertiesTableWindow_PositionColumn"), QStringLiteral("PositionInRoom"), 120,
        m_vm->PositionInRoomOptions(),
        [](const PlanElement& e) { return label<PositionInRoomToStringConverter>(e.PositionInRoom()); },
        [](const TablePlanElementVM& r) { return r.BindableElementPositionInRoom(); },
        [](TablePlanElementVM& r, qint32 v) { r.setBindableElementPositionInRoom(v); });
    fitWidth(*position, metrics,
             labelsOf<PositionInRoomToStringConverter, PositionInRoom>(m_vm->PositionInRoomOptions()));
    columns.Add(position);
    auto wiring = comboColumn(
        qtTrId("PropertiesTableWindow_WiringColumn"), QStringLiteral("WiringType"), 200, m_vm->WiringTypeOptions(),
        [](const PlanElement& e) { return label<WiringTypeToStringConverter>(e.ConnectedByWiringTyp()); },
        [](const TablePlanElementVM& r) { return r.BindableElementConnectedByWiringTyp(); },
        [](TablePlanElementVM& r, qint32 v) { r.setBindableElementConnectedByWiringTyp(v); });
    fitWidth(*wiring, metrics, labelsOf<WiringTypeToStringConverter, WiringType>(m_vm->WiringTypeOptions()));
    columns.Add(wiring);
    columns.Add(textColumn(qtTrId("PropertiesTableWindow_SpecialVerificationColumn"),
                           QStringLiteral("SpecialVerification"), 190,
                           &copyOf<&PlanElement::SpecialVerificationProperties>,
                           &PlanElement::setSpecialVerificationProperties));
    columns.Add(makeSystemColumn());
    auto zones = labelColumn(qtTrId("PropertiesTableWindow_ZonesColumn"), QStringLiteral("Zones"), 140, &zoneNames);
    zones->SetCellDecoration([](const DataItem& item, int side) {
        const auto& e = rowOf(item)->Element();
        return e ? zoneSwatches(*e, side) : QPixmap();
    });
    columns.Add(zones);
    for (int i = 0; i < columns.Count(); ++i)
        fitWidth(*columns.Item(i), metrics);
}

std::shared_ptr<DataGridTemplateColumn> PropertiesTableWindow::makeSystemColumn()
{
    const auto systemName = [](const PlanElement& e) {
        const auto system = e.MainSystem();
        return system ? system->BeautifulName() : QString();
    };
    auto c = labelColumn(qtTrId("PropertiesTableWindow_SystemColumn"), QStringLiteral("System"), 170, systemName);
    c->SetIsReadOnly(false);
    PropertiesTableVM* vm = m_vm.get();
    DataGridView* view = m_grid;
    // The editor lists the project's systems; Delete or the close button beside it clears the row's system,
    // unless the grid is read-only.
    c->SetCellEditingTemplate(std::make_shared<DataGridDataTemplate>(
        [] {
            auto box = std::make_shared<QWidget>();
            box->setObjectName(QStringLiteral("SystemEditor"));
            auto* layout = new QHBoxLayout(box.get());
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(2);
            auto* combo = new QComboBox(box.get());
            combo->setObjectName(QStringLiteral("SystemComboBox"));
            auto* close = new CloseButton(box.get());
            close->setObjectName(QStringLiteral("SystemCloseButton"));
            close->setFixedSize(20, 20);
            layout->addWidget(combo, 1);
            layout->addWidget(close);
            box->setFocusProxy(combo);
            return std::shared_ptr<void>(box);
        },
        [vm, view, this](const std::shared_ptr<void>& content, const DataItem& item) {
            auto* box = static_cast<QWidget*>(content.get());
            auto* combo = box->findChild<QComboBox*>(QStringLiteral("SystemComboBox"));
            auto* close = box->findChild<CloseButton*>(QStringLiteral("SystemCloseButton"));
            QObject::disconnect(combo, &QComboBox::activated, nullptr, nullptr);
            combo->removeEventFilter(this);
            combo->view()->removeEventFilter(this);
            close->removeEventFilter(this);
            combo->clear();
            if (!item)
                return;
            const Row row = rowOf(item);
            // The open drop-down's list takes the keys while it is shown.
            for (QObject* part : {static_cast<QObject*>(combo), static_cast<QObject*>(combo->view()),
                                  static_cast<QObject*>(close)})
                part->setProperty("tableRow", QVariant::fromValue(static_cast<void*>(row.get())));
            const auto current = row->Element()->MainSystem();
            std::vector<std::shared_ptr<VanrikSystem>> systems = vm->AllSystems().items();
            for (const auto& system : systems) {
                combo->addItem(system->BeautifulName());
                if (system == current)
                    combo->setCurrentIndex(combo->count() - 1);
            }
            if (!current)
                combo->setCurrentIndex(-1);
            QObject::connect(combo, &QComboBox::activated, combo, [row, systems, view](int index) {
                if (view->grid().IsReadOnly() || index < 0 || index >= int(systems.size()))
                    return;
                row->Element()->setMainSystem(systems[std::size_t(index)]);
            });
            combo->installEventFilter(this);
            combo->view()->installEventFilter(this);
            close->installEventFilter(this);
        }));
    return c;
}

void PropertiesTableWindow::OnNavigatedTo(const NavigationEventArgs& e)
{
    if (const auto* p = std::any_cast<ElementListPageParameter>(&e.Parameter)) {
        const std::optional<TableMode> mode =
            p->ListTab ? std::optional<TableMode>(TableMode(*p->ListTab)) : std::optional<TableMode>(TableMode::Sensor);
        m_vm->setTableMode(mode);
        setupViewForTypeOfList(m_vm->GetTableMode());
        if (p->ReadOnly)
            m_grid->grid().SetIsReadOnly(true);
    }
    Page::OnNavigatedTo(e);
}

// The kind comes from the mode the page was opened with, so an empty sensor table is still a sensor table.
void PropertiesTableWindow::setupViewForTypeOfList(std::optional<TableMode> mode)
{
    if (m_codeColumnsAdded)
        return;
    m_codeColumnsAdded = true;
    m_isSensorList = mode == TableMode::Sensor;
    // A reader hears the list's name on entering its table.
    m_grid->setAccessibleName(Title());
    auto& columns = m_grid->grid().Columns();
    const QFontMetrics metrics(m_grid->font());
    if (m_isSensorList && (!m_project || m_project->ShowDetectorTypeForSensors())) {
        auto detector = comboColumn(
            qtTrId("PropertiesTableWindow_DetectorTypeColumn"), QStringLiteral("DetectorType"), 120,
            m_vm->DetectorTypeOptions(),
            [](const PlanElement& e) {
                const auto* sensor = dynamic_cast<const Sensor*>(&e);
                return sensor ? label<DetectorTypeToStringConverter>(sensor->DetectorType()) : QString();
            },
            [](const TablePlanElementVM& r) { return r.BindableElementDetectorType(); },
            [](TablePlanElementVM& r, qint32 v) { r.setBindableElementDetectorType(v); });
        fitWidth(*detector, metrics, labelsOf<DetectorTypeToStringConverter, DetectorType>(m_vm->DetectorTypeOptions()));
        columns.Add(detector);
    }
    auto connection = comboColumn(
        qtTrId("PropertiesTableWindow_ConnectionTypeColumn"), QStringLiteral("ConnectionType"), 150,
        m_vm->ConnectionTypeOptions(),
        [](const PlanElement& e) { return label<ConnectedByToStringConverter>(e.ConnectedBy()); },
        [](const TablePlanElementVM& r) { return r.BindableElementConnectBy(); },
        [](TablePlanElementVM& r, qint32 v) { r.setBindableElementConnectBy(v); });
    fitWidth(*connection, metrics,
             labelsOf<ConnectedByToStringConverter, ConnectionType>(m_vm->ConnectionTypeOptions()));
    columns.Add(connection);
    auto details = labelColumn(qtTrId("PropertiesTableWindow_ConnectionDetailsColumn"), QString(), 220, &connectionDetails);
    details->SetCanUserSort(false);
    details->SetIsReadOnly(true);
    fitWidth(*details, metrics);
    columns.Add(details);
}

PropertiesTableVM::KeySelector PropertiesTableWindow::SortKeyFor(const QString& tag)
{
    using K = PropertiesTableVM::KeySelector;
    if (tag == u"Type")
        return K([](const PlanElement& e) { return e.ElementType() ? e.ElementType()->Name() : NText(); });
    if (tag == u"Number")
        return K([](const PlanElement& e) { return e.Number(); });
    if (tag == u"System")
        return K([](const PlanElement& e) {
            const auto system = e.MainSystem();
            return NText(system ? system->Name() : QString());
        });
    if (tag == u"ProductName")
        return K([](const PlanElement& e) { return e.ProductName(); });
    if (tag == u"AlarmAction")
        return K([](const PlanElement& e) { return e.AlarmState(); });
    if (tag == u"WiringType")
        return K([](const PlanElement& e) { return NText(e.ConnectedByWiringTypString()); });
    if (tag == u"LocationInRoom")
        return K([](const PlanElement& e) { return e.LocationInRoom(); });
    if (tag == u"PositionInRoom")
        return K([](const PlanElement& e) { return NText(e.PositionInRoomString()); });
    if (tag == u"SpecialVerification")
        return K([](const PlanElement& e) { return e.SpecialVerificationProperties(); });
    if (tag == u"DetectorType")
        return K([](const PlanElement& e) {
            const auto* sensor = dynamic_cast<const Sensor*>(&e);
            return NText(sensor ? sensor->DetectorTypeString() : QString());
        });
    if (tag == u"ConnectionType")
        return K([](const PlanElement& e) { return NText(e.ConnectedByString()); });
    if (tag == u"Zones")
        return K([](const PlanElement& e) -> NText {
            if (e.Zones().Count() == 0)
                return std::nullopt;
            QStringList keys;
            for (const auto& zone : e.Zones())
                keys << CommonStringFormatters::ToOrderable(zone ? NText(zone->Name()) : NText());
            return LinqExtensions::CommaAggregate(keys);
        });
    return {};
}

void PropertiesTableWindow::onSorting(DataGridColumn* column)
{
    if (!column)
        return;
    const bool ascending = TableGrid::ToggleSortDirection(m_grid->grid(), *column);
    // The sort makes new rows: the same elements are selected again afterwards.
    const TableGrid::RowKey key = [](const DataItem& item) -> const void* { return rowOf(item)->Element().get(); };
    const TableGrid::KeptSelection kept = TableGrid::KeepSelection(m_grid->grid(), key);
    m_vm->SortList(SortKeyFor(TableGrid::TagText(*column)), ascending);
    TableGrid::RestoreSelection(m_grid->grid(), kept, key);
}

DataGridColumn* PropertiesTableWindow::ColumnByTag(const QString& tag) const
{
    return TableGrid::ColumnByTag(m_grid->grid(), tag);
}

void PropertiesTableWindow::onSelectionChanged()
{
    const bool any = selectedRow() != nullptr;
    m_showOnPlan->setEnabled(any);
    m_properties->setEnabled(any);
}

Row PropertiesTableWindow::selectedRow() const
{
    const DataItem& item = m_grid->grid().SelectedItem();
    return item ? rowOf(item) : nullptr;
}

Row PropertiesTableWindow::rowAt(const QPoint& viewportPoint, DataGridColumn** column) const
{
    const DataItem item = TableGrid::ItemAt(*m_grid, viewportPoint, column);
    return item ? rowOf(item) : nullptr;
}

void PropertiesTableWindow::focusElement(const std::shared_ptr<PlanElement>& element)
{
    if (m_focus && element)
        fireAndForget(m_focus->FocusAndSelectElement(element));
}

void PropertiesTableWindow::openProperties(const std::shared_ptr<PlanElement>& element)
{
    if (!element)
        return;
    if (m_selection)
        m_selection->SetSelectedElement(element);
    fireAndForget(NavigateToProperties(element));
}

QCoro::Task<void> PropertiesTableWindow::NavigateToProperties(std::shared_ptr<PlanElement> element)
{
    if (m_windows)
        co_await m_windows->OpenElementPropertiesPage(std::move(element), std::nullopt, nullptr);
}

void PropertiesTableWindow::startExport()
{
    const ExportPageParameter parameter{QStringLiteral("matrix"), m_isSensorList ? QStringLiteral("sensorlist")
                                                                                 : QStringLiteral("actuatorlist")};
    // In a pop-up the export pages take its frame, and its back button returns to the list.
    if (ModalPopupWindow::NavigateWindow<ExportNavigation>(this, parameter))
        return;
    // A window of its own has no way back from pages shown in its frame: the list export opens in the project's
    // export window and the table stays open.
    if (m_windows)
        fireAndForget(m_windows->OpenExportPage(parameter.InitialSubPage, parameter.Option));
}

bool PropertiesTableWindow::ShowContextMenu(const QPoint& viewportPoint)
{
    DataGridColumn* column = nullptr;
    const Row row = rowAt(viewportPoint, &column);
    if (!row)
        return false;
    if (m_contextMenu)
        m_contextMenu->deleteLater();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("RowContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::shared_ptr<PlanElement> element = row->Element();
    auto sensor = std::dynamic_pointer_cast<Sensor>(element);
    if (column && column->Tag().toString() == u"SpecialVerification" && sensor && isSensor(*sensor)) {
        QAction* mark = menu->addAction(qtTrId("PropertiesTableWindow_AddTwoDetectorDependency"));
        mark->setObjectName(QStringLiteral("AddTwoDetectorDependency"));
        // A read-only grid edits nothing, this mark included.
        mark->setEnabled(sensor->CanMarkAsTwoSensorRequirement() && !m_grid->grid().IsReadOnly());
        connect(mark, &QAction::triggered, this, [sensor] { sensor->MarkAsTwoSensorRequirement(); });
    }
    QAction* select = menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Select),
                                      qtTrId("PropertiesTableWindow_SelectMenuItem"));
    select->setObjectName(QStringLiteral("SelectMenuItem"));
    connect(select, &QAction::triggered, this, [this, element] { focusElement(element); });
    QAction* more = menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Properties),
                                    qtTrId("PropertiesTableWindow_MorePropertiesMenuItem"));
    more->setObjectName(QStringLiteral("MorePropertiesMenuItem"));
    connect(more, &QAction::triggered, this, [this, element] { openProperties(element); });
    m_contextMenu = menu;
    menu->popup(m_grid->viewport()->mapToGlobal(viewportPoint));
    return true;
}

void PropertiesTableWindow::CommitPendingEdits()
{
    DataGrid& grid = m_grid->grid();
    for (int i = 0; i < 2; ++i) {
        if (grid.EndCellEdit(DataGridEditAction::Commit, true, grid.HasFocusWithin(), true))
            grid.EndRowEdit(DataGridEditAction::Commit, true, true);
    }
    grid.EndCellEdit(DataGridEditAction::Cancel, true, grid.HasFocusWithin(), true);
    grid.EndRowEdit(DataGridEditAction::Cancel, true, true);
}

bool PropertiesTableWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid
        && TableGrid::ShowKeyboardMenu(*m_grid, *event, [this](const QPoint& at) { return ShowContextMenu(at); }))
        return true;
    if (watched == m_grid->viewport()) {
        switch (event->type()) {
        case QEvent::ContextMenu: {
            auto* e = static_cast<QContextMenuEvent*>(event);
            if (ShowContextMenu(e->pos()))
                return true;
            break;
        }
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            DataGridColumn* column = nullptr;
            const Row row = rowAt(e->position().toPoint(), &column);
            // The connection details open the element's window.
            if (row && column && !column->CanUserSort() && e->button() == Qt::LeftButton) {
                openProperties(row->Element());
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            DataGridColumn* column = nullptr;
            const Row row = rowAt(e->position().toPoint(), &column);
            if (row && column && column->Tag().toString() == u"Type" && e->button() == Qt::LeftButton)
                focusElement(row->Element());
            break;
        }
        default:
            break;
        }
        return Page::eventFilter(watched, event);
    }
    // The system editor: Delete in its box or in its open list, or a press on its close button, clears the row's
    // system; Delete also closes the list.
    const QVariant rowProperty = watched->property("tableRow");
    if (rowProperty.isValid()) {
        const bool isDelete = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete;
        const bool isClose = event->type() == QEvent::MouseButtonPress && qobject_cast<CloseButton*>(watched);
        if (isDelete || isClose) {
            QComboBox* combo = nullptr;
            if (isClose) {
                if (auto* box = static_cast<QWidget*>(watched)->parentWidget())
                    combo = box->findChild<QComboBox*>();
            } else {
                // The box itself, or the box whose list it is.
                for (QObject* part = watched; part && !combo; part = part->parent())
                    combo = qobject_cast<QComboBox*>(part);
            }
            auto* row = static_cast<TablePlanElementVM*>(rowProperty.value<void*>());
            if (row && row->Element() && !m_grid->grid().IsReadOnly()) {
                row->Element()->setMainSystem(nullptr);
                if (combo)
                    combo->setCurrentIndex(-1);
            }
            if (isDelete && combo)
                combo->hidePopup();
            return isDelete;
        }
    }
    return Page::eventFilter(watched, event);
}

} // namespace vanrik
