#include "app/export/ExportPage.h"

#include "app/AppServices.h"
#include "app/export/CategorySelectionTree.h"
#include "app/controls/FlowLayout.h"
#include "app/controls/IVanrikPreviewWebView.h"
#include "app/controls/InfoBar.h"
#include "app/controls/InfoBarExtensions.h"
#include "app/export/InfoFlyout.h"
#include "app/controls/VanrikActionBar.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/controls/VanrikPreviewWebViewFactory.h"
#include "app/services/CategoryLogger.h"
#include "app/services/IFilePickerBackend.h"
#include "app/export/ExportPreviewParts.h"
#include "app/export/ExportSaveFlow.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/service/ExportPageParameter.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/PageParameterHelpers.h"
#include "data/viewmodel/export/MatrixExportPageVM.h"
#include "utility/FireAndForget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

namespace {

struct TypeChoice
{
    const char* name;
    const char* text;
    ExportType type;
};

// The order of the buttons.
constexpr TypeChoice kTypeChoices[] = {
    {"CompleteMatrixChoice", "ExportPage_CompleteMatrix", ExportType::CompleteMatrix},
    {"ZoneMatrixChoice", "ExportPage_ZoneMatrix", ExportType::ZoneMatrix},
    {"OverviewMatrixChoice", "ExportPage_OverviewMatrix", ExportType::OverviewMatrix},
    {"MinimalMatrixChoice", "ExportPage_MinimalMatrix", ExportType::MinimalMatrix},
    {"InspectionBookChoice", "ExportPage_InspectionBook", ExportType::Pruefbuch},
    {"InspectionPlanChoice", "ExportPage_InspectionPlan", ExportType::Pruefplan},
    {"SensorListChoice", "ExportPage_SensorList", ExportType::SensorList},
    {"ActuatorListChoice", "ExportPage_ActuatorList", ExportType::ActuatorList},
    {"ZoneListChoice", "ExportPage_ZoneList", ExportType::ZoneList},
    {"FavoriteListChoice", "ExportPage_FavoriteList", ExportType::FavoriteList},
};

// Changes that send new data to the shown preview page, and changes that need another page.
const QStringList kRefreshing{QStringLiteral("GroupBySystem"), QStringLiteral("SelectingActuatorCategoriesNeeded"),
                              QStringLiteral("SelectedSortOrderItem")};
const QStringList kReloading{QStringLiteral("ZoneFilter"),         QStringLiteral("SelectedZone"),
                             QStringLiteral("SelectedSensor"),     QStringLiteral("MatrixAsInspection"),
                             QStringLiteral("SelectedExportType"), QStringLiteral("AggregatedPruefbuch"),
                             QStringLiteral("SelectingSensorNeeded")};

void check(QAbstractButton* button, bool on)
{
    if (button->isChecked() == on)
        return;
    const QSignalBlocker block(button);
    button->setChecked(on);
}

QLabel* heading(const QString& text, QWidget* parent, double scale = 1.0)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    if (scale != 1.0)
        font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

QVBoxLayout* column(QWidget* panel)
{
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    return layout;
}

} // namespace

ExportPage::ExportPage(QWidget* parent)
    : Page(parent), m_vm(AppServices::Require<MatrixExportPageVM>()), m_pickers(AppServices::Get<IFilePickerBackend>()),
      m_analytics(AppServices::Get<IVanrikAnalytics>()), m_logger(AppServices::Get<CategoryLogger<ExportPage>>())
{
    setObjectName(QStringLiteral("ExportPage"));
    if (!m_logger)
        m_logger = nullLogger();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(8);
    layout->addWidget(heading(qtTrId("ExportPage_Heading"), this, 1.5));

    // The export types stay outside the options, which the list types hide.
    auto* types = new QWidget(this);
    types->setObjectName(QStringLiteral("ExportTypes"));
    auto* flow = new FlowLayout(types, 8);
    for (const TypeChoice& choice : kTypeChoices) {
        auto* button = new QRadioButton(qtTrId(choice.text), types);
        button->setObjectName(QLatin1String(choice.name));
        flow->addWidget(button);
        m_typeButtons[choice.type] = button;
        const ExportType type = choice.type;
        connect(button, &QRadioButton::toggled, this, [this, type](bool on) {
            if (on)
                m_vm->setSelectedExportType(type);
        });
    }
    layout->addWidget(types);
    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("Description"));
    m_description->setWordWrap(true);
    m_description->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_description);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("ExportTabView"));
    auto* options = new QScrollArea(m_tabs);
    options->setObjectName(QStringLiteral("OptionsTab"));
    options->setWidgetResizable(true);
    options->setFrameShape(QFrame::NoFrame);
    auto* optionsContent = new QWidget(options);
    buildOptions(optionsContent);
    options->setWidget(optionsContent);
    auto* preview = new QWidget(m_tabs);
    preview->setObjectName(QStringLiteral("PreviewTab"));
    buildPreview(preview);
    m_tabs->addTab(options, qtTrId("ExportPage_OptionsTab"));
    m_tabs->addTab(preview, qtTrId("ExportPage_PreviewTab"));
    layout->addWidget(m_tabs, 1);

    m_bar = new InfoBar(this);
    m_bar->setObjectName(QStringLiteral("InfoBar"));
    layout->addWidget(m_bar);
    m_actionBar = new VanrikActionBar(this);
    m_actionBar->setObjectName(QStringLiteral("ActionBar"));
    m_close = new QPushButton(qtTrId("ExportPage_Close"), m_actionBar);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    m_pdf = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::PDF), qtTrId("ExportPage_SavePdf"), m_actionBar);
    m_pdf->setObjectName(QStringLiteral("PdfButton"));
    m_export = new QPushButton(qtTrId("ExportPage_Export"), m_actionBar);
    m_export->setObjectName(QStringLiteral("ExportButton"));
    m_export->setDefault(true);
    m_actionBar->SetButtons({m_close, m_pdf, m_export});
    layout->addWidget(m_actionBar);

    connect(m_export, &QPushButton::clicked, this, [this] { fireAndForget(DoExport(false)); });
    connect(m_pdf, &QPushButton::clicked, this, [this] {
        if (!m_preview->WebViewCrashed())
            fireAndForget(DoExport(true));
    });
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (!m_disposed)
            m_vm->SaveState();
        ModalPopupWindow::GoBackOrClose(this);
    });

    // The bindings follow the model from the start; the list types open on the preview.
    m_changed = m_vm->PropertyChanged.connect([this](const QString& name) { handlePropertyChanged(name); });
    m_needsRefresh = m_vm->PreviewNeedsRefresh.connect([this] {
        closeBar();
        if (m_preview)
            fireAndForget(m_preview->RefreshAndSendData(false, false));
    });
    updateBindings(QString());
    m_bound = true;
    if (!m_vm->IsSomeKindOfMatrixExportMode())
        m_tabs->setCurrentIndex(kPreviewTab);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { onTabChanged(index); });
    connect(this, &Page::Loaded, this, [this] { onLoaded(); });
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });
}

ExportPage::~ExportPage()
{
    onUnloaded();
}

void ExportPage::buildOptions(QWidget* tab)
{
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    m_header = heading(QString(), tab, 1.2);
    m_header->setObjectName(QStringLiteral("OptionsHeader"));
    layout->addWidget(m_header);

    const auto panel = [this, tab, layout](const char* name) {
        auto* p = new QWidget(tab);
        p->setObjectName(QLatin1String(name));
        m_panels[QLatin1String(name)] = p;
        layout->addWidget(p);
        return p;
    };
    const auto box = [this](QWidget* parent, const char* name, const char* text, void (MatrixExportPageVM::*setter)(bool)) {
        auto* b = new QCheckBox(qtTrId(text), parent);
        b->setObjectName(QLatin1String(name));
        m_boxes[QLatin1String(name)] = b;
        connect(b, &QCheckBox::toggled, this, [this, setter](bool on) { (m_vm.get()->*setter)(on); });
        return b;
    };

    // Version of the project shown in the documents' heads.
    auto* versionRow = new QHBoxLayout();
    versionRow->addWidget(new QLabel(qtTrId("ExportPage_Version"), tab));
    m_version = new QLineEdit(tab);
    m_version->setObjectName(QStringLiteral("VersionBox"));
    m_version->setMaximumWidth(220);
    versionRow->addWidget(m_version);
    versionRow->addStretch(1);
    layout->addLayout(versionRow);
    connect(m_version, &QLineEdit::textEdited, this, [this](const QString& text) { m_vm->setProjectVersion(text); });

    auto* sort = panel("SortPanel");
    auto* sortLayout = new QHBoxLayout(sort);
    sortLayout->setContentsMargins(0, 0, 0, 0);
    sortLayout->addWidget(new QLabel(qtTrId("ExportPage_SortOrder"), sort));
    m_sortChoice = new QComboBox(sort);
    m_sortChoice->setObjectName(QStringLiteral("SortChoice"));
    sortLayout->addWidget(m_sortChoice);
    sortLayout->addStretch(1);
    connect(m_sortChoice, &QComboBox::activated, this, [this](int index) {
        const auto& values = m_vm->ExportSortOrderValues();
        if (index >= 0 && index < values.size())
            m_vm->setSelectedSortOrderItem(values.at(index));
    });

    auto* zones = panel("ZoneSelectionPanel");
    auto* zoneLayout = column(zones);
    auto* zoneSwitch = box(zones, "ZoneSwitch", "ExportPage_ZoneSwitch", &MatrixExportPageVM::setSelectingZoneNeeded);
    zoneLayout->addWidget(zoneSwitch);
    auto* zoneRow = new QHBoxLayout();
    m_zoneChoice = new QComboBox(zones);
    m_zoneChoice->setObjectName(QStringLiteral("ZoneChoice"));
    m_zoneChoice->setMinimumContentsLength(16);
    m_takeZone = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Zones), qtTrId("ExportPage_TakeZone"), zones);
    m_takeZone->setObjectName(QStringLiteral("TakeZoneButton"));
    zoneRow->addWidget(m_zoneChoice, 1);
    zoneRow->addWidget(m_takeZone);
    zoneLayout->addLayout(zoneRow);
    m_zoneWithoutSensorsBar = new InfoBar(zones);
    m_zoneWithoutSensorsBar->setObjectName(QStringLiteral("ZoneWithoutSensorsBar"));
    m_zoneWithoutSensorsBar->SetSeverity(InfoBar::Severity::Warning);
    m_zoneWithoutSensorsBar->SetMessage(qtTrId("ExportPage_ZoneWithoutSensors"));
    m_zoneWithoutSensorsBar->CloseButton()->hide();
    zoneLayout->addWidget(m_zoneWithoutSensorsBar);
    connect(m_zoneChoice, &QComboBox::activated, this, [this](int index) {
        const auto& list = m_vm->ZoneList();
        if (index >= 0 && std::size_t(index) < list.size())
            m_vm->setSelectedZone(list[std::size_t(index)]);
    });
    connect(m_takeZone, &QPushButton::clicked, this, [this] { m_vm->SetSelectedZone(); });

    auto* sensors = panel("SensorSelectionPanel");
    auto* sensorLayout = column(sensors);
    sensorLayout->addWidget(box(sensors, "SensorSwitch", "ExportPage_SensorSwitch", &MatrixExportPageVM::setSelectingSensorNeeded));
    auto* sensorRow = new QHBoxLayout();
    m_sensorChoice = new QComboBox(sensors);
    m_sensorChoice->setObjectName(QStringLiteral("SensorChoice"));
    m_sensorChoice->setMinimumContentsLength(16);
    m_takeSensor = new QPushButton(qtTrId("ExportPage_TakeSensor"), sensors);
    m_takeSensor->setObjectName(QStringLiteral("TakeSensorButton"));
    sensorRow->addWidget(m_sensorChoice, 1);
    sensorRow->addWidget(m_takeSensor);
    sensorLayout->addLayout(sensorRow);
    connect(m_sensorChoice, &QComboBox::activated, this, [this](int index) {
        const auto& list = m_vm->SensorList();
        if (index >= 0 && std::size_t(index) < list.size())
            m_vm->setSelectedSensor(list[std::size_t(index)]);
    });
    connect(m_takeSensor, &QPushButton::clicked, this, [this] { m_vm->SetSelectedSensor(); });

    auto* minimal = panel("MinimalMatrixPanel");
    column(minimal)->addWidget(
        box(minimal, "MatrixAsInspectionBox", "ExportPage_MatrixAsInspection", &MatrixExportPageVM::setMatrixAsInspection));
    auto* book = panel("InspectionBookPanel");
    column(book)->addWidget(
        box(book, "AggregatedPruefbuchBox", "ExportPage_AggregatedPruefbuch", &MatrixExportPageVM::setAggregatedPruefbuch));
    auto* matrix = panel("MatrixPanel");
    column(matrix)->addWidget(box(matrix, "HideUnconnectedSensorsBox", "ExportPage_HideUnconnectedSensors",
                                  &MatrixExportPageVM::setHideUnconnectedSensors));

    // The category filter: always offered.
    auto* experimental = panel("ExperimentalPanel");
    auto* experimentalLayout = column(experimental);
    experimentalLayout->addWidget(heading(qtTrId("ExportPage_CategoriesHeading"), experimental));
    m_emptyCategoryBar = new InfoBar(experimental);
    m_emptyCategoryBar->setObjectName(QStringLiteral("EmptyCategoryBar"));
    m_emptyCategoryBar->SetSeverity(InfoBar::Severity::Warning);
    m_emptyCategoryBar->SetMessage(qtTrId("ExportPage_EmptyCategorySelection"));
    m_emptyCategoryBar->CloseButton()->hide();
    experimentalLayout->addWidget(m_emptyCategoryBar);
    m_tree = new CategorySelectionTree(experimental);
    m_tree->SetCategories(&m_vm->ActorCategories());
    m_tree->SetSelectAllCommand(m_vm->SelectAllFilterItemsCommand());
    m_tree->SetSelectNoneCommand(m_vm->SelectNoFilterItemsCommand());
    m_tree->SetInvertSelectionCommand(m_vm->InvertFilterSelectionCommand());
    experimentalLayout->addWidget(m_tree);
    connect(m_tree, &CategorySelectionTree::CategorySelectionEnabledChanged, this,
            [this](bool on) { m_vm->setSelectingActuatorCategoriesNeeded(on); });
    layout->addStretch(1);
}

void ExportPage::buildPreview(QWidget* tab)
{
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(4);
    m_previewToolbar = new QWidget(tab);
    m_previewToolbar->setObjectName(QStringLiteral("PreviewToolbar"));
    auto* toolbar = new QHBoxLayout(m_previewToolbar);
    toolbar->setContentsMargins(6, 0, 6, 0);
    const ExportPreviewParts::Tools tools = ExportPreviewParts::AddTools(m_previewToolbar, toolbar);
    m_warningFlyout = new InfoFlyout(m_previewToolbar);
    m_warningFlyout->setObjectName(QStringLiteral("WarningFlyout"));
    m_warningFlyout->SetGlyph(VanrikFontIcon::Warning);
    m_warningText = new QLabel(m_previewToolbar);
    m_warningText->setObjectName(QStringLiteral("WarningText"));
    m_warningText->setWordWrap(true);
    toolbar->addSpacing(12);
    toolbar->addWidget(m_warningFlyout);
    toolbar->addWidget(m_warningText, 1);
    // The buttons stay together at the start when there is no warning to take the room.
    toolbar->addStretch(0);
    layout->addWidget(m_previewToolbar);

    m_previewGrid = new QWidget(tab);
    m_previewGrid->setObjectName(QStringLiteral("PreviewGrid"));
    auto* grid = new QGridLayout(m_previewGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    m_preview = VanrikPreviewWebViewFactory::Create(m_previewGrid);
    grid->addWidget(m_preview->Widget(), 0, 0, 2, 3);
    layout->addWidget(m_previewGrid, 1);

    connect(tools.refresh, &QToolButton::clicked, this, [this] { RefreshPreview(); });
    connect(tools.zoomIn, &QToolButton::clicked, this, [this] { m_preview->ZoomIn(); });
    connect(tools.zoomOut, &QToolButton::clicked, this, [this] { m_preview->ZoomOut(); });
}

QRadioButton* ExportPage::TypeButton(ExportType type) const
{
    const auto it = m_typeButtons.find(type);
    return it == m_typeButtons.end() ? nullptr : it->second;
}

QWidget* ExportPage::Panel(const QString& name) const
{
    const auto it = m_panels.find(name);
    return it == m_panels.end() ? nullptr : it->second;
}

QCheckBox* ExportPage::Box(const QString& name) const
{
    const auto it = m_boxes.find(name);
    return it == m_boxes.end() ? nullptr : it->second;
}

void ExportPage::OnNavigatedTo(const NavigationEventArgs& e)
{
    Page::OnNavigatedTo(e);
    std::optional<ExportPageParameter> parameter;
    if (!PageParameterHelpers::IsExpectedPageParameters(e.Parameter, parameter, true) || !parameter->Option)
        return;
    const QString& option = *parameter->Option;
    if (option == u"sensorlist")
        m_vm->setSelectedExportType(ExportType::SensorList);
    else if (option == u"actuatorlist")
        m_vm->setSelectedExportType(ExportType::ActuatorList);
    else
        return;
    m_vm->setExportTypePreset(true);
}

void ExportPage::OnNavigatedFrom(const NavigationEventArgs& e)
{
    if (!m_disposed)
        m_vm->SaveState();
    Page::OnNavigatedFrom(e);
}

void ExportPage::onLoaded()
{
    if (m_disposed)
        return;
    updateBindings(QString());
    fireAndForget(m_preview->InitializeWebView(m_vm));
    onTabChanged(m_tabs->currentIndex());
}

void ExportPage::onUnloaded()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_preview->Close();
    m_vm->Dispose();
    m_vm->SaveState();
    m_bound = false;
    m_changed.disconnect();
    m_needsRefresh.disconnect();
    m_itemNames.clear();
}

void ExportPage::closeBar()
{
    m_bar->SetIsOpen(false);
    InfoBarExtensions::ClearActionButton(m_bar);
}

void ExportPage::onTabChanged(int index)
{
    const bool preview = index == kPreviewTab;
    m_vm->setIsPreviewShowing(preview);
    if (preview && !m_preview->DomLoaded() && !m_preview->WebViewCrashed())
        m_vm->setIsLoading(true);
    updateOverlay();
}

// The overlay covers the preview while it loads, only while the preview shows; one left from an earlier load goes
// when the preview shows again idle.
void ExportPage::updateOverlay()
{
    if (!m_vm->IsPreviewShowing())
        return;
    ExportPreviewParts::ShowLoading(m_previewGrid, m_vm->IsLoading());
}

void ExportPage::handlePropertyChanged(const QString& name)
{
    closeBar();
    if (m_bound)
        updateBindings(name);
    if (kRefreshing.contains(name)) {
        fireAndForget(m_preview->RefreshAndSendData(false, true));
    } else if (kReloading.contains(name)) {
        fireAndForget(reload());
    } else if (name == u"IsLoading") {
        updateOverlay();
    }
}

QCoro::Task<void> ExportPage::reload()
{
    QPointer<ExportPage> self(this);
    co_await m_preview->SetWebViewSourceAsync();
    if (self && !self->m_disposed && !self->m_vm->IsSomeKindOfMatrixExportMode())
        self->m_tabs->setCurrentIndex(kPreviewTab);
}

void ExportPage::RefreshPreview()
{
    closeBar();
    fireAndForget(m_preview->RefreshAndSendData(true, true));
}

void ExportPage::fillSensors()
{
    const QSignalBlocker block(m_sensorChoice);
    m_sensorChoice->clear();
    for (const auto& sensor : m_vm->SensorList())
        m_sensorChoice->addItem(sensor ? sensor->FullName() : QString());
}

void ExportPage::fillZones()
{
    const QSignalBlocker block(m_zoneChoice);
    m_zoneChoice->clear();
    for (const auto& zone : m_vm->ZoneList())
        m_zoneChoice->addItem(zone ? zone->Name() : QString());
}

void ExportPage::fillSorts()
{
    const QSignalBlocker block(m_sortChoice);
    m_sortChoice->clear();
    for (const auto& option : m_vm->ExportSortOrderValues())
        m_sortChoice->addItem(option.Label);
}

// The one-way bindings; the two-way controls are set without writing back.
void ExportPage::updateBindings(const QString& name)
{
    const bool all = name.isEmpty();
    const MatrixExportPageVM& vm = *m_vm;
    if (all || name == u"SensorList" || name == u"ZoneList") {
        if (all || name == u"SensorList")
            fillSensors();
        if (all || name == u"ZoneList")
            fillZones();
        // The entries follow renames of their sensors and zones.
        m_itemNames.clear();
        for (std::size_t i = 0; i < vm.SensorList().size(); ++i)
            if (const auto& sensor = vm.SensorList()[i])
                m_itemNames.emplace_back(sensor->PropertyChanged.connect([this, i, s = sensor.get()](const QString& n) {
                    if ((n.isEmpty() || n == QLatin1String(PlanElement::FullNameProperty)) && int(i) < m_sensorChoice->count())
                        m_sensorChoice->setItemText(int(i), s->FullName());
                }));
        for (std::size_t i = 0; i < vm.ZoneList().size(); ++i)
            if (const auto& zone = vm.ZoneList()[i])
                m_itemNames.emplace_back(zone->PropertyChanged.connect([this, i, z = zone.get()](const QString& n) {
                    if ((n.isEmpty() || n == Zone::NameProperty) && int(i) < m_zoneChoice->count())
                        m_zoneChoice->setItemText(int(i), z->Name());
                }));
    }
    if (all)
        fillSorts();
    const auto indexOf = [](const auto& list, const auto& item) {
        const auto it = std::find(list.begin(), list.end(), item);
        return it == list.end() ? -1 : int(it - list.begin());
    };
    {
        const QSignalBlocker a(m_sensorChoice), b(m_zoneChoice), c(m_sortChoice);
        m_sensorChoice->setCurrentIndex(indexOf(vm.SensorList(), vm.SelectedSensor()));
        m_zoneChoice->setCurrentIndex(indexOf(vm.ZoneList(), vm.SelectedZone()));
        m_sortChoice->setCurrentIndex(indexOf(vm.ExportSortOrderValues(), vm.SelectedSortOrderItem()));
    }

    const bool idle = !vm.IsLoading();
    m_actionBar->SetIsActionInProgress(!idle);
    for (QPushButton* b : {m_export, m_pdf, m_close})
        b->setEnabled(idle);

    for (const auto& [type, button] : m_typeButtons)
        check(button, vm.SelectedExportType() == type);
    if (all || name == u"DescriptionText" || name == u"SelectedExportType")
        m_description->setText(vm.DescriptionText());
    m_header->setText(vm.SelectedExportTypeOptionsHeader());
    m_tabs->setTabVisible(kOptionsTab, vm.IsSomeKindOfMatrixExportMode());
    m_previewToolbar->setVisible(vm.IsPreviewShowing());
    m_warningFlyout->setVisible(!vm.PreviewWarning().isEmpty());
    m_warningText->setText(vm.PreviewWarning());
    m_warningText->setVisible(!vm.PreviewWarning().isEmpty());

    m_panels[QStringLiteral("SortPanel")]->setVisible(vm.ShowingExportSortSelection());
    m_panels[QStringLiteral("ZoneSelectionPanel")]->setVisible(vm.IsSelectingZonesEnabled());
    m_panels[QStringLiteral("SensorSelectionPanel")]->setVisible(vm.IsSelectingSensorEnabled());
    m_panels[QStringLiteral("MinimalMatrixPanel")]->setVisible(vm.IsMinimalMatrixExportMode());
    m_panels[QStringLiteral("InspectionBookPanel")]->setVisible(vm.IsInspectionBookExportMode());
    m_panels[QStringLiteral("MatrixPanel")]->setVisible(vm.IsMatrixExportMode());
    m_emptyCategoryBar->SetIsOpen(vm.HasEmptyCategorySelection());
    m_zoneWithoutSensorsBar->SetIsOpen(vm.HasSelectedZoneWithoutSensors());

    check(m_boxes[QStringLiteral("SensorSwitch")], vm.SelectingSensorNeeded());
    m_sensorChoice->setEnabled(vm.SelectingSensorNeeded());
    m_takeSensor->setEnabled(vm.CanTransferSensor());
    check(m_boxes[QStringLiteral("ZoneSwitch")], vm.SelectingZoneNeeded());
    m_boxes[QStringLiteral("ZoneSwitch")]->setEnabled(vm.HasZones());
    m_zoneChoice->setEnabled(vm.SelectingZoneNeeded());
    m_takeZone->setEnabled(vm.CanTransferZone());
    check(m_boxes[QStringLiteral("HideUnconnectedSensorsBox")], vm.HideUnconnectedSensors());
    check(m_boxes[QStringLiteral("AggregatedPruefbuchBox")], vm.AggregatedPruefbuch());
    check(m_boxes[QStringLiteral("MatrixAsInspectionBox")], vm.MatrixAsInspection());
    if (all || name == u"SelectingActuatorCategoriesNeeded")
        m_tree->SetCategorySelectionEnabled(vm.SelectingActuatorCategoriesNeeded());
    if (all) {
        // Set once: a project open read-only keeps its version.
        m_version->setEnabled(!vm.InViewerMode());
    }
    if ((all || name == u"ProjectVersion") && !m_version->hasFocus())
        m_version->setText(vm.ProjectVersion());
}

QCoro::Task<void> ExportPage::DoExport(bool pdfFirst)
{
    closeBar();
    ExportSaveFlow flow(this, m_bar, m_pickers, m_logger);
    flow.picker().Request().suggestedFileName = m_vm->SuggestedFileName();
    if (pdfFirst) {
        flow.picker().AddFileTypePDF();
        flow.picker().AddFileTypeODS();
    } else {
        flow.picker().AddFileTypeODS();
        flow.picker().AddFileTypePDF();
    }
    auto vm = m_vm;
    auto analytics = m_analytics;
    IVanrikPreviewWebView* preview = m_preview;
    auto run = flow.RunAsync([&flow, vm, analytics, preview](QSaveFile& file) -> QCoro::Task<void> {
        if (QFileInfo(file.fileName()).suffix() == u"ods") {
            if (analytics)
                analytics->TrackEvent(QStringLiteral("ExportingODS"));
            co_await vm->DoExport(&file);
            co_return;
        }
        co_await flow.PrintPreview(file, preview);
    });
    co_await std::move(run);
}

} // namespace vanrik
