#include "app/project/Visual.h"

#include "app/App.h"
#include "app/AppServices.h"
#include "app/controls/InfoBar.h"
#include "app/controls/InfoBarExtensions.h"
#include "app/project/MoveableFlyIn.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/services/CategoryLogger.h"
#include "app/services/ProjectOpenService.h"
#include "app/project/BackstageContainer.h"
#include "app/canvas/DrawingCanvas.h"
#include "app/canvas/DrawingCanvasView.h"
#include "app/project/Drawer.h"
#include "app/floors/FloorSelector.h"
#include "app/project/Sidebar.h"
#include "app/navigation/Frame.h"
#include "app/properties/ConnectView.h"
#include "app/properties/ElementPropertiesFlyin.h"
#include "app/project/MainMenu.h"
#include "app/properties/ZonePropertiesFlyin.h"
#include "app/search/FindControl.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/project/NavigationArea.h"
#include "app/navigation/OverlayHost.h"
#include "app/canvas/PlanFlagControl.h"
#include "app/canvas/PlanFlagRenderer.h"
#include "app/start/ProjectView.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "app/windows/MainWindow.h"
#include "data/model/Actor.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanFlag.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IElementRepository.h"
#include "data/service/IInfoBarDismissalService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/MessageBoxResult.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IPasteBoardService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/service/PageParameterHelpers.h"
#include "data/service/VisualPageParameter.h"
#include "data/settings/IAppSettings.h"
#include "data/viewmodel/properties/ConnectListVM.h"
#include "data/viewmodel/project/VisualModel.h"
#include "uicomponents/DudazaMessageBoxService.h"
#include "utility/Errors.h"
#include "utility/EventLoopTurn.h"
#include "utility/FireAndForget.h"
#include "utility/IContext.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vanrik {

namespace {

// Keeps the planner's clicks, keys and wheel from a window while its page is built in turns.
class HeldInput final : public QObject
{
public:
    explicit HeldInput(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~HeldInput() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            break;
        default:
            return false;
        }
        // A shortcut's event goes to the shortcut, which lies in a widget of the window.
        QObject* target = watched->isWidgetType() || !watched->parent() ? watched : watched->parent();
        return m_window && target->isWidgetType() && static_cast<QWidget*>(target)->window() == m_window;
    }

private:
    QPointer<QWidget> m_window;
};

QToolButton* iconButton(QWidget* parent, const char* name, VanrikFontIcon::Glyph glyph, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(VanrikFontIcon::CreateFontIcon(glyph));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    return button;
}

bool isTextInput(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

// A zone being drawn may not have an area yet.
std::shared_ptr<ZoneArea> firstArea(const std::shared_ptr<Zone>& zone)
{
    return zone && !zone->GetFloors().isEmpty() ? zone->GetFirstZoneArea(nullptr) : nullptr;
}

QString formatted(const char* key, const QString& argument)
{
    QString text = qtTrId(key);
    text.replace(QStringLiteral("{0}"), argument);
    return text;
}

} // namespace

Visual::Visual(QWidget* parent)
    : Page(parent), m_commandRow(new QWidget(this)), m_body(new QWidget(this)), m_sidebarColumn(new QWidget(m_body)),
      m_resizeHandle(new QWidget(m_body)), m_infoBar(new vanrik::InfoBar), m_findBarSlot(new QWidget),
      m_planArea(new QWidget), m_drawerSlot(new QWidget), m_banner(new QFrame), m_bannerText(new QLabel),
      m_bannerExit(new QToolButton), m_flyInArea(new QWidget)
{
    setObjectName(QStringLiteral("Visual"));
    setFocusPolicy(Qt::ClickFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The project button and the menu bar (once the project is open), then support, help and settings.
    auto* commands = new QHBoxLayout(m_commandRow);
    commands->setContentsMargins(8, 2, 8, 2);
    commands->addStretch(1);
    auto* support = iconButton(m_commandRow, "SupportButton", VanrikFontIcon::Support, qtTrId("Visual_Support"));
    auto* help = iconButton(m_commandRow, "HelpButton", VanrikFontIcon::Help, qtTrId("Visual_Help"));
    auto* settings = iconButton(m_commandRow, "SettingsButton", VanrikFontIcon::Settings, qtTrId("Visual_Settings"));
    commands->addWidget(support);
    commands->addWidget(help);
    commands->addWidget(settings);
    connect(support, &QToolButton::clicked, this, [this] {
        if (m_windowRequests)
            fireAndForget(m_windowRequests->OpenSupportWindow());
    });
    connect(help, &QToolButton::clicked, this, [this] {
        if (m_windowRequests)
            fireAndForget(m_windowRequests->OpenHelpPage(m_projectInfo && m_projectInfo->InQuilletMode()));
    });
    connect(settings, &QToolButton::clicked, this, [this] {
        if (m_windowRequests)
            fireAndForget(m_windowRequests->OpenSettingsWindow());
    });
    layout->addWidget(m_commandRow);

    // Sidebar, its resize handle, and the plan with what lies above and below it.
    auto* body = new QHBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_sidebarColumn->setObjectName(QStringLiteral("SidebarColumn"));
    auto* sidebarLayout = new QVBoxLayout(m_sidebarColumn);
    sidebarLayout->setContentsMargins(0, 0, 0, 0);
    m_sidebarColumn->setFixedWidth(int(kMinSidebarWidth));
    m_resizeHandle->setObjectName(QStringLiteral("SidebarResizeHandle"));
    m_resizeHandle->setFixedWidth(5);
    m_resizeHandle->setMouseTracking(true);
    m_resizeHandle->installEventFilter(this);
    auto* center = new QWidget(m_body);
    auto* centerLayout = new QVBoxLayout(center);
    centerLayout->setContentsMargins(0, 0, 0, 0);
    centerLayout->setSpacing(0);
    m_infoBar->setParent(center);
    m_findBarSlot->setParent(center);
    m_findBarSlot->setObjectName(QStringLiteral("FindBarSlot"));
    (new QVBoxLayout(m_findBarSlot))->setContentsMargins(0, 0, 0, 0);
    m_findBarSlot->hide();
    m_planArea->setParent(center);
    m_planArea->setObjectName(QStringLiteral("PlanArea"));
    m_drawerSlot->setParent(center);
    m_drawerSlot->setObjectName(QStringLiteral("DrawerSlot"));
    (new QVBoxLayout(m_drawerSlot))->setContentsMargins(0, 0, 0, 0);
    m_drawerSlot->hide();
    centerLayout->addWidget(m_infoBar);
    centerLayout->addWidget(m_findBarSlot);
    centerLayout->addWidget(m_planArea, 1);
    centerLayout->addWidget(m_drawerSlot);
    body->addWidget(m_sidebarColumn);
    body->addWidget(m_resizeHandle);
    body->addWidget(center, 1);
    layout->addWidget(m_body, 1);

    // Over the plan: the mode banner at the top, the fly-ins on the right, the navigation buttons at the bottom.
    auto* plan = new QGridLayout(m_planArea);
    plan->setContentsMargins(0, 3, 0, 0);
    m_banner->setParent(m_planArea);
    m_banner->setObjectName(QStringLiteral("InputStateBanner"));
    m_banner->setAutoFillBackground(true);
    QPalette bannerColours = m_banner->palette();
    bannerColours.setColor(QPalette::Window, bannerColours.color(QPalette::Highlight));
    bannerColours.setColor(QPalette::WindowText, bannerColours.color(QPalette::HighlightedText));
    m_banner->setPalette(bannerColours);
    auto* bannerLayout = new QHBoxLayout(m_banner);
    bannerLayout->setContentsMargins(12, 4, 4, 4);
    m_bannerText->setObjectName(QStringLiteral("InputStateDescription"));
    m_bannerText->setWordWrap(true);
    m_bannerText->setMaximumWidth(560);
    m_bannerExit->setObjectName(QStringLiteral("InputStateExitButton"));
    m_bannerExit->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Cancel));
    m_bannerExit->setToolTip(qtTrId("Visual_ExitMode"));
    m_bannerExit->setAccessibleName(qtTrId("Visual_ExitMode"));
    m_bannerExit->setAutoRaise(true);
    bannerLayout->addWidget(m_bannerText, 1);
    bannerLayout->addWidget(m_bannerExit);
    connect(m_bannerExit, &QToolButton::clicked, this, [this] {
        if (m_model)
            m_model->SetInputState(ViewInputState::Normal);
    });
    m_banner->hide();
    m_flyInArea->setParent(m_planArea);
    m_flyInArea->setObjectName(QStringLiteral("FlyInArea"));
    (new QVBoxLayout(m_flyInArea))->setContentsMargins(0, 0, 0, 0);
    // The banner is placed by placeBanner(), beside what else lies over the top of the plan.
    plan->addWidget(m_flyInArea, 0, 0, Qt::AlignTop | Qt::AlignRight);
    m_planArea->installEventFilter(this);
    m_flyInArea->installEventFilter(this);

    connect(m_infoBar, &vanrik::InfoBar::Closed, this, [] {});
    connect(this, &Page::Loaded, this, [this] {
        if (auto overlays = AppServices::Get<OverlayHost>())
            overlays->SetPanel(this);
        App* app = App::Current();
        if (app && m_windows)
            m_windows->SetOwnerWindow(app->GetMainWindow());
        // The project window's messages show over this page.
        if (auto* boxes = dynamic_cast<DudazaMessageBoxService*>(m_messages.get())) {
            boxes->ClearWindows();
            fireAndForget(boxes->RegisterWindow(kMainWindowId, this));
        }
        // Without a request there is nothing to open.
        if (m_hasParameter)
            fireAndForget(open());
    });
}

Visual::~Visual()
{
    CleanupWindow();
}

void Visual::OnNavigatedTo(const NavigationEventArgs& e)
{
    std::optional<VisualPageParameter> parameter;
    if (!PageParameterHelpers::IsExpectedPageParameters(e.Parameter, parameter))
        throw InvalidOperationError(QStringLiteral("Invalid parameter type passed to page."));
    m_windows = AppServices::Get<AuxWindowInstanceManager>();
    m_windowRequests = AppServices::Get<IOpenDudazaWindowService>();
    m_messages = AppServices::Get<IMessageBoxService>();
    m_settings = AppServices::Get<IAppSettings>();
    m_logger = AppServices::Get<CategoryLogger<Visual>>();
    m_injectedModel = AppServices::Get<VisualModel>();
    m_elements = AppServices::Get<IElementRepository>();
    if (!parameter)
        return;
    m_hasParameter = true;
    m_message = parameter->Message;

    // The main window's title follows the editor's.
    const auto applyTitle = [this] {
        const QString title = m_injectedModel ? m_injectedModel->WindowTitle() : QString();
        ModalPopupWindow::SetTitle(this, title.isEmpty() ? QStringLiteral("vanrik") : title);
    };
    if (m_injectedModel) {
        m_title = m_injectedModel->PropertyChanged.connect([applyTitle](const QString& name) {
            if (name == QLatin1String(VisualModel::WindowTitleProperty))
                applyTitle();
        });
    }
    if (m_windowRequests)
        m_openingWindow = m_windowRequests->OpeningWindow.connect([this](const OpenWindowEventArgs& args) { onOpeningWindow(args); });
    m_selection = AppServices::Get<IVanrikSelectionService>();
    m_dismissal = AppServices::Get<IInfoBarDismissalService>();
    m_context = AppServices::Get<IContext>();
    if (m_dismissal)
        m_dismissConnection = m_dismissal->DismissInfoBars.connect([this] { dismissInfoBars(); });
    m_projectInfo = AppServices::Get<IProjectInfo>();
    // Once the page is in its window.
    QMetaObject::invokeMethod(this, applyTitle, Qt::QueuedConnection);
}

void Visual::OnNavigatedFrom(const NavigationEventArgs& e)
{
    Page::OnNavigatedFrom(e);
    leave();
}

void Visual::leave()
{
    if (m_left)
        return;
    m_left = true;
    m_dismissConnection.disconnect();
    if (m_model)
        fireAndForget(m_model->SaveState());
    CleanupWindow();
}

void Visual::addCommands()
{
    if (m_menu)
        return;
    auto* row = static_cast<QHBoxLayout*>(m_commandRow->layout());
    auto* project = new QToolButton(m_commandRow);
    m_backstageButton = project;
    project->setObjectName(QStringLiteral("BackstageButton"));
    project->setText(qtTrId("Visual_Project"));
    project->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Glyph::Settings));
    project->setToolTip(qtTrId("Visual_Project"));
    project->setAutoRaise(true);
    applyCompactLayout();
    connect(project, &QToolButton::clicked, this, [this] { ShowBackstage(); });
    m_menu = new vanrik::MainMenu(nullptr, m_commandRow);
    row->insertWidget(0, project);
    row->insertWidget(1, m_menu);
    // On a page already shown, added widgets would appear only at the next pass of the event loop.
    project->show();
    m_menu->show();

    m_backstage = new BackstageContainer(this);
    connect(m_backstage, &BackstageContainer::CloseProject, this, [this] {
        if (Frame() && Frame()->CanGoBack())
            Frame()->GoBack();
    });
    connect(m_backstage, &BackstageContainer::CloseApplication, this, [this] {
        if (m_logger)
            m_logger->LogWarning(QStringLiteral("Closing application."));
        if (App* app = App::Current(); app && app->GetMainWindow())
            app->GetMainWindow()->close();
    });
}

void Visual::addCanvas()
{
    if (m_canvas || !m_model)
        return;
    m_canvas = new vanrik::DrawingCanvas(nullptr, m_planArea);
    m_canvas->setObjectName(QStringLiteral("DrawingCanvas"));
    auto* plan = static_cast<QGridLayout*>(m_planArea->layout());
    plan->addWidget(m_canvas, 0, 0);
    m_canvas->show();
    // The first view fits the plan into the canvas's real size, so the layout comes first.
    layout()->activate();
    m_canvas->SetModel(m_model);
    m_navigation = new NavigationArea(m_model, m_planArea);
    plan->addWidget(m_navigation, 0, 0, Qt::AlignBottom | Qt::AlignRight);
    m_navigation->setContentsMargins(0, 0, 16, 16);
    // The overlays lie above the plan.
    m_banner->raise();
    m_flyInArea->raise();
    m_navigation->raise();
    if (m_menu)
        m_menu->SetDrawingCanvas(m_canvas);
}

void Visual::addPanels()
{
    if (!m_canvas || m_sidebar)
        return;
    // The sidebar and the drawer beside and below the plan, over the same project.
    SetSidebar(new vanrik::Sidebar(nullptr, m_model));
    SetDrawer(new vanrik::Drawer(nullptr, m_model));
    SetFindBar(new FindControl(nullptr));
}

void Visual::addConnectingAndKeys()
{
    if (!m_canvas || m_connectView)
        return;
    addConnecting();
    // Ctrl+F opens the find bar as the menu's entry does.
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        if (m_model)
            m_model->SetShowFindbar(!m_model->ShowFindbar());
    });

    // Keys that act while the focus lies in the plan.
    struct Accelerator
    {
        QKeySequence keys;
        const std::shared_ptr<ManualRelayCommand>& (VisualModel::*command)();
        bool keyboardReason;
    };
    const Accelerator accelerators[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), &VisualModel::ZoomInCommand, true},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), &VisualModel::ZoomOutCommand, true},
        {QKeySequence(Qt::Key_Left), &VisualModel::MoveLeftCommand, true},
        {QKeySequence(Qt::Key_Right), &VisualModel::MoveRightCommand, true},
        {QKeySequence(Qt::Key_Up), &VisualModel::MoveUpCommand, true},
        {QKeySequence(Qt::Key_Down), &VisualModel::MoveDownCommand, true},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), &VisualModel::FloorDownCommand, false},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), &VisualModel::FloorUpCommand, false},
    };
    for (const Accelerator& a : accelerators) {
        auto* shortcut = new QShortcut(a.keys, m_canvas, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        const auto command = a.command;
        const bool keyboard = a.keyboardReason;
        connect(shortcut, &QShortcut::activated, this, [this, command, keyboard] {
            if (!m_model)
                return;
            ((*m_model).*command)()->Execute(keyboard ? QVariant::fromValue(DISPLAY_CHANGE_REASON::KEYBOARD) : QVariant());
        });
        m_shortcuts.push_back(shortcut);
    }

    // Where a plan flag's control lies, for the windows that should not cover it.
    if (m_windows) {
        QPointer<vanrik::DrawingCanvas> canvas(m_canvas);
        m_windows->SetFlagControlLookup([canvas](const std::shared_ptr<ISelectable>& item) -> std::optional<QRectF> {
            auto flag = std::dynamic_pointer_cast<PlanFlag>(item);
            if (!canvas || !flag || !canvas->FlagRenderer())
                return std::nullopt;
            PlanFlagControl* control = canvas->FlagRenderer()->GetControlForFlag(flag);
            if (!control)
                return std::nullopt;
            QWidget* viewport = canvas->View()->viewport();
            const QRect inView = canvas->View()->mapFromScene(control->sceneBoundingRect()).boundingRect();
            QWidget* window = canvas->window();
            return QRectF(viewport->mapTo(window, inView.topLeft()), inView.size());
        });
    }
    updateCanvasMargin();
}

void Visual::addConnecting()
{
    // The fly-ins follow the selection over the plan; the connection list covers the sidebar's place on the plan
    // while connecting (the plan keeps its place on the screen when the sidebar goes).
    m_elementFlyIn = new ElementPropertiesFlyin(m_model, m_flyInArea);
    m_zoneFlyIn = new ZonePropertiesFlyin(m_model, m_flyInArea);
    m_flyInArea->layout()->addWidget(m_elementFlyIn);
    m_flyInArea->layout()->addWidget(m_zoneFlyIn);
    auto list = AppServices::Get<ConnectListVM>();
    if (!list) {
        const auto& s = m_model->GetServices();
        list = std::make_shared<ConnectListVM>(m_model, s.selection, m_messages, s.elements, s.projectInfo);
    }
    m_connectView = new vanrik::ConnectView(list, m_planArea);
    static_cast<QGridLayout*>(m_planArea->layout())->addWidget(m_connectView, 0, 0, Qt::AlignLeft);
    m_connectView->raise();
    m_flyInArea->raise();
    for (QWidget* w : std::initializer_list<QWidget*>{m_elementFlyIn, m_zoneFlyIn, m_connectView})
        w->installEventFilter(this);
}

void Visual::SetModel(std::shared_ptr<VisualModel> model)
{
    if (!m_selection)
        throw InvalidOperationError(QStringLiteral("selectionService is still null"));
    if (m_logger)
        m_logger->LogInformation(QStringLiteral("SetModel called!"));
    m_modelConnections.clear();
    m_model = std::move(model);
    if (!m_model)
        return;
    applySidebarWidth(m_model->SidebarUserWidth());

    m_modelConnections.emplace_back(m_selection->SelectionChanged.connect(
        [this](const std::shared_ptr<ISelectable>& selection, const std::shared_ptr<ISelectable>&) {
            if (!m_model)
                return;
            m_model->SetSidebarHidden(false);
            listenToZoneArea(selection);
            refreshBanner();
        }));
    m_modelConnections.emplace_back(m_selection->PropertyChanged.connect([this](const QString& name) {
        if (m_model && name == QLatin1String(IVanrikSelectionService::SelectedSubElementProperty))
            refreshBanner();
    }));
    m_modelConnections.emplace_back(m_model->InputStateChanged.connect([this](const void*, ViewInputState, ViewInputState) {
        if (m_model)
            refreshBanner();
    }));
    m_modelConnections.emplace_back(m_model->PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(VisualModel::SidebarHiddenProperty))
            updateCanvasMargin();
        else if (name == QLatin1String(VisualModel::CompactModeProperty))
            applyCompactLayout();
        else if (name == QLatin1String(VisualModel::FlyInRightMarginProperty))
            applyFlyInMargin();
    }));
    applyFlyInMargin();
    m_modelConnections.emplace_back(m_model->ShouldShowZoneSoftDeletedInfobar.connect(
        [this](const std::shared_ptr<Zone>& zone) { showZoneDeleted(zone); }));
    listenToZoneArea(m_selection->SelectedElement());
    refreshBanner();
    updateCanvasMargin();
    if (m_logger)
        m_logger->LogInformation(QStringLiteral("SetModel done!"));
}

// The floors as tiles at the plan's right edge; a click shows that floor on the canvas.
void Visual::addFloorSelector()
{
    if (m_floorSelector || !m_model)
        return;
    m_floorSelector = new vanrik::FloorSelector(m_body);
    static_cast<QHBoxLayout*>(m_body->layout())->addWidget(m_floorSelector);
    m_floorSelector->show();
}

// --- banner ---

QString Visual::InputStateDescription(ViewInputState state, const std::shared_ptr<ISelectable>& item)
{
    switch (state) {
    case ViewInputState::AddingZone:
        return qtTrId("Help_AddingZone");
    case ViewInputState::AddingZoneCorners: {
        const auto zone = std::dynamic_pointer_cast<Zone>(item);
        const auto area = firstArea(zone);
        return qtTrId(area && area->StoragePoints().size() > 1 ? "Help_AddingSecondCorner" : "Help_AddingCorner");
    }
    case ViewInputState::ConnectingElements:
        if (const auto sensor = std::dynamic_pointer_cast<Sensor>(item))
            return formatted("Help_Connecting_Sensor", sensor->AlarmState().value_or(QString()));
        if (const auto actor = std::dynamic_pointer_cast<Actor>(item))
            return formatted("Help_Connecting_Actuator", actor->AlarmState().value_or(QString()));
        return QString();
    case ViewInputState::CombiningZones:
        return qtTrId("Help_SelectingZones");
    case ViewInputState::ConnectingToSystem:
        if (const auto system = std::dynamic_pointer_cast<VanrikSystem>(item))
            return formatted("Help_ConnectingToSystem", system->Name());
        return QString();
    default:
        return QString();
    }
}

QString Visual::InputStateDescriptionLabel() const
{
    if (!m_model)
        return QString();
    std::shared_ptr<ISelectable> item;
    if (m_selection) {
        item = m_selection->SelectedSubElement();
        if (!item)
            item = m_selection->SelectedElement();
    }
    return InputStateDescription(m_model->InputState(), item);
}

bool Visual::ShowInputStateBanner() const { return m_model && m_model->InputState() != ViewInputState::Normal; }

bool Visual::ShowInputStateExitButton() const
{
    return m_model && m_model->InputState() != ViewInputState::ConnectingElements;
}

void Visual::refreshBanner()
{
    m_bannerText->setText(InputStateDescriptionLabel());
    m_bannerExit->setVisible(ShowInputStateExitButton());
    m_banner->setVisible(ShowInputStateBanner());
    placeBanner();
}

QRect Visual::BannerLane() const
{
    const QRect area = m_planArea->contentsRect();
    QRect lane(area.left(), area.top(), area.width(), 0);
    if (m_connectView && !m_connectView->isHidden())
        lane.setLeft(std::max(lane.left(), m_connectView->geometry().right() + 1 + kBannerGap));
    QRect flyIn;
    for (QWidget* w : std::initializer_list<QWidget*>{m_elementFlyIn, m_zoneFlyIn})
        if (w && !w->isHidden() && !m_flyInArea->isHidden())
            flyIn |= QRect(w->mapTo(m_planArea, QPoint(0, 0)), w->size());
    if (flyIn.isNull())
        return lane;
    // The wider side of the fly-in; where neither holds a readable banner, the room below the fly-in.
    const QRect before(lane.left(), lane.top(), flyIn.left() - kBannerGap - lane.left(), 0);
    const QRect after(flyIn.right() + 1 + kBannerGap, lane.top(), lane.right() - flyIn.right() - kBannerGap, 0);
    const QRect& wider = before.width() >= after.width() ? before : after;
    if (wider.width() >= kMinBannerWidth)
        return wider;
    lane.setTop(flyIn.bottom() + 1 + kBannerGap);
    lane.setHeight(0);
    return lane;
}

void Visual::placeBanner()
{
    if (m_banner->isHidden())
        return;
    const QRect lane = BannerLane();
    // As wide as the text on one line (up to the label's maximum) where the lane allows: fewer lines to read.
    const QMargins margins = m_banner->layout()->contentsMargins();
    int natural = margins.left() + margins.right() +
                  std::min(m_bannerText->maximumWidth(), m_bannerText->fontMetrics().horizontalAdvance(m_bannerText->text()) + 1);
    if (!m_bannerExit->isHidden())
        natural += std::max(0, m_banner->layout()->spacing()) + m_bannerExit->sizeHint().width();
    const int width = std::clamp(std::max(natural, m_banner->sizeHint().width()), 0, std::max(0, lane.width()));
    const int height = m_banner->hasHeightForWidth() ? m_banner->heightForWidth(width) : m_banner->sizeHint().height();
    m_banner->setGeometry(lane.left() + (lane.width() - width) / 2, lane.top(), width, height);
}

void Visual::listenToZoneArea(const std::shared_ptr<ISelectable>& selection)
{
    const auto zone = std::dynamic_pointer_cast<Zone>(selection);
    const auto area = firstArea(zone);
    if (area == m_listenedArea.lock() && area)
        return;
    m_areaConnection.disconnect();
    m_listenedArea = area;
    // The second corner changes the text without a change of mode.
    if (area)
        m_areaConnection = area->AreaChanged.connect([this] { refreshBanner(); });
}

// --- sidebar ---

void Visual::SetSidebar(QWidget* sidebar)
{
    if (m_sidebar == sidebar)
        return;
    delete m_sidebar.data();
    m_sidebar = sidebar;
    if (sidebar) {
        m_sidebarColumn->layout()->addWidget(sidebar);
        sidebar->show();
    }
}

void Visual::SetDrawer(QWidget* drawer)
{
    if (drawer) {
        m_drawerSlot->layout()->addWidget(drawer);
        drawer->show();
    }
    // The drawer follows the window's ShowDrawer itself, sliding open and shut; the slot is as high as it is.
    m_drawerSlot->setVisible(drawer != nullptr);
}

void Visual::SetFindBar(QWidget* findBar)
{
    if (findBar) {
        m_findBarSlot->layout()->addWidget(findBar);
        findBar->show();
    }
    m_findBarSlot->setVisible(findBar != nullptr);
}

void Visual::applySidebarWidth(double width)
{
    // A narrow window keeps the plan in view: the sidebar takes its least width there, the user's own width
    // stays stored for a wider window.
    const double clamped = compact() ? kMinSidebarWidth : std::clamp(width, kMinSidebarWidth, kMaxSidebarWidth);
    m_sidebarColumn->setFixedWidth(int(clamped));
    if (m_model)
        m_model->SetSidebarWidth(clamped);
}

bool Visual::compact() const
{
    return m_model && m_model->CompactMode();
}

void Visual::applyCompactLayout()
{
    // The project button gives its caption's room to the menu; its tool tip keeps the caption.
    if (m_backstageButton)
        m_backstageButton->setToolButtonStyle(compact() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    if (!m_model)
        return;
    applySidebarWidth(m_model->SidebarUserWidth());
    updateCanvasMargin();
}

void Visual::applyFlyInMargin()
{
    if (m_model)
        m_flyInArea->setContentsMargins(0, 0, int(m_model->FlyInRightMargin()), 0);
    fitConnectingPanels();
    maskFlyInArea();
}

// While connecting, the list and the fly-in share the plan's width: the fly-in keeps to the right of the list, and
// in a narrow window the list gives up width down to its least. The plan's insert button keeps out from under it.
void Visual::fitConnectingPanels()
{
    if (!m_connectView || !m_model)
        return;
    const int flyIn = MoveableFlyIn::kPropertiesWidth;
    const int wanted = std::max(m_sidebarColumn->width(), kConnectViewWidth);
    const int room = m_planArea->width() - flyIn - kBannerGap;
    m_connectView->setFixedWidth(std::clamp(room, kMinConnectViewWidth, wanted));
    const bool listed = !m_connectView->isHidden();
    int margin = int(m_model->FlyInRightMargin());
    if (listed)
        margin = std::clamp(m_planArea->width() - m_connectView->width() - kBannerGap - flyIn, 0, margin);
    m_flyInArea->setContentsMargins(0, 0, margin, 0);
    if (m_canvas)
        m_canvas->SetCoveredLeft(listed ? m_connectView->width() : 0);
}

void Visual::maskFlyInArea()
{
    // The margin that places the fly-ins is plan: clicks, drops and the wheel there go to the canvas below.
    m_flyInArea->setMask(QRegion(m_flyInArea->contentsRect()));
}

QMargins Visual::CanvasMargin() const
{
    int left = -1;
    if (m_model && m_model->SidebarHidden())
        left = m_sidebarColumn->width() - 1;
    return QMargins(left, 3, 0, 0);
}

void Visual::updateCanvasMargin()
{
    // The plan lies beside the sidebar column, which collapses when the sidebar is hidden; the column's own
    // border takes the place of the one-pixel overlap.
    const bool hidden = m_model && m_model->SidebarHidden();
    m_sidebarColumn->setVisible(!hidden);
    // There is no room to widen the sidebar in a narrow window.
    m_resizeHandle->setVisible(!hidden && !compact());
    if (m_connectView) {
        m_connectView->setVisible(hidden);
        fitConnectingPanels();
        maskFlyInArea();
    }
    m_planArea->layout()->setContentsMargins(0, CanvasMargin().top(), 0, 0);
}

bool Visual::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_resizeHandle && handleResizeHandle(event))
        return true;
    if (watched != m_resizeHandle) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            if (watched == m_flyInArea)
                maskFlyInArea();
            if (watched == m_planArea && event->type() == QEvent::Resize) {
                fitConnectingPanels();
                maskFlyInArea();
            }
            // What lies over the top of the plan has moved: the banner moves beside it.
            placeBanner();
            break;
        default:
            break;
        }
    }
    return Page::eventFilter(watched, event);
}

bool Visual::handleResizeHandle(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        m_resizeHandle->setCursor(Qt::SizeHorCursor);
        return false;
    case QEvent::Leave:
        if (!m_resizing)
            m_resizeHandle->setCursor(Qt::ArrowCursor);
        return false;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // The handle keeps the pointer while the button is held (a widget's implicit grab).
        m_resizing = true;
        m_resizeStartX = mapFromGlobal(mouse->globalPosition().toPoint()).x();
        m_resizeStartWidth = m_sidebarColumn->width();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_resizing)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int x = mapFromGlobal(mouse->globalPosition().toPoint()).x();
        const double width = std::clamp(m_resizeStartWidth + (x - m_resizeStartX), kMinSidebarWidth, kMaxSidebarWidth);
        applySidebarWidth(width);
        if (m_model)
            m_model->SetSidebarUserWidth(width);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_resizing)
            return false;
        m_resizing = false;
        m_resizeHandle->setCursor(Qt::ArrowCursor);
        if (m_model)
            fireAndForget(m_model->SaveState());
        return true;
    }
    default:
        return false;
    }
}

// --- info bar ---

void Visual::showZoneDeleted(const std::shared_ptr<Zone>& zone)
{
    if (!zone)
        return;
    std::weak_ptr<VisualModel> weakModel = m_model;
    InfoBarExtensions::ShowWithActionButton(
        m_infoBar, formatted("Visual_ZoneDeletedUndo", zone->Name()),
        [weakModel]() -> QCoro::Task<void> {
            if (auto model = weakModel.lock())
                co_await model->RestoreLastDeletedZone();
        },
        [] {}, qtTrId("Visual_ZoneDeletedUndoButton"));
}

void Visual::dismissInfoBars()
{
    auto close = [this, alive = std::weak_ptr<bool>(m_alive)] {
        if (!alive.lock())
            return;
        m_infoBar->SetIsOpen(false);
        InfoBarExtensions::ClearActionButton(m_infoBar);
    };
    // May be raised on a worker: the context was resolved on the user-interface thread.
    const auto& context = m_context;
    if (context && !context->isContextThread())
        context->Invoke(close);
    else
        close();
}

// --- keys ---

bool Visual::keyCounts(QKeyEvent* event) const
{
    if (!m_model || !m_projectInfo)
        return false;
    const int key = event->key();
    if (key == Qt::Key_Escape)
        return true;
    if (isTextInput(QApplication::focusWidget()))
        return false;
    const bool editing = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Delete;
    return !(editing && m_projectInfo->InViewerMode());
}

void Visual::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
    case Qt::Key_Escape:
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
        m_pressedKey = event->key();
        event->accept();
        return;
    default:
        Page::keyPressEvent(event);
    }
}

void Visual::keyReleaseEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (event->isAutoRepeat() || key != m_pressedKey || !keyCounts(event)) {
        Page::keyReleaseEvent(event);
        return;
    }
    m_pressedKey = 0;
    event->accept();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_model->InputState() != ViewInputState::Normal)
            m_model->SetInputState(ViewInputState::Normal);
        break;
    case Qt::Key_Delete:
        fireAndForget(deleteSelection());
        break;
    case Qt::Key_Escape:
        escape();
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        m_model->ZoomInCommand()->Execute(QVariant::fromValue(DISPLAY_CHANGE_REASON::KEYBOARD));
        break;
    case Qt::Key_Minus:
        m_model->ZoomOutCommand()->Execute(QVariant::fromValue(DISPLAY_CHANGE_REASON::KEYBOARD));
        break;
    default:
        break;
    }
}

void Visual::escape()
{
    for (auto* popup : findChildren<ModalPopupWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!popup->isHidden() && !popup->DisableClosing()) {
            popup->CloseOverlay();
            return;
        }
    }
    if (m_model->ShowBackstage()) {
        m_model->SetShowBackstage(false);
        return;
    }
    if (m_model->DeselectAllCommand()->CanExecute())
        m_model->DeselectAllCommand()->Execute();
}

std::vector<std::shared_ptr<PlanElement>> Visual::ZoneHasManualConnections(const std::shared_ptr<Zone>& zone) const
{
    if (!m_model)
        return {};
    if (!m_elements)
        throw InvalidOperationError(QStringLiteral("elementRepository may not be null"));
    std::vector<std::shared_ptr<PlanElement>> result;
    for (const auto& element : m_elements->GetList()) {
        if (element->ZonesManualOverride() && element->Zones().Contains(zone))
            result.push_back(element);
    }
    return result;
}

QCoro::Task<void> Visual::deleteSelection()
{
    if (!m_messages)
        throw InvalidOperationError(QStringLiteral("messageBoxService not set"));
    auto model = m_model;
    auto messages = m_messages;
    if (!model || !m_selection)
        co_return;
    if (auto zone = m_selection->SelectedZone()) {
        const auto manual = ZoneHasManualConnections(zone);
        const QVariant parameter = VisualModel::CommandParameter(zone);
        if (manual.empty()) {
            // Soft-deleted: the undo bar brings it back.
            model->DeleteZoneCommand()->Execute(parameter);
            co_return;
        }
        QString message = qtTrId("Visual_DeleteZoneMessage");
        message += formatted("Visual_DeleteZoneManualConnections", QString::number(manual.size()));
        auto ask = messages->ShowOkCancel(message, qtTrId("Visual_DeleteZoneTitle"), qtTrId("Visual_DeleteZoneDeleteAction"),
                                          qtTrId("Visual_DeleteZoneCancelAction"));
        const MessageBoxResult answer = co_await std::move(ask);
        if (answer == MessageBoxResult::OK)
            model->DeleteZoneCommand()->Execute(parameter);
        co_return;
    }
    if (auto element = m_selection->SelectedPlanElement()) {
        const QVariant parameter = VisualModel::CommandParameter(element);
        if (!model->DeletePlanElement()->CanExecute(parameter))
            co_return;
        auto ask = messages->ShowOkCancel(qtTrId("Visual_DeleteElementContent"), qtTrId("Visual_DeleteElementTitle"),
                                          qtTrId("Visual_DeleteElementDeleteAction"),
                                          qtTrId("Visual_DeleteElementCancelAction"));
        const MessageBoxResult answer = co_await std::move(ask);
        if (answer == MessageBoxResult::OK)
            model->DeletePlanElement()->Execute(parameter);
    }
}

void Visual::mousePressEvent(QMouseEvent* event)
{
    // A click beside the plan gives it the keyboard.
    if (m_canvas)
        m_canvas->View()->setFocus(Qt::MouseFocusReason);
    event->accept();
}

// --- windows and backstage ---

void Visual::ShowBackstage()
{
    if (m_model)
        m_model->SetShowBackstage(true);
    else if (auto model = AppServices::Get<VisualModel>())
        model->SetShowBackstage(true);
}

void Visual::onOpeningWindow(const OpenWindowEventArgs& e)
{
    if (m_windows)
        m_windows->Open(e.Kind, e.Parameter, this);
}

void Visual::CleanupWindow()
{
    m_areaConnection.disconnect();
    m_listenedArea.reset();
    if (auto windows = std::exchange(m_windows, nullptr)) {
        windows->SetFlagControlLookup({});
        windows->CloseAll();
    }
    if (m_logger)
        m_logger->LogInformation(QStringLiteral("CleanupWindow called"));
    if (m_model) {
        m_modelConnections.clear();
        if (auto pasteBoard = AppServices::Get<IPasteBoardService>())
            pasteBoard->Clear();
        m_model.reset();
    }
    m_title.disconnect();
    m_openingWindow.disconnect();
    m_dismissConnection.disconnect();
    if (m_backstage)
        disconnect(m_backstage, nullptr, this, nullptr);
    if (m_menu)
        m_menu->SetDrawingCanvas(nullptr);
    if (m_canvas)
        m_canvas->Unload();
    // The main window takes the messages again.
    if (auto* boxes = dynamic_cast<DudazaMessageBoxService*>(m_messages.get())) {
        boxes->UnregisterWindow(kMainWindowId);
        if (App* app = App::Current(); app && app->GetMainWindow())
            fireAndForget(boxes->RegisterWindow(0, app->GetMainWindow()));
    }
    m_messages.reset();
}

void Visual::exitProcess(int code)
{
    if (App* app = App::Current())
        app->ExitProcess(code);
    else
        QCoreApplication::exit(code);
}

// --- open ---

QCoro::Task<void> Visual::open()
{
    QPointer<Visual> self(this);
    auto service = AppServices::Require<ProjectOpenService>();
    // The open writes its outcome into the request, which must outlive it even if the page goes first.
    auto message = std::make_shared<OpenProjectMessage>(m_message);
    auto opening = service->OpenProject(*message);
    const DirectlyOpenProjectResult result = co_await std::move(opening);
    if (!self)
        co_return;
    m_message = *message;
    m_open = result.Success;
    if (result.Success) {
        // A large project's page takes a while to build: it is built in turns of its own, so that the window
        // answers between them; the planner's input waits until the page is whole.
        auto held = std::make_unique<HeldInput>(window());
        SetModel(m_injectedModel);
        addCommands();
        for (void (Visual::*stage)() : {&Visual::addCanvas, &Visual::addPanels, &Visual::addConnectingAndKeys,
                                        &Visual::addFloorSelector}) {
            co_await EventLoopTurn::Next();
            // Gone, or closed meanwhile (its model let go): nothing more to build.
            if (!self || !m_model)
                co_return;
            (this->*stage)();
        }
        held.reset();
        layout()->activate();
        if (m_canvas)
            m_canvas->View()->setFocus(Qt::OtherFocusReason);
        Q_EMIT OpenFinished(true);
        co_await afterOpen(m_message.CreateNew);
        co_return;
    }
    if (Frame() && Frame()->CanGoBack()) {
        ProjectView::ReportOpenOutcome(Frame(), m_message);
        Frame()->GoBack();
    } else {
        exitProcess(1);
    }
    Q_EMIT OpenFinished(false);
}

QCoro::Task<void> Visual::afterOpen(bool createNew)
{
    if (!createNew || !m_windowRequests)
        co_return;
    if (m_settings && m_settings->Get(QStringLiteral("NewProjectGuideDisabled"), false))
        co_return;
    auto guide = m_windowRequests->OpenNewProjGuide(m_projectInfo && m_projectInfo->InQuilletMode());
    co_await std::move(guide);
}

} // namespace vanrik
