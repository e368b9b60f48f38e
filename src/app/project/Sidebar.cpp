#include "app/project/Sidebar.h"

#include "app/controls/ConnectionNumber.h"
#include "app/project/DragPreviewHelper.h"
#include "app/checker/ErrorCheckingList.h"
#include "app/checker/WarningNumber.h"
#include "app/controls/FilterSearchbar.h"
#include "app/controls/FlowLayout.h"
#include "app/controls/SystemsNumber.h"
#include "app/converters/SidebarReadouts.h"
#include "app/export/InfoFlyout.h"
#include "app/project/TooltipPointerCaptureHelper.h"
#include "app/controls/VanrikDragger.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/AppServices.h"
#include "app/services/IServiceProvider.h"
#include "app/canvas/PlanElementControl.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "data/model/ActorCategory.h"
#include "data/model/Actortype.h"
#include "data/model/Sensortype.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IFocusService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/settings/IAppSettings.h"
#include "data/viewmodel/project/CurrentSidebar.h"
#include "data/viewmodel/project/DragFromSidebarArgs.h"
#include "data/viewmodel/checker/ErrorCheckingListVM.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"
#include "data/viewmodel/project/SideBarItemDragDimensions.h"
#include "data/viewmodel/project/VisualModel.h"
#include "platform/IStateSaverFactory.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/ILogger.h"
#include "uicomponents/AsTyped.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QListView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace vanrik {

namespace {

constexpr int kCellSize = 40;
constexpr double kWideSidebar = 300;

// The plan-flag symbol of the bottom bar and of a flag drag.
QPixmap flagPixmap()
{
    QPixmap pixmap(24, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawLine(QPointF(5, 3), QPointF(5, 30));
    QPainterPath cloth;
    cloth.moveTo(6, 4);
    cloth.lineTo(21, 9);
    cloth.lineTo(6, 15);
    cloth.closeSubpath();
    p.fillPath(cloth, QColor(230, 120, 20));
    return pixmap;
}

// Holds an item's subscription to its model object for as long as the item lives.
class ConnectionHolder : public QObject
{
public:
    explicit ConnectionHolder(QObject* parent) : QObject(parent) {}
    ScopedConnection connection;
};

void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            delete w;
        if (QLayout* inner = item->layout())
            clearLayout(inner);
        delete item;
    }
}

QToolButton* glyphButton(VanrikFontIcon::Glyph glyph, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(VanrikFontIcon::CreateFontIcon(glyph, 16));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    return button;
}

// A choice that fits the narrow sidebar: as wide as a few letters at least, its longest entry shown when open.
QComboBox* narrowCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
    return combo;
}

} // namespace

Sidebar::Sidebar(IServiceProvider* services, std::shared_ptr<VisualModel> model, QWidget* parent)
    : QWidget(parent), m_model(std::move(model))
{
    setObjectName(QStringLiteral("Sidebar"));
    if (!m_model)
        throw InvalidOperationError(QStringLiteral("Model can not be null"));
    SidebarVMServices s;
    s.model = m_model;
    s.windows = AppServices::Get<IOpenDudazaWindowService>(services);
    s.tags = AppServices::Get<ITagRepository>(services);
    s.types = AppServices::Get<IElementTypeRepository>(services);
    s.selection = AppServices::Get<IVanrikSelectionService>(services);
    s.elements = AppServices::Get<IElementRepository>(services);
    s.stateSavers = AppServices::Get<IStateSaverFactory>(services);
    s.create = AppServices::Get<ICreateElementService>(services);
    s.messages = AppServices::Get<IMessageBoxService>(services);
    s.projectInfo = AppServices::Get<IProjectInfo>(services);
    s.canvasSettings = AppServices::Get<IDrawingCanvasSettings>(services);
    s.settings = AppServices::Get<IAppSettings>(services);
    s.flags = AppServices::Get<IPlanFlagRepository>(services);
    s.focus = AppServices::Get<IFocusService>(services);
    s.floors = AppServices::Get<IFloorRepository>(services);
    if (auto factory = AppServices::Get<ILoggerFactory>(services)) {
        s.logger = factory->CreateLogger(QStringLiteral("Vanrik.Dudaza.View.Sidebar"));
        m_logger = s.logger;
    }
    m_windows = s.windows;
    m_types = s.types;
    m_projectInfo = s.projectInfo;
    m_canvasSettings = s.canvasSettings;
    m_vm = std::make_shared<SidebarVM>(std::move(s));
    // The system windows edit the same rows.
    if (auto current = AppServices::Get<CurrentSidebar>(services))
        current->Set(m_vm);
    try {
        m_errorListVM = AppServices::Get<ErrorCheckingListVM>(services);
    } catch (const std::exception& e) {
        // Without the checker the section keeps its hint; the rest of the sidebar works.
        if (m_logger)
            m_logger->LogError(QStringLiteral("The project check could not be set up"), {}, &e);
    }

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setAccessibleName(qtTrId("Sidebar_Name"));
    m_scroll = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* accordionHost = new QWidget(scroll);
    // The sections never grow wider than the visible width: a sideways scroll would hide every header's start.
    m_accordionHost = accordionHost;
    scroll->viewport()->installEventFilter(this);
    auto* accordion = new QVBoxLayout(accordionHost);
    accordion->setContentsMargins(4, 4, 4, 4);
    accordion->setSpacing(2);
    buildSections(accordion);
    accordion->addStretch(1);
    scroll->setWidget(accordionHost);
    root->addWidget(scroll, 1);
    root->addWidget(buildBottomBar());

    m_connections.emplace_back(m_vm->PropertyChanged.connect([this](const QString& name) { onViewModelChanged(name); }));
    m_connections.emplace_back(m_vm->FocusOnElementNeeded.connect([this](const std::shared_ptr<VanrikSystemVM>& row) {
        for (const auto& [widget, vm] : m_rows)
            if (vm == row) {
                widget->setFocus(Qt::OtherFocusReason);
                // Focus alone leaves the scroll area where it was; the row of the new selection is taller than
                // before, which its geometry tells only once the layouts have settled.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                m_scroll->ensureWidgetVisible(widget, 0, 0);
            }
    }));
    m_connections.emplace_back(m_model->HighlightUISectionNeeded.connect([this](UISection section) { flash(section); }));
    m_connections.emplace_back(m_model->PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(VisualModel::SidebarUserWidthProperty))
            refreshVisibility();
    }));
    if (m_types) {
        m_connections.emplace_back(m_types->Sensortypes().CollectionChanged.connect([this](const auto&) { SetSensorCollection(); }));
        m_connections.emplace_back(m_types->Actortypes().CollectionChanged.connect([this](const auto&) { SetActuatorCollection(); }));
        m_connections.emplace_back(m_types->ElementTypeChanged.connect([this](const ElementTypeChangedEventArgs& e) {
            const QString& p = e.PropertyChange;
            if (p != QLatin1String(PlanElementType::HiddenProperty) && p != QLatin1String(PlanElementType::AddedToProjectProperty)
                && p != QLatin1String(PlanElementType::GlobalProperty) && p != QLatin1String(Actortype::ActorCategoryProperty))
                return;
            if (std::dynamic_pointer_cast<Sensortype>(e.ElementType))
                SetSensorCollection();
            else
                SetActuatorCollection();
        }));
        m_connections.emplace_back(m_types->ActuatorCategoriesChanged.connect([this](const CategoryChangedEventArgs&) {
            SetActuatorCollection();
            refreshForm();
        }));
    }
    if (m_projectInfo)
        m_connections.emplace_back(m_projectInfo->PropertyChanged.connect([this](const QString&) { refreshVisibility(); }));
    m_connections.emplace_back(m_vm->Systems().CollectionChanged.connect([this](const auto&) {
        // A rebuild clears and refills the list: the rows are made once it has settled.
        if (m_systemsRebuildPending)
            return;
        m_systemsRebuildPending = true;
        QTimer::singleShot(0, this, [this] { rebuildSystems(); });
    }));

    std::weak_ptr<VisualModel> weakModel = m_model;
    m_preview = std::make_unique<DragPreviewHelper>([weakModel] {
        auto model = weakModel.lock();
        return model ? double(model->ScaleFactor()) : 1.0;
    });

    SetSensorCollection();
    SetActuatorCollection();
    rebuildSystems();
    buildAccelerators();
    // The form the view model started with is followed like every later one.
    if (const auto& temp = m_vm->NewTempSystem())
        m_formConnection = temp->PropertyChanged.connect([this](const QString&) { refreshForm(); });
    refreshForm();
    refreshAccordion();
    refreshVisibility();
}

Sidebar::~Sidebar()
{
    m_connections.clear();
    m_rowConnections.clear();
    m_formConnection.disconnect();
    if (m_restored)
        m_vm->SaveState();
    if (m_preview)
        m_preview->EndDrag();
}

void Sidebar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_restored)
        return;
    m_restored = true;
    m_vm->RestoreState();
}

void Sidebar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_model->SetSidebarWidth(width());
}

// --- sections ---

Sidebar::SectionParts& Sidebar::addSection(QVBoxLayout* accordion, TabState tab, const QString& title)
{
    SectionParts parts;
    parts.frame = new QFrame(this);
    parts.frame->setObjectName(QStringLiteral("SidebarSection%1").arg(int(tab)));
    auto* layout = new QVBoxLayout(parts.frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    parts.header = new QToolButton(parts.frame);
    parts.header->setText(title);
    parts.header->setCheckable(true);
    parts.header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    parts.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    parts.header->setStyleSheet(QStringLiteral("QToolButton { text-align: left; font-weight: bold; padding: 4px; }"));
    auto* headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(0, 0, 4, 0);
    headerRow->addWidget(parts.header, 1);
    layout->addLayout(headerRow);
    connect(parts.header, &QToolButton::clicked, this, [this, tab](bool checked) {
        if (!checked) {
            // Folding leaves the window's tab as it is: only this section closes, until the tab is told again.
            SectionParts& folded = m_sections[tab];
            folded.header->setArrowType(Qt::RightArrow);
            folded.content->setVisible(false);
            return;
        }
        m_vm->SetTab(tab, true);
        refreshAccordion();
    });
    accordion->addWidget(parts.frame);
    return m_sections[tab] = parts;
}

void Sidebar::buildSections(QVBoxLayout* accordion)
{
    struct Entry
    {
        TabState tab;
        const char* title;
    };
    const Entry entries[] = {
        {TabState::InsertActor, "Sidebar_Actuators"}, {TabState::InsertSensor, "Sidebar_Sensors"},
        {TabState::Systems, "Sidebar_Systems"},       {TabState::Layers, "Sidebar_Layers"},
        {TabState::Review, "Sidebar_Warnings"},       {TabState::Debug, "Sidebar_Debug"},
    };
    for (const Entry& e : entries) {
        SectionParts& parts = addSection(accordion, e.tab, qtTrId(e.title));
        QWidget* content = nullptr;
        switch (e.tab) {
        case TabState::InsertActor: content = buildTypeSection(false); break;
        case TabState::InsertSensor: content = buildTypeSection(true); break;
        case TabState::Systems: content = buildSystemsSection(); break;
        case TabState::Layers: content = buildLayersSection(); break;
        case TabState::Review: {
            if (!m_errorListVM) {
                auto* hint = new QLabel(qtTrId("Sidebar_NoWarnings"));
                hint->setWordWrap(true);
                content = hint;
                break;
            }
            m_errorList = new ErrorCheckingList(m_errorListVM);
            m_errorList->SetShowZenModeToggle(true);
            m_errorList->SetGrowsWithRows(true);
            // The sidebar scrolls the list: the row the keys move to comes into sight.
            connect(m_errorList->List()->selectionModel(), &QItemSelectionModel::currentChanged, this,
                    [this](const QModelIndex& current) {
                        QListView* list = m_errorList->List();
                        const QRect row = list->visualRect(current);
                        if (!current.isValid() || !row.isValid())
                            return;
                        const QPoint centre = list->viewport()->mapTo(m_accordionHost, row.center());
                        m_scroll->ensureVisible(centre.x(), centre.y(), 0, row.height() / 2 + 2);
                    });
            content = m_errorList;
            // The number of findings beside the section's title.
            m_warningNumber = new WarningNumber(parts.frame);
            m_warningNumber->SetErrorCheckingList(m_errorListVM);
            if (auto* row = qobject_cast<QHBoxLayout*>(parts.frame->layout()->itemAt(0)->layout()))
                row->addWidget(m_warningNumber, 0, Qt::AlignVCenter);
            break;
        }
        case TabState::Debug: content = buildDebugSection(); break;
        }
        content->setParent(parts.frame);
        parts.frame->layout()->addWidget(content);
        parts.content = content;
    }
    // Evaluated once: a setting switched on later shows nothing until the next project window.
    m_sections[TabState::Debug].frame->setVisible(m_vm->ShowDebugMenu());
}

QWidget* Sidebar::buildTypeSection(bool sensors)
{
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(4, 0, 4, 4);
    auto* tools = new QHBoxLayout;
    auto* chooser = new QComboBox(section);
    chooser->addItem(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Grid), qtTrId("Sidebar_GridView"));
    chooser->addItem(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::List), qtTrId("Sidebar_ListView"));
    chooser->setCurrentIndex(sensors ? m_vm->SensorSelectedView() : m_vm->ActuatorSelectedView());
    connect(chooser, &QComboBox::currentIndexChanged, this, [this, sensors](int index) {
        sensors ? m_vm->setSensorSelectedView(index) : m_vm->setActuatorSelectedView(index);
    });
    auto* gallery = glyphButton(VanrikFontIcon::Library, qtTrId("Sidebar_Gallery"), section);
    gallery->setObjectName(QStringLiteral("GalleryButton"));
    gallery->setEnabled(AuxWindowInstanceManager::CanOpen(WindowKind::Gallery));
    connect(gallery, &QToolButton::clicked, this, [this, sensors] {
        if (m_windows)
            fireAndForget(m_windows->OpenGalleryWindow(sensors ? 1 : 0, nullptr, nullptr));
    });
    m_galleryButtons.push_back(gallery);
    if (!sensors) {
        // The search takes a row of its own: beside the chooser it would have no room in a sidebar of least width.
        m_search = new FilterSearchbar(section);
        m_search->SetPlaceholderText(m_vm->SearchBarPlaceholder());
        m_connections.emplace_back(m_search->PropertyChanged.connect([this](const QString& name) {
            if (name == FilterSearchbar::FilterStringProperty)
                m_vm->setActuatorSearchTerm(m_search->FilterString());
        }));
        layout->addWidget(m_search);
    }
    tools->addStretch(1);
    tools->addWidget(chooser);
    tools->addWidget(gallery);
    layout->addLayout(tools);
    auto* grid = new QWidget(section);
    new QVBoxLayout(grid);
    grid->layout()->setContentsMargins(0, 0, 0, 0);
    auto* list = new QWidget(section);
    new QVBoxLayout(list);
    list->layout()->setContentsMargins(0, 0, 0, 0);
    list->layout()->setSpacing(0);
    layout->addWidget(grid);
    layout->addWidget(list);
    (sensors ? m_sensorGrid : m_actuatorGrid) = grid;
    (sensors ? m_sensorList : m_actuatorList) = list;
    (sensors ? m_sensorView : m_actuatorView) = chooser;
    return section;
}

QWidget* Sidebar::makeTypeItem(const std::shared_ptr<PlanElementType>& type, bool sensor, bool withName, QWidget* parent)
{
    auto* item = new QFrame(parent);
    item->setObjectName(withName ? QStringLiteral("TypeRow") : QStringLiteral("TypeCell"));
    auto* layout = new QHBoxLayout(item);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* icon = new QLabel(item);
    icon->setObjectName(QStringLiteral("TypeIcon"));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(icon);
    QLabel* label = nullptr;
    if (withName) {
        label = new QLabel(item);
        label->setObjectName(QStringLiteral("TypeName"));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(label, 1);
    } else {
        item->setFixedSize(kCellSize, kCellSize);
    }
    const int iconSize = withName ? 24 : kCellSize - 8;
    const auto show = [item, icon, label, type, sensor, iconSize] {
        const QString name = type->Name().value_or(QString());
        item->setToolTip(AsTyped::ToolTip(name));
        if (label)
            label->setText(name);
        icon->setPixmap(PlanElementControl::TypePictogram(type, sensor, iconSize));
    };
    show();
    // A rename or a new icon does not rebuild the lists, so the item follows its type itself.
    auto* follower = new ConnectionHolder(item);
    follower->connection = type->PropertyChanged.connect([show](const QString& property) {
        if (property.isEmpty() || property == QLatin1String(PlanElementType::NameProperty)
            || property == QLatin1String(PlanElementType::UniversalIconProperty)
            || property == QLatin1String(PlanElementType::AbbreviationProperty))
            show();
    });
    item->setCursor(Qt::OpenHandCursor);
    item->installEventFilter(this);
    m_itemTypes[item] = type;
    return item;
}

void Sidebar::fillTypes(QWidget* grid, QWidget* list,
                        const std::vector<std::pair<QString, std::vector<std::shared_ptr<PlanElementType>>>>& groups,
                        const std::vector<std::shared_ptr<PlanElementType>>& flat, bool sensors)
{
    for (QWidget* host : {grid, list})
        for (QObject* child : host->children())
            if (auto* w = qobject_cast<QWidget*>(child)) {
                std::erase_if(m_itemTypes, [w](const auto& entry) { return entry.first == w || w->isAncestorOf(entry.first); });
            }
    clearLayout(grid->layout());
    clearLayout(list->layout());
    for (const auto& [key, types] : groups) {
        auto* header = new QLabel(key, grid);
        header->setStyleSheet(QStringLiteral("color: palette(mid); font-size: 11px;"));
        grid->layout()->addWidget(header);
        auto* cells = new QWidget(grid);
        auto* flow = new FlowLayout(cells, 2);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const auto& t : types)
            flow->addWidget(makeTypeItem(t, sensors, false, cells));
        grid->layout()->addWidget(cells);
    }
    for (const auto& t : flat)
        list->layout()->addWidget(makeTypeItem(t, sensors, true, list));
}

void Sidebar::SetSensorCollection()
{
    const auto lists = m_vm->BuildSensorLists();
    std::vector<std::pair<QString, std::vector<std::shared_ptr<PlanElementType>>>> groups;
    for (const auto& g : lists.groups)
        groups.emplace_back(g.Key(), std::vector<std::shared_ptr<PlanElementType>>(g.Items().begin(), g.Items().end()));
    fillTypes(m_sensorGrid, m_sensorList, groups, {lists.flat.begin(), lists.flat.end()}, true);
    ++m_sensorRebuilds;
}

void Sidebar::SetActuatorCollection()
{
    const auto lists = m_vm->BuildActuatorLists();
    std::vector<std::pair<QString, std::vector<std::shared_ptr<PlanElementType>>>> groups;
    for (const auto& g : lists.groups)
        groups.emplace_back(g.Key(), std::vector<std::shared_ptr<PlanElementType>>(g.Items().begin(), g.Items().end()));
    fillTypes(m_actuatorGrid, m_actuatorList, groups, {lists.flat.begin(), lists.flat.end()}, false);
    ++m_actuatorRebuilds;
}

QWidget* Sidebar::TypeItem(const std::shared_ptr<PlanElementType>& type) const
{
    for (const auto& [widget, t] : m_itemTypes)
        if (t == type && widget->parentWidget() && !widget->isHidden()) {
            const bool sensor = std::dynamic_pointer_cast<Sensortype>(type) != nullptr;
            QWidget* shown = sensor ? (m_vm->SensorGridIsVisible() ? m_sensorGrid : m_sensorList)
                                    : (m_vm->ActuatorGridIsVisible() ? m_actuatorGrid : m_actuatorList);
            if (shown->isAncestorOf(widget))
                return widget;
        }
    return nullptr;
}

// --- systems ---

QWidget* Sidebar::buildSystemsSection()
{
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(4, 0, 4, 4);
    m_noSystems = new QLabel(qtTrId("Sidebar_NoSystems"), section);
    m_noSystems->setWordWrap(true);
    layout->addWidget(m_noSystems);
    m_systemsList = new QWidget(section);
    auto* rows = new QVBoxLayout(m_systemsList);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(1);
    layout->addWidget(m_systemsList);

    m_createSystem = new QToolButton(section);
    m_createSystem->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Add));
    m_createSystem->setText(qtTrId("Sidebar_CreateSystem"));
    m_createSystem->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(m_createSystem, &QToolButton::clicked, this, [this] { m_vm->setShowNewSystemForm(true); });
    layout->addWidget(m_createSystem);

    m_form = new QFrame(section);
    m_form->setObjectName(QStringLiteral("NewSystemForm"));
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 4, 0, 4);
    m_formName = new QLineEdit(m_form);
    m_formName->setPlaceholderText(qtTrId("Sidebar_NewSystemName"));
    m_formName->installEventFilter(this);
    connect(m_formName, &QLineEdit::textEdited, this, [this](const QString& text) { m_vm->NewTempSystem()->setName(text); });
    m_formInvalid = new QLabel(qtTrId("Sidebar_SystemNameInvalid"), m_form);
    m_formInvalid->setStyleSheet(QStringLiteral("color: #c42b1c;"));
    m_formInvalid->setWordWrap(true);
    m_formSubSystem = new QCheckBox(qtTrId("Sidebar_IsSubSystem"), m_form);
    connect(m_formSubSystem, &QCheckBox::toggled, this, [this](bool on) { m_vm->NewTempSystem()->setIsSubSystem(on); });
    m_formParent = narrowCombo(m_form);
    m_formParent->setObjectName(QStringLiteral("NewSystemParentChooser"));
    connect(m_formParent, &QComboBox::activated, this, [this](int index) {
        const auto& parents = m_vm->SuperSystems();
        m_vm->NewTempSystem()->setSuperSystem(index >= 0 && index < parents.Count() ? parents[index] : nullptr);
    });
    m_formCategory = narrowCombo(m_form);
    connect(m_formCategory, &QComboBox::activated, this,
            [this](int index) { m_vm->NewTempSystem()->setCategory(m_formCategory->itemText(index)); });
    auto* buttons = new QHBoxLayout;
    auto* create = new QPushButton(qtTrId("Sidebar_Create"), m_form);
    auto* close = new QPushButton(qtTrId("Sidebar_Close"), m_form);
    connect(create, &QPushButton::clicked, this, [this] {
        QPointer<Sidebar> self(this);
        fireAndForget([](QPointer<Sidebar> self) -> QCoro::Task<void> {
            auto vm = self->m_vm;
            auto add = vm->AddNewSystem();
            co_await std::move(add);
            if (self)
                self->m_systemsList->setFocus(Qt::OtherFocusReason);
        }(self));
    });
    connect(close, &QPushButton::clicked, this, [this] { m_vm->setShowNewSystemForm(false); });
    buttons->addWidget(create);
    buttons->addWidget(close);
    for (QWidget* w : {static_cast<QWidget*>(m_formName), static_cast<QWidget*>(m_formInvalid),
                       static_cast<QWidget*>(m_formSubSystem), static_cast<QWidget*>(m_formParent),
                       static_cast<QWidget*>(m_formCategory)})
        form->addWidget(w);
    form->addLayout(buttons);
    layout->addWidget(m_form);
    return section;
}

void Sidebar::refreshForm()
{
    const auto& temp = m_vm->NewTempSystem();
    m_form->setVisible(m_vm->ShowNewSystemForm());
    m_createSystem->setVisible(m_vm->ShowCreateNewSystemButton());
    m_formInvalid->setVisible(m_vm->NewSystemNameInvalid());
    if (!temp)
        return;
    if (m_formName->text() != temp->Name())
        m_formName->setText(temp->Name());
    {
        const QSignalBlocker block(m_formSubSystem);
        m_formSubSystem->setChecked(temp->IsSubSystem());
    }
    m_formParent->setVisible(temp->IsSubSystem());
    m_formCategory->setVisible(!temp->IsSubSystem());
    m_formParent->clear();
    int parentIndex = -1;
    for (int i = 0; i < m_vm->SuperSystems().Count(); ++i) {
        m_formParent->addItem(m_vm->SuperSystems()[i]->TheSystem()->Name());
        if (m_vm->SuperSystems()[i] == temp->SuperSystem())
            parentIndex = i;
    }
    m_formParent->setCurrentIndex(parentIndex);
    m_formCategory->clear();
    m_formCategory->addItems(m_vm->ActorCategoryNames());
    m_formCategory->setCurrentIndex(m_formCategory->findText(temp->Category()));
}

QWidget* Sidebar::makeSystemRow(const std::shared_ptr<VanrikSystemVM>& row)
{
    const auto system = row->TheSystem();
    auto* frame = new QFrame(m_systemsList);
    frame->setObjectName(QStringLiteral("SystemRow"));
    frame->setFocusPolicy(Qt::ClickFocus);
    auto* outer = new QVBoxLayout(frame);
    const QMargins inset = row->SubSystemMargin();
    outer->setContentsMargins(4 + inset.left(), 2, 4, 2);
    outer->setSpacing(2);

    auto* line = new QHBoxLayout;
    auto* subGlyph = new QLabel(frame);
    subGlyph->setObjectName(QStringLiteral("SubSystemGlyph"));
    subGlyph->setPixmap(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::SubSystem, 16).pixmap(16, 16));
    subGlyph->setToolTip(qtTrId("Sidebar_IsSubSystem"));
    auto* name = new QLabel(system->NameWithoutFirstSuperSystem(), frame);
    name->setObjectName(QStringLiteral("SystemName"));
    name->setWordWrap(true);
    auto* category = new QLabel(system->Category() ? system->Category()->Name().value_or(QString()) : QString(), frame);
    category->setObjectName(QStringLiteral("SystemCategory"));
    category->setStyleSheet(QStringLiteral("color: palette(mid);"));
    category->setWordWrap(true);
    auto* connected = new ConnectionNumber(frame);
    auto* count = new SystemsNumber(frame);
    auto* edit = glyphButton(VanrikFontIcon::Edit, qtTrId("Sidebar_EditSystem"), frame);
    edit->setObjectName(QStringLiteral("EditSystemButton"));
    auto* settings = glyphButton(VanrikFontIcon::Settings, qtTrId("Sidebar_SystemSettings"), frame);
    settings->setObjectName(QStringLiteral("SystemSettingsButton"));
    settings->setEnabled(AuxWindowInstanceManager::CanOpen(WindowKind::SystemProperties));
    auto* remove = glyphButton(VanrikFontIcon::Delete, qtTrId("Sidebar_DeleteSystemMenuItem"), frame);
    line->addWidget(subGlyph, 0, Qt::AlignTop);
    line->addWidget(name, 1);
    line->addWidget(connected);
    line->addWidget(count);
    line->addWidget(edit);
    line->addWidget(settings);
    line->addWidget(remove);
    outer->addLayout(line);
    // The category on a line of its own: beside the name it made the row wider than the sidebar.
    outer->addWidget(category);

    // What only the selected row offers: elements picked on the plan join the system, and its counts.
    auto* selectedPanel = new QWidget(frame);
    selectedPanel->setObjectName(QStringLiteral("SelectedSystemPanel"));
    auto* selectedLine = new QHBoxLayout(selectedPanel);
    selectedLine->setContentsMargins(0, 0, 0, 0);
    auto* connectToggle = new QToolButton(selectedPanel);
    connectToggle->setObjectName(QStringLiteral("ConnectToSystemToggle"));
    connectToggle->setCheckable(true);
    connectToggle->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Connect));
    connectToggle->setText(qtTrId("Sidebar_ConnectToSystem"));
    connectToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connectToggle->setToolTip(qtTrId("Sidebar_ConnectToSystemToolTip"));
    connectToggle->setAccessibleName(qtTrId("Sidebar_ConnectToSystem"));
    auto* info = new InfoFlyout(selectedPanel);
    info->setObjectName(QStringLiteral("SystemInfo"));
    info->Button()->setToolTip(qtTrId("Sidebar_SystemInfo"));
    info->Button()->setAccessibleName(qtTrId("Sidebar_SystemInfo"));
    auto* counts = new QWidget;
    auto* countsLayout = new QVBoxLayout(counts);
    countsLayout->setContentsMargins(0, 0, 0, 0);
    auto* actuators = new QLabel(counts);
    actuators->setObjectName(QStringLiteral("NumberOfActuators"));
    auto* sensors = new QLabel(counts);
    sensors->setObjectName(QStringLiteral("NumberOfSensors"));
    auto* patterns = new QLabel(counts);
    patterns->setObjectName(QStringLiteral("NumberOfTriggerPatterns"));
    for (QLabel* label : {actuators, sensors, patterns})
        countsLayout->addWidget(label);
    info->SetFlyoutContent(QVariant::fromValue<QWidget*>(counts));
    selectedLine->addWidget(connectToggle);
    selectedLine->addStretch(1);
    selectedLine->addWidget(info);
    outer->addWidget(selectedPanel);

    auto* editor = new QWidget(frame);
    auto* editLayout = new QVBoxLayout(editor);
    editLayout->setContentsMargins(0, 0, 0, 0);
    auto* nameBox = new QLineEdit(system->EditedName(), editor);
    nameBox->setObjectName(QStringLiteral("SystemNameBox"));
    auto* invalid = new QLabel(qtTrId("Sidebar_SystemNameInvalid"), editor);
    invalid->setStyleSheet(QStringLiteral("color: #c42b1c;"));
    invalid->setWordWrap(true);
    auto* subSystem = new QCheckBox(qtTrId("Sidebar_IsSubSystem"), editor);
    auto* parents = narrowCombo(editor);
    parents->setObjectName(QStringLiteral("SystemParentChooser"));
    auto* categories = narrowCombo(editor);
    categories->setObjectName(QStringLiteral("SystemCategoryChooser"));
    for (QWidget* w : {static_cast<QWidget*>(nameBox), static_cast<QWidget*>(invalid), static_cast<QWidget*>(subSystem),
                       static_cast<QWidget*>(parents), static_cast<QWidget*>(categories)})
        editLayout->addWidget(w);
    outer->addWidget(editor);

    auto* r = row.get();
    auto refresh = [=, this] {
        name->setText(r->TheSystem()->NameWithoutFirstSuperSystem());
        const auto& ownCategory = r->TheSystem()->Category();
        category->setText(ownCategory ? ownCategory->Name().value_or(QString()) : QString());
        const bool editing = r->InEditingMode();
        editor->setVisible(editing);
        name->setVisible(!editing);
        subGlyph->setVisible(!editing && r->IsSubSystemChecked());
        category->setVisible(!editing && !r->IsSubSystemChecked());
        selectedPanel->setVisible(!editing && r->IsSelected());
        connectToggle->setVisible(r->IsEditableSelected() && !(m_projectInfo && m_projectInfo->FileIsReadOnly()));
        {
            const QSignalBlocker block(connectToggle);
            connectToggle->setChecked(r->ConnectingElements());
        }
        connected->setVisible(r->ShowConnectedElementsNumber());
        connected->SetNumberOfConnections(r->ConnectedElementsWithSelection());
        connected->SetAllConnected(r->AllConnected());
        count->setVisible(r->ShowNumberOfElementsInSystem());
        count->SetNumberOfSystems(r->TheSystem()->Elements().Count());
        count->SetShowNumber(r->IsSelected());
        invalid->setVisible(!r->TheSystem()->EditedTagNameIsValid());
        {
            const QSignalBlocker block(subSystem);
            subSystem->setChecked(r->IsSubSystemChecked());
        }
        parents->setVisible(r->IsSubSystemChecked());
        categories->setVisible(!r->IsSubSystemChecked());
        frame->setStyleSheet(r->IsSelected() ? QStringLiteral("#SystemRow { background: palette(highlight); }") : QString());
        const bool writable = m_projectInfo && !m_projectInfo->InViewerMode() && !m_projectInfo->FileIsReadOnly();
        edit->setEnabled(writable);
        remove->setEnabled(writable);
    };
    auto fillCounts = [r, actuators, sensors, patterns] {
        actuators->setText(r->NumberOfActuators());
        sensors->setText(r->NumberOfSensors());
        patterns->setText(r->NumberOfTriggerPatterns());
    };
    auto fillChoices = [=] {
        const QSignalBlocker a(parents);
        const QSignalBlocker b(categories);
        parents->clear();
        const auto parentList = r->AllParentsSystemList();
        for (const auto& p : parentList) {
            parents->addItem(p->Name());
            if (p == r->EditingSelectedParentSystem())
                parents->setCurrentIndex(parents->count() - 1);
        }
        if (!r->EditingSelectedParentSystem())
            parents->setCurrentIndex(-1);
        categories->clear();
        for (const auto& c : r->AllActorCategories()) {
            categories->addItem(c->Name().value_or(QString()));
            if (c == r->Category())
                categories->setCurrentIndex(categories->count() - 1);
        }
    };
    fillChoices();
    refresh();
    m_rowConnections.emplace_back(row->PropertyChanged.connect([=](const QString& property) {
        if (property == QLatin1String(VanrikSystemVM::AllParentsSystemListProperty))
            fillChoices();
        refresh();
        // The counts cost a walk over the elements: taken only while they are on show.
        if (info->Flyout()->isVisible()
            && (property == QLatin1String(VanrikSystemVM::NumberOfActuatorsProperty)
                || property == QLatin1String(VanrikSystemVM::NumberOfSensorsProperty)
                || property == QLatin1String(VanrikSystemVM::NumberOfTriggerPatternsProperty)))
            fillCounts();
    }));
    // A rename or a new category elsewhere (the system's window, the gallery) does not rebuild the list.
    auto* categoryFollower = new ConnectionHolder(frame);
    const auto followCategory = [categoryFollower, system, refresh] {
        categoryFollower->connection.disconnect();
        if (const auto& c = system->Category())
            categoryFollower->connection = c->PropertyChanged.connect([refresh](const QString&) { refresh(); });
    };
    followCategory();
    m_rowConnections.emplace_back(system->PropertyChanged.connect([=](const QString& property) {
        if (property == QLatin1String(VanrikSystem::CategoryProperty))
            followCategory();
        refresh();
    }));
    m_rowConnections.emplace_back(row->EditingStateResetByBackend.connect([=] { fillChoices(); }));
    m_rowConnections.emplace_back(row->AllActorCategories().CollectionChanged.connect([=](const auto&) { fillChoices(); }));
    m_rowConnections.emplace_back(system->Elements().CollectionChanged.connect([=](const auto&) { refresh(); }));

    connect(connectToggle, &QToolButton::toggled, frame, [r, connectToggle](bool on) {
        r->setConnectingElements(on);
        // The plan may refuse the mode: the toggle shows what came of it.
        const QSignalBlocker block(connectToggle);
        connectToggle->setChecked(r->ConnectingElements());
    });
    // The flyout opens on the same click; it shows the counts taken now.
    connect(info->Button(), &QToolButton::clicked, frame, [this, r, info, fillCounts] {
        m_infoFlyout = info->Flyout();
        r->TriggerRecountOfInfo();
        fillCounts();
        info->Flyout()->adjustSize();
    });
    connect(nameBox, &QLineEdit::textEdited, frame, [r](const QString& text) { r->TheSystem()->setEditedName(text); });
    connect(subSystem, &QCheckBox::toggled, frame, [r](bool on) { r->setIsSubSystemChecked(on); });
    connect(parents, &QComboBox::activated, frame, [r, parents](int index) {
        const auto list = r->AllParentsSystemList();
        if (index >= 0 && index < int(list.size()) && list[std::size_t(index)]->Name() == parents->itemText(index))
            r->setEditingSelectedParentSystem(list[std::size_t(index)]);
    });
    connect(categories, &QComboBox::activated, frame, [r](int index) {
        if (index >= 0 && index < r->AllActorCategories().Count())
            r->setCategory(r->AllActorCategories()[index]);
    });
    auto endEdit = [this, r] {
        r->setInEditingMode(false);
        m_vm->GenerateGroupedSystems();
    };
    connect(nameBox, &QLineEdit::returnPressed, frame, endEdit);
    connect(edit, &QToolButton::clicked, frame, [this, r, endEdit, nameBox, fillChoices] {
        if (!m_projectInfo || m_projectInfo->InViewerMode() || m_projectInfo->FileIsReadOnly())
            return;
        if (r->InEditingMode()) {
            endEdit();
            return;
        }
        r->setInEditingMode(true);
        m_vm->setShowNewSystemForm(false);
        fillChoices();
        nameBox->setText(r->TheSystem()->EditedName());
    });
    connect(settings, &QToolButton::clicked, frame, [this, system] {
        if (m_windows)
            fireAndForget(m_windows->OpenSystemProperties(system, std::nullopt, nullptr));
    });
    connect(remove, &QToolButton::clicked, frame, [this, system] { fireAndForget(m_vm->DeleteSystem(system)); });
    frame->installEventFilter(this);
    m_rows[frame] = row;
    return frame;
}

QFrame* Sidebar::OpenInfoFlyout() const { return m_infoFlyout && m_infoFlyout->isVisible() ? m_infoFlyout.data() : nullptr; }

void Sidebar::rebuildSystems()
{
    m_systemsRebuildPending = false;
    m_rowConnections.clear();
    m_rows.clear();
    clearLayout(m_systemsList->layout());
    for (const auto& row : m_vm->Systems())
        m_systemsList->layout()->addWidget(makeSystemRow(row));
    // The form offers the parents by name; a rename elsewhere rebuilds no list.
    for (const auto& parent : m_vm->SuperSystems())
        m_rowConnections.emplace_back(parent->TheSystem()->PropertyChanged.connect([this](const QString& property) {
            if (property == QLatin1String(ElementTag::NameProperty))
                refreshForm();
        }));
    m_noSystems->setVisible(!m_vm->HasSystems());
    refreshForm();
}

QWidget* Sidebar::SystemRow(const std::shared_ptr<VanrikSystem>& system) const
{
    for (const auto& [widget, row] : m_rows)
        if (row->TheSystem() == system)
            return widget;
    return nullptr;
}

// --- layers, debug, bottom bar ---

QWidget* Sidebar::buildLayersSection()
{
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(8, 0, 4, 4);
    auto settings = m_canvasSettings;
    if (!settings)
        return section;
    struct Switch
    {
        const char* title;
        const char* property;
        bool (IDrawingCanvasSettings::*get)() const;
        void (IDrawingCanvasSettings::*set)(bool);
    };
    const Switch switches[] = {
        {"Sidebar_ShowSensors", IDrawingCanvasSettings::ShowSensorsOnPlanProperty, &IDrawingCanvasSettings::ShowSensorsOnPlan, &IDrawingCanvasSettings::SetShowSensorsOnPlan},
        {"Sidebar_ShowActuators", IDrawingCanvasSettings::ShowActuatorsOnPlanProperty, &IDrawingCanvasSettings::ShowActuatorsOnPlan, &IDrawingCanvasSettings::SetShowActuatorsOnPlan},
        {"Sidebar_ShowZones", IDrawingCanvasSettings::ShowZonesOnPlanProperty, &IDrawingCanvasSettings::ShowZonesOnPlan, &IDrawingCanvasSettings::SetShowZonesOnPlan},
        {"Sidebar_ShowFlags", IDrawingCanvasSettings::ShowFlagsOnPlanProperty, &IDrawingCanvasSettings::ShowFlagsOnPlan, &IDrawingCanvasSettings::SetShowFlagsOnPlan},
        {"Sidebar_ShowResolvedFlags", IDrawingCanvasSettings::ShowResolvedFlagsOnPlanProperty, &IDrawingCanvasSettings::ShowResolvedFlagsOnPlan, &IDrawingCanvasSettings::SetShowResolvedFlagsOnPlan},
        {"Sidebar_OptimizePlans", IDrawingCanvasSettings::OptimizePlansProperty, &IDrawingCanvasSettings::OptimizePlans, &IDrawingCanvasSettings::SetOptimizePlans},
        {"Sidebar_ShowZoneLegend", IDrawingCanvasSettings::ShowZoneLegendProperty, &IDrawingCanvasSettings::ShowZoneLegend, &IDrawingCanvasSettings::SetShowZoneLegend},
        {"Sidebar_DisplayLabel", IDrawingCanvasSettings::DisplayLabelProperty, &IDrawingCanvasSettings::DisplayLabel, &IDrawingCanvasSettings::SetDisplayLabel},
        {"Sidebar_DisplayZoneLabel", IDrawingCanvasSettings::DisplayZoneLabelProperty, &IDrawingCanvasSettings::DisplayZoneLabel, &IDrawingCanvasSettings::SetDisplayZoneLabel},
        {"Sidebar_ShowCommentsCount", IDrawingCanvasSettings::ShowCommentsCountProperty, &IDrawingCanvasSettings::ShowCommentsCount, &IDrawingCanvasSettings::SetShowCommentsCount},
    };
    QCheckBox* flags = nullptr;
    QCheckBox* resolved = nullptr;
    for (const Switch& sw : switches) {
        auto* box = new QCheckBox(qtTrId(sw.title), section);
        box->setChecked(((*settings).*sw.get)());
        const auto set = sw.set;
        const auto get = sw.get;
        connect(box, &QCheckBox::toggled, this, [settings, set](bool on) { ((*settings).*set)(on); });
        const QString property = QString::fromLatin1(sw.property);
        m_connections.emplace_back(settings->PropertyChanged.connect([box, settings, get, property](const QString& name) {
            if (name == property) {
                const QSignalBlocker block(box);
                box->setChecked(((*settings).*get)());
            }
        }));
        layout->addWidget(box);
        if (sw.set == &IDrawingCanvasSettings::SetShowFlagsOnPlan)
            flags = box;
        if (sw.set == &IDrawingCanvasSettings::SetShowResolvedFlagsOnPlan)
            resolved = box;
    }
    if (flags && resolved) {
        resolved->setVisible(flags->isChecked());
        connect(flags, &QCheckBox::toggled, resolved, &QWidget::setVisible);
    }
    return section;
}

QWidget* Sidebar::buildDebugSection()
{
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(8, 0, 4, 4);
    auto* tracker = new QCheckBox(qtTrId("Sidebar_DebugFocusTracker"), section);
    tracker->setChecked(m_model->DebugFocusTrackerVisible());
    connect(tracker, &QCheckBox::toggled, this, [this](bool on) { m_model->SetDebugFocusTrackerVisible(on); });
    m_viewerToggle = new QCheckBox(qtTrId("Sidebar_DebugViewerMode"), section);
    m_viewerToggle->setChecked(m_projectInfo && m_projectInfo->InViewerMode());
    connect(m_viewerToggle, &QCheckBox::toggled, this, [this](bool on) {
        auto info = std::dynamic_pointer_cast<ProjectInfo>(m_projectInfo);
        // A read-only file stays in viewer mode whatever the toggle says.
        if (!info || (info->FileIsReadOnly() && !on)) {
            const QSignalBlocker block(m_viewerToggle);
            m_viewerToggle->setChecked(m_projectInfo && m_projectInfo->InViewerMode());
            return;
        }
        info->SetInViewerMode(on);
    });
    layout->addWidget(tracker);
    layout->addWidget(m_viewerToggle);
    // The editor state as it stands, by its properties' names (a developer's view: not translated).
    auto* readouts = new QFormLayout;
    readouts->setContentsMargins(0, 0, 0, 0);
    for (const char* property : {VisualModel::ShowBackstageProperty, VisualModel::LastDisplayChangedReasonProperty,
                                 VisualModel::PaperCanvasSizeProperty, VisualModel::DisplayOffsetProperty,
                                 VisualModel::ScaleFactorProperty, VisualModel::RepaintCounterProperty,
                                 VisualModel::LoadTimeProperty}) {
        auto* value = new QLabel(section);
        value->setObjectName(QString::fromLatin1(property));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        readouts->addRow(QString::fromLatin1(property), value);
        m_readouts[QString::fromLatin1(property)] = value;
    }
    layout->addLayout(readouts);
    for (const auto& [property, label] : m_readouts)
        refreshReadouts(property);
    // The section shows only when the setting was on at the start: otherwise the plan's every move costs nothing here.
    if (m_vm->ShowDebugMenu())
        m_connections.emplace_back(m_model->PropertyChanged.connect([this](const QString& name) { refreshReadouts(name); }));
    auto* buttons = new QWidget(section);
    auto* flow = new FlowLayout(buttons, 4);
    auto add = [buttons, flow](const QString& text, std::function<void()> action) {
        auto* b = new QPushButton(text, buttons);
        QObject::connect(b, &QPushButton::clicked, b, std::move(action));
        flow->addWidget(b);
        return b;
    };
    add(qtTrId("Sidebar_DebugDebugger"), [this] {
        // No debugger is launched from inside the program here; the request is only recorded.
        if (m_logger)
            m_logger->LogInformation(QStringLiteral("A debugger was requested from the sidebar."));
    });
    QPushButton* documentation = add(qtTrId("Sidebar_DebugDocumentation"), [this] { fireAndForget(m_vm->OpenDocumentation()); });
    documentation->setObjectName(QStringLiteral("DocumentationButton"));
    documentation->setEnabled(AuxWindowInstanceManager::CanOpen(WindowKind::Documentation));
    add(qtTrId("Sidebar_DebugErrorReporting"), [] {
        fireAndForget([]() -> QCoro::Task<void> {
            throw InvalidOperationError(QStringLiteral("Testing the error reporting system."));
            co_return;
        }());
    });
    add(QStringLiteral("2.23"), [this] { m_model->SetScaleFactor(2.23f); });
    add(QStringLiteral("-0.05"), [this] { m_model->SetScaleFactor(m_model->ScaleFactor() - 0.05f); });
    layout->addWidget(buttons);
    return section;
}

QLabel* Sidebar::DebugReadout(const QString& property) const
{
    const auto it = m_readouts.find(property);
    return it == m_readouts.end() ? nullptr : it->second;
}

void Sidebar::refreshReadouts(const QString& property)
{
    const auto it = m_readouts.find(property);
    if (it == m_readouts.end())
        return;
    QString text;
    if (property == QLatin1String(VisualModel::ShowBackstageProperty))
        text = SidebarReadouts::TruthValue(m_model->ShowBackstage());
    else if (property == QLatin1String(VisualModel::LastDisplayChangedReasonProperty))
        text = SidebarReadouts::ReasonName(m_model->LastDisplayChangedReason());
    else if (property == QLatin1String(VisualModel::PaperCanvasSizeProperty))
        text = SidebarReadouts::PresentVector2(m_model->PaperCanvasSize());
    else if (property == QLatin1String(VisualModel::DisplayOffsetProperty))
        text = SidebarReadouts::PresentVector2(m_model->DisplayOffset());
    else if (property == QLatin1String(VisualModel::ScaleFactorProperty))
        text = SidebarReadouts::ShortestNumber(m_model->ScaleFactor());
    else if (property == QLatin1String(VisualModel::RepaintCounterProperty))
        text = QString::number(m_model->RepaintCounter());
    else if (property == QLatin1String(VisualModel::LoadTimeProperty))
        text = DotNetFormat::formatTimeSpan(m_model->LoadTime().value_or(TickDuration::zero()).count());
    it->second->setText(text);
}

QWidget* Sidebar::buildBottomBar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("SidebarBottomBar"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* zone = glyphButton(VanrikFontIcon::AddZone, qtTrId("Sidebar_AddZone"), bar);
    connect(zone, &QToolButton::clicked, this, [this] { m_vm->AddZoneCommand()->Execute(); });
    auto* focus = glyphButton(VanrikFontIcon::CenterElement, qtTrId("Sidebar_FocusSelection"), bar);
    connect(focus, &QToolButton::clicked, this, [this] { m_model->FocusOnSelection()->Execute(); });
    // The pointer's press and release on it are the drag's and the tap's (the event filter); a key press is the
    // tap of a planner at the keyboard.
    auto* flag = new QToolButton(bar);
    flag->setObjectName(QStringLiteral("PlaceFlagButton"));
    flag->setIcon(QIcon(flagPixmap()));
    flag->setIconSize(QSize(24, 32));
    flag->setToolTip(qtTrId("Sidebar_PlaceFlag"));
    flag->setAccessibleName(qtTrId("Sidebar_PlaceFlag"));
    flag->setAutoRaise(true);
    flag->setFixedSize(32, 32);
    flag->setCursor(Qt::OpenHandCursor);
    flag->installEventFilter(this);
    connect(flag, &QToolButton::clicked, this,
            [this] { fireAndForget(m_vm->AddElementCentered(DragFromSidebarArgs::kPlanFlag, nullptr)); });
    m_flagButton = flag;
    auto* floor = glyphButton(VanrikFontIcon::Floor, qtTrId("Sidebar_FloorEditing"), bar);
    connect(floor, &QToolButton::clicked, this, [this] { openFloorEditing(); });
    m_floorButton = floor;
    floor->setObjectName(QStringLiteral("FloorEditingButton"));
    floor->setEnabled(AuxWindowInstanceManager::CanOpen(WindowKind::FloorEditing));
    auto* share = glyphButton(VanrikFontIcon::Share, qtTrId("Sidebar_Export"), bar);
    share->setObjectName(QStringLiteral("ExportButton"));
    share->setEnabled(AuxWindowInstanceManager::CanOpen(WindowKind::Export));
    connect(share, &QToolButton::clicked, this, [this] { m_vm->OpenExportWindow()->Execute(); });
    // Column B holds what only a wide sidebar (or a Quillet project) has room for.
    m_columnB = new QWidget(bar);
    auto* columnB = new QHBoxLayout(m_columnB);
    columnB->setContentsMargins(0, 0, 0, 0);
    columnB->addWidget(floor);
    layout->addWidget(zone);
    layout->addWidget(focus);
    layout->addWidget(flag);
    layout->addWidget(m_columnB);
    layout->addStretch(1);
    layout->addWidget(share);
    return bar;
}

void Sidebar::openFloorEditing()
{
    if (!m_windows || (m_projectInfo && m_projectInfo->InViewerMode()))
        return;
    fireAndForget(m_windows->OpenFloorEditing(QStringLiteral("floor")));
}

// --- accelerators ---

// Neither key is taken elsewhere on the project page or in its menu (the plan keeps Ctrl with plus, minus and the
// page keys, the arrows and the clipboard keys; the window keeps Ctrl+F for the find bar and Ctrl+Shift+A for a
// new actuator), nor by the text boxes the keys are pressed in.
QKeySequence Sidebar::NewSystemKeys()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
}

QKeySequence Sidebar::ActuatorSearchKeys()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F);
}

void Sidebar::buildAccelerators()
{
    m_newSystemKeys = new QShortcut(NewSystemKeys(), this, nullptr, nullptr, Qt::WindowShortcut);
    m_newSystemKeys->setObjectName(QStringLiteral("NewSystemAccelerator"));
    connect(m_newSystemKeys, &QShortcut::activated, this, [this] { openNewSystemFormByKey(); });
    m_searchKeys = new QShortcut(ActuatorSearchKeys(), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    m_searchKeys->setObjectName(QStringLiteral("ActuatorSearchAccelerator"));
    connect(m_searchKeys, &QShortcut::activated, this, [this] { focusActuatorSearchByKey(); });

    const auto withKeys = [](const char* id, const QKeySequence& keys) {
        QString tip = qtTrId(id);
        return tip.replace(QStringLiteral("{0}"), keys.toString(QKeySequence::NativeText));
    };
    m_createSystem->setToolTip(withKeys("Sidebar_CreateSystemToolTip", NewSystemKeys()));
    m_search->setToolTip(withKeys("Sidebar_ActuatorSearchToolTip", ActuatorSearchKeys()));
}

void Sidebar::openNewSystemFormByKey()
{
    // The key does what the section's button does, where the button could be pressed.
    if (m_sections[TabState::Systems].frame->isHidden())
        return;
    if (!m_vm->ShowNewSystemForm() && !m_vm->ShowCreateNewSystemButton())
        return;
    if (!m_vm->SystemsExpanded())
        m_vm->SetTab(TabState::Systems, true);
    refreshAccordion();
    m_vm->setShowNewSystemForm(true);
    refreshForm();
    m_scroll->ensureWidgetVisible(m_formName);
    m_formName->setFocus(Qt::ShortcutFocusReason);
}

void Sidebar::focusActuatorSearchByKey()
{
    if (m_sections[TabState::InsertActor].frame->isHidden())
        return;
    if (!m_vm->ActuatorExpanded())
        m_vm->SetTab(TabState::InsertActor, true);
    refreshAccordion();
    m_scroll->ensureWidgetVisible(m_search);
    m_search->TextBox()->setFocus(Qt::ShortcutFocusReason);
    m_search->TextBox()->selectAll();
}

// --- state ---

void Sidebar::refreshAccordion()
{
    const std::pair<TabState, bool> states[] = {
        {TabState::InsertActor, m_vm->ActuatorExpanded()}, {TabState::InsertSensor, m_vm->SensorExpanded()},
        {TabState::Systems, m_vm->SystemsExpanded()},      {TabState::Layers, m_vm->LayersExpanded()},
        {TabState::Review, m_vm->WarningExpanded()},       {TabState::Debug, m_vm->DebugExpanded()},
    };
    for (const auto& [tab, expanded] : states) {
        SectionParts& parts = m_sections[tab];
        const QSignalBlocker block(parts.header);
        parts.header->setChecked(expanded);
        parts.header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
        parts.content->setVisible(expanded);
    }
}

void Sidebar::refreshVisibility()
{
    const bool viewer = m_projectInfo && m_projectInfo->InViewerMode();
    const bool quillet = m_projectInfo && m_projectInfo->InQuilletMode();
    m_sections[TabState::InsertActor].frame->setVisible(!viewer);
    m_sections[TabState::InsertSensor].frame->setVisible(!viewer);
    m_sections[TabState::Systems].frame->setVisible(!quillet);
    for (QWidget* b : m_galleryButtons)
        b->setVisible(!quillet);
    const bool wide = quillet || m_model->SidebarUserWidth() > kWideSidebar;
    m_floorButton->setVisible(wide);
    m_columnB->setVisible(wide);
    m_sensorGrid->setVisible(m_vm->SensorGridIsVisible());
    m_sensorList->setVisible(m_vm->SensorListIsVisible());
    m_actuatorGrid->setVisible(m_vm->ActuatorGridIsVisible());
    m_actuatorList->setVisible(m_vm->ActuatorListIsVisible());
    if (m_viewerToggle) {
        const QSignalBlocker block(m_viewerToggle);
        m_viewerToggle->setChecked(viewer);
    }
    refreshForm();
}

void Sidebar::onViewModelChanged(const QString& name)
{
    if (name == QLatin1String(SidebarVM::ActuatorSearchTermProperty)) {
        if (m_search->FilterString() != m_vm->ActuatorSearchTerm().value_or(QString()))
            m_search->SetFilterString(m_vm->ActuatorSearchTerm().value_or(QString()));
        SetActuatorCollection();
    } else if (name == QLatin1String(SidebarVM::SearchBarPlaceholderProperty)) {
        m_search->SetPlaceholderText(m_vm->SearchBarPlaceholder());
    } else if (name.endsWith(QLatin1String("Expanded"))) {
        refreshAccordion();
    } else if (name == QLatin1String(SidebarVM::SensorSelectedViewProperty)
               || name == QLatin1String(SidebarVM::ActuatorSelectedViewProperty)) {
        const QSignalBlocker a(m_sensorView);
        const QSignalBlocker b(m_actuatorView);
        m_sensorView->setCurrentIndex(m_vm->SensorSelectedView());
        m_actuatorView->setCurrentIndex(m_vm->ActuatorSelectedView());
        refreshVisibility();
    } else if (name == QLatin1String(SidebarVM::ShowNewSystemFormProperty)
               || name == QLatin1String(SidebarVM::ShowCreateNewSystemButtonProperty)
               || name == QLatin1String(SidebarVM::NewSystemNameInvalidProperty)
               || name == QLatin1String(SidebarVM::ActorCategoryNamesProperty)) {
        refreshForm();
    } else if (name == QLatin1String(SidebarVM::NewTempSystemProperty)) {
        m_formConnection.disconnect();
        if (const auto& temp = m_vm->NewTempSystem())
            m_formConnection = temp->PropertyChanged.connect([this](const QString&) { refreshForm(); });
        refreshForm();
    } else if (name == QLatin1String(SidebarVM::SelectedSystemVMProperty)) {
        for (const auto& [widget, row] : m_rows)
            widget->update();
    }
}

void Sidebar::flash(UISection section)
{
    const TabState tab = section == UISection::Actuators ? TabState::InsertActor
                         : section == UISection::Sensors ? TabState::InsertSensor
                                                         : TabState::Systems;
    if (section != UISection::Actuators && section != UISection::Sensors && section != UISection::Systems)
        return;
    SectionParts& parts = m_sections[tab];
    if (!parts.header->isChecked()) {
        m_vm->NotifyTabStateChanged();
        return;
    }
    parts.frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: palette(highlight); }").arg(parts.frame->objectName()));
    QPointer<QWidget> frame = parts.frame;
    QTimer::singleShot(400, this, [frame] {
        if (frame)
            frame->setStyleSheet(QString());
    });
}

// --- drag out of the sidebar ---

QWidget* Sidebar::DragPreview() const { return m_preview ? m_preview->Preview() : nullptr; }

void Sidebar::startDrag(QWidget* source, std::int32_t kind, std::optional<Guid> typeId, const QPoint& globalPos)
{
    TooltipPointerCaptureHelper::TempDisableTooltipOn(source);
    m_dragKind = kind;
    m_dragTypeId = typeId;
    m_dragSource = source;
    m_dragging = true;
    m_dragStart = globalPos;
    m_dragMoved = false;
    source->grabMouse();
    m_savedCursor = testAttribute(Qt::WA_SetCursor) ? std::optional<QCursor>(cursor()) : std::nullopt;
    setCursor(Qt::CrossCursor);
    QPixmap picture = kind == DragFromSidebarArgs::kPlanFlag ? flagPixmap() : QPixmap();
    if (kind == DragFromSidebarArgs::kElementType) {
        const auto it = m_itemTypes.find(source);
        if (it != m_itemTypes.end())
            picture = PlanElementControl::TypePictogram(it->second, std::dynamic_pointer_cast<Sensortype>(it->second) != nullptr, 64);
    }
    const QSizeF size = SideBarItemDragDimensions::GetSize(kind);
    const QPointF offset = SideBarItemDragDimensions::GetOffset(kind);
    m_preview->StartDrag(this, picture, window()->mapFromGlobal(globalPos), int(size.width()), int(size.height()),
                         offset.x(), offset.y());
}

void Sidebar::moveDrag(const QPoint& globalPos)
{
    if (!m_dragging)
        return;
    if ((globalPos - m_dragStart).manhattanLength() >= QApplication::startDragDistance())
        m_dragMoved = true;
    m_preview->UpdatePositionInternal(window()->mapFromGlobal(globalPos));
}

void Sidebar::endDrag(QWidget* source, const QPoint& globalPos)
{
    if (source)
        source->releaseMouse();
    if (m_savedCursor)
        setCursor(*m_savedCursor);
    else
        unsetCursor();
    m_savedCursor.reset();
    TooltipPointerCaptureHelper::RestoreTooltips();
    m_preview->EndDrag();
    m_dragging = false;
    const std::int32_t kind = m_dragKind;
    const std::optional<Guid> typeId = m_dragTypeId;
    m_dragKind = 0;
    m_dragTypeId.reset();
    QWidget* under = DropTargetAt ? DropTargetAt(globalPos) : QApplication::widgetAt(globalPos);
    QWidget* target = VanrikDragger::GetFirstDroppableParent(under);
    if (!target)
        return;
    const auto command = VanrikDragger::GetVanrikDropCommand(target);
    if (!command || (!typeId && kind != DragFromSidebarArgs::kPlanFlag))
        return;
    const QPoint local = target->mapFromGlobal(globalPos);
    DragFromSidebarArgs args{kind, typeId, QVector2D(float(local.x()), float(local.y()))};
    command(QVariant::fromValue(args), local);
}

bool Sidebar::typeContextMenu(QWidget* item, const QPoint& globalPos)
{
    // Quillet projects offer no type menu; the request counts as handled all the same.
    const bool writable = m_projectInfo && !m_projectInfo->InViewerMode() && !m_projectInfo->FileIsReadOnly();
    if ((m_projectInfo && m_projectInfo->InQuilletMode()) || !writable)
        return true;
    const auto it = m_itemTypes.find(item);
    if (it == m_itemTypes.end())
        return true;
    const auto type = it->second;
    delete m_typeMenu.data();
    m_typeMenu = new QMenu(this);
    m_typeMenu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Edit), qtTrId("Sidebar_EditType"), this, [this, type] {
        if (m_windows)
            fireAndForget(m_windows->OpenCreateElementTypePage(type));
    })->setEnabled(AuxWindowInstanceManager::CanOpen(WindowKind::CreateElementType));
    m_typeMenu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Copy), qtTrId("Sidebar_DuplicateType"), this, [this, type] {
        if (m_types)
            fireAndForget(m_types->Duplicate(type));
    });
    m_typeMenu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Hide), qtTrId("Sidebar_HideType"), this,
                          [type] { type->setAddedToProject(false); });
    m_typeMenu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Delete), qtTrId("Sidebar_DeleteType"), this,
                          [type] { type->setHidden(true); });
    m_typeMenu->popup(globalPos);
    return true;
}

bool Sidebar::systemContextMenu(const std::shared_ptr<VanrikSystemVM>& row, const QPoint& globalPos)
{
    const bool viewer = m_projectInfo && m_projectInfo->InViewerMode();
    if (viewer)
        return false;
    const bool writable = !(m_projectInfo && m_projectInfo->FileIsReadOnly());
    delete m_systemMenu.data();
    m_systemMenu = new QMenu(this);
    const auto system = row->TheSystem();
    const bool part = row->SelectionIsPartOfSystem();
    auto* assign = m_systemMenu->addAction(VanrikFontIcon::CreateBitmapIcon(part ? QStringLiteral("RemoveSystems") : QStringLiteral("AddSystems")),
                                           qtTrId(part ? "Sidebar_RemoveFromSystem" : "Sidebar_AssignToSystem"));
    assign->setEnabled(row->AssignSystemToSelection()->IsEnabled());
    connect(assign, &QAction::triggered, this, [row] { row->AssignSystemToSelection()->Execute(); });
    const bool remove = row->WouldRemoveConnections();
    auto* connectAll = m_systemMenu->addAction(VanrikFontIcon::CreateBitmapIcon(remove ? QStringLiteral("Disconnect") : QStringLiteral("Connect")),
                                               qtTrId(remove ? "Sidebar_RemoveAllConnections" : "Sidebar_ConnectAllElements"));
    connectAll->setEnabled(row->ConnectToSystemAll()->IsEnabled());
    connect(connectAll, &QAction::triggered, this, [row] { row->ConnectToSystemAll()->Execute(); });
    auto* merge = m_systemMenu->addAction(VanrikFontIcon::CreateBitmapIcon(QStringLiteral("MergeSystems")), qtTrId("Sidebar_MergeSystems"));
    const auto selected = m_vm->SelectedSystemVM();
    merge->setEnabled(writable && selected && selected != row);
    connect(merge, &QAction::triggered, this, [this, system] { fireAndForget(m_vm->MergeSystems(system)); });
    auto* duplicate = m_systemMenu->addAction(VanrikFontIcon::CreateBitmapIcon(QStringLiteral("DuplicateSystems")), qtTrId("Sidebar_DuplicateSystem"));
    duplicate->setEnabled(writable);
    connect(duplicate, &QAction::triggered, this, [this, system] { fireAndForget(m_vm->DuplicateSystem(system)); });
    auto* del = m_systemMenu->addAction(VanrikFontIcon::CreateBitmapIcon(QStringLiteral("DeleteSystems")), qtTrId("Sidebar_DeleteSystemMenuItem"));
    del->setEnabled(writable);
    connect(del, &QAction::triggered, this, [this, system] { fireAndForget(m_vm->DeleteSystem(system)); });
    m_systemMenu->popup(globalPos);
    return true;
}

bool Sidebar::eventFilter(QObject* watched, QEvent* event)
{
    if (m_accordionHost && watched == m_accordionHost->parent() && event->type() == QEvent::Resize)
        m_accordionHost->setMaximumWidth(static_cast<QResizeEvent*>(event)->size().width());
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return QWidget::eventFilter(watched, event);
    const bool isType = m_itemTypes.count(widget) > 0;
    const bool isFlag = widget == m_flagButton;
    if (watched == m_formName && event->type() == QEvent::KeyPress
        && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter)) {
        QPointer<Sidebar> self(this);
        fireAndForget([](QPointer<Sidebar> self) -> QCoro::Task<void> {
            auto vm = self->m_vm;
            auto add = vm->AddNewSystem();
            co_await std::move(add);
            if (self)
                self->m_systemsList->setFocus(Qt::OtherFocusReason);
        }(self));
        return true;
    }
    if (const auto row = m_rows.find(widget); row != m_rows.end()) {
        if (event->type() == QEvent::ContextMenu) {
            auto* e = static_cast<QContextMenuEvent*>(event);
            const bool handled = systemContextMenu(row->second, e->globalPos());
            e->setAccepted(handled);
            return handled;
        }
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_vm->setSelectedSystemVM(row->second);
        return QWidget::eventFilter(watched, event);
    }
    if (!isType && !isFlag)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || m_dragging)
            return false;
        if (isFlag)
            startDrag(widget, DragFromSidebarArgs::kPlanFlag, std::nullopt, e->globalPosition().toPoint());
        else
            startDrag(widget, DragFromSidebarArgs::kElementType, m_itemTypes[widget]->Identifier(), e->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove:
        if (!m_dragging)
            return false;
        moveDrag(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!m_dragging || e->button() != Qt::LeftButton)
            return false;
        const bool tapped = !m_dragMoved && (e->globalPosition().toPoint() - m_dragStart).manhattanLength()
                                               < QApplication::startDragDistance();
        endDrag(widget, e->globalPosition().toPoint());
        // A tap on the flag places one in the middle of the plan in sight; a drag dropped it where it ended.
        if (isFlag && tapped)
            fireAndForget(m_vm->AddElementCentered(DragFromSidebarArgs::kPlanFlag, nullptr));
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        // The flag's first tap has placed its flag; the second of a double tap places none more.
        if (!isFlag)
            fireAndForget(m_vm->AddElementCentered(DragFromSidebarArgs::kElementType, m_itemTypes[widget]));
        return true;
    }
    case QEvent::ContextMenu:
        if (isType) {
            auto* e = static_cast<QContextMenuEvent*>(event);
            e->setAccepted(typeContextMenu(widget, e->globalPos()));
            return true;
        }
        return false;
    case QEvent::Enter:
        if (isFlag)
            widget->setStyleSheet(QStringLiteral("background: rgba(128, 128, 128, 20);"));
        return false;
    case QEvent::Leave:
        if (isFlag)
            widget->setStyleSheet(QString());
        return false;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

QWidget* Sidebar::Section(TabState tab) const
{
    const auto it = m_sections.find(tab);
    return it == m_sections.end() ? nullptr : it->second.frame;
}

QWidget* Sidebar::SectionContent(TabState tab) const
{
    const auto it = m_sections.find(tab);
    return it == m_sections.end() ? nullptr : it->second.content;
}

} // namespace vanrik
