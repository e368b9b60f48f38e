#include "data/viewmodel/project/VisualModel.h"

#include "data/model/Actor.h"
#include "data/model/Floor.h"
#include "data/model/PlanFlag.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IFocusService.h"
#include "data/service/IModelInitializationService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IPasteBoardService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/settings/IAppSettings.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"
#include "platform/IPolicySettingsService.h"
#include "utility/Errors.h"
#include "utility/NotImplementedError.h"
#include "utility/FireAndForget.h"
#include "utility/ILogger.h"

#include <cmath>

namespace vanrik {

namespace {

const QString kApplicationName = QStringLiteral("Vanrik");
const QString kViewerTitle = QStringLiteral("vanrik [Schreibgeschützt]");

// Component-wise, the way the view's bounds are applied: a NaN bound is taken as it is.
QVector2D maxOf(const QVector2D& a, const QVector2D& b)
{
    return QVector2D(a.x() > b.x() ? a.x() : b.x(), a.y() > b.y() ? a.y() : b.y());
}

QVector2D minOf(const QVector2D& a, const QVector2D& b)
{
    return QVector2D(a.x() < b.x() ? a.x() : b.x(), a.y() < b.y() ? a.y() : b.y());
}

bool differs(double a, double b)
{
    return a != b || std::isnan(a) || std::isnan(b);
}

QString kindName(const ISelectable* item)
{
    if (dynamic_cast<const VanrikSystem*>(item))
        return QStringLiteral("VanrikSystem");
    if (dynamic_cast<const PlanFlag*>(item))
        return QStringLiteral("PlanFlag");
    if (dynamic_cast<const Comment*>(item))
        return QStringLiteral("Comment");
    if (dynamic_cast<const Floor*>(item))
        return QStringLiteral("Floor");
    return QStringLiteral("ISelectable");
}

} // namespace

VisualModel::VisualModel(Services services) : m_services(std::move(services))
{
    if (!m_services.modelInitialization)
        throw ArgumentNullError(QStringLiteral("modelInitialization"));
    if (!m_services.projectInfo)
        throw ArgumentNullError(QStringLiteral("projectInfo"));

    m_canvasWidth = 800;
    m_paperCanvasWidth = 800;
    m_canvasHeight = 600;
    m_paperCanvasHeight = 600;
    m_mainPlanSize = QVector2D(0, 0);

    m_connections.emplace_back(m_services.projectInfo->PropertyChanged.connect([this](const QString& name) {
        if (name != QLatin1String(IProjectInfo::InViewerModeProperty))
            return;
        OnPropertyChanged(IsEditablePlanElementSelectedProperty);
        OnPropertyChanged(WindowTitleProperty);
    }));
    if (m_services.pasteBoard) {
        m_connections.emplace_back(m_services.pasteBoard->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IPasteBoardService::CanPasteProperty))
                PasteCurrentSelection()->setIsEnabled(m_services.pasteBoard->CanPaste() && !InViewerMode());
        }));
    }
    if (m_services.logger)
        m_services.logger->LogInformation(QStringLiteral("VisualModel constructed."));

    // Scale 0 and no view yet: the clamp puts the offset at (-250, -100).
    SetDisplayOffset(QVector2D(0, 50));
    m_scaleFactor = 1.5f;
    if (m_services.focus)
        m_services.focus->Initialize(this);

    if (m_services.selection) {
        m_connections.emplace_back(m_services.selection->PropertyChanged.connect(
            [this](const QString& name) { onSelectionPropertyChanged(name); }));
        m_connections.emplace_back(m_services.selection->SelectionChanged.connect(
            [this](const std::shared_ptr<ISelectable>&, const std::shared_ptr<ISelectable>&) {
                OnPropertyChanged(IsEditablePlanElementSelectedProperty);
            }));
    }
    if (m_services.floors)
        m_connections.emplace_back(
            m_services.floors->FloorsChanged().connect([this](const FloorsChangedEventArgs&) { RefreshCanvasDimensions(); }));
    m_connections.emplace_back(InputStateChanged.connect([this](const void*, ViewInputState, ViewInputState now) {
        // Zones are visible while one is drawn.
        if ((now == ViewInputState::AddingZone || now == ViewInputState::AddingZoneCorners) && m_services.canvasSettings)
            m_services.canvasSettings->SetShowZonesOnPlan(true);
    }));
    m_connections.emplace_back(PropertyChanged.connect([this](const QString& name) { onOwnPropertyChanged(name); }));
}

VisualModel::~VisualModel()
{
    *m_alive = false;
}

// --- IVisualModel ---

void VisualModel::Initialize(bool inViewerMode, const QString& projectName, bool fileIsReadOnly, bool inQuilletMode)
{
    SetProjectName(projectName);
    m_services.projectInfo->SetInViewerMode(inViewerMode);
    m_services.projectInfo->SetFileIsReadOnly(fileIsReadOnly);
    m_services.projectInfo->SetInQuilletMode(inQuilletMode);
    OnPropertyChanged(WindowTitleProperty);
    ModelReady.emit();
}

QCoro::Task<void> VisualModel::RestoreModel(std::function<void(double)> progress, bool isNew,
                                            std::stop_token cancellation)
{
    auto restore = m_services.modelInitialization->RestoreModel(std::move(progress), isNew, std::move(cancellation));
    auto floor = co_await std::move(restore);
    if (floor)
        SetSelectedFloor(std::move(floor));
}

void VisualModel::SetLoadTime(std::optional<TickDuration> value)
{
    if (m_loadTime == value)
        return;
    m_loadTime = value;
    OnPropertyChanged(LoadTimeProperty);
}

// --- editor state ---

void VisualModel::SetInputState(ViewInputState value)
{
    if (value == m_inputState)
        return;
    InputStateAboutToChangeEventArgs args{m_inputState, value, false};
    InputStateAboutToChange.emit(args);
    if (args.Cancel)
        return;
    const ViewInputState old = m_inputState;
    m_inputState = value;
    QObject* source = InputStateChangeSource;
    InputStateChangeSource = nullptr;
    InputStateChanged.emit(source, old, value);
    OnPropertyChanged(InputStateProperty);
}

void VisualModel::SetSelectedFloor(std::shared_ptr<Floor> value)
{
    if (!value)
        throw ArgumentNullError(QStringLiteral("value"));
    if (value == m_selectedFloor)
        return;
    std::shared_ptr<Floor> old = std::move(m_selectedFloor);
    m_selectedFloor = std::move(value);
    OnPropertyChanged(SelectedFloorProperty);
    FloorChanged.emit(m_selectedFloor, old);
}

void VisualModel::SetCanvasSize(const QVector2D& value)
{
    SetCanvasHeight(value.y());
    SetCanvasWidth(value.x());
}

void VisualModel::SetPaperCanvasSize(const QVector2D& value)
{
    SetPaperCanvasHeight(value.y());
    SetPaperCanvasWidth(value.x());
}

void VisualModel::SetDisplayOffset(const QVector2D& value)
{
    const QVector2D paper = PaperCanvasSize() * m_scaleFactor;
    const QVector2D lower = QVector2D(kKeepVisibleX, kKeepVisibleY) - paper;
    const QVector2D upper = m_mainPlanSize - QVector2D(kKeepVisibleX, kKeepVisibleY);
    // The upper bound comes last: it wins when the view is too small for both.
    const QVector2D stored = minOf(maxOf(value, lower), upper);
    Set(m_displayOffset, stored, DisplayOffsetProperty);
}

float VisualModel::MinScaleFactor() const
{
    const QVector2D paper = PaperCanvasSize();
    const float fit = std::min(m_mainPlanSize.x() / paper.x(), m_mainPlanSize.y() / paper.y());
    const float m = std::min(0.5f, fit);
    return m == 0.0f ? 1.0f : m;
}

void VisualModel::SetCopyConnectionsFrom(std::shared_ptr<PlanElement> value)
{
    Set(m_copyConnectionsFrom, std::move(value), CopyConnectionsFromProperty);
}

bool VisualModel::InViewerMode() const { return m_services.projectInfo->InViewerMode(); }

const std::shared_ptr<IProjectInfo> VisualModel::ProjectInformation() const { return m_services.projectInfo; }

QString VisualModel::WindowTitle() const
{
    const QString base = InViewerMode() ? kViewerTitle : kApplicationName;
    if (m_projectName.isEmpty())
        return base;
    return QStringLiteral("%1 - '%2'").arg(base, m_projectName);
}

bool VisualModel::IsEditablePlanElementSelected() const
{
    return m_services.selection && m_services.selection->IsPlanElementSelected() && !InViewerMode();
}

bool VisualModel::settingBool(const char* key, bool fallback) const
{
    return m_services.settings ? m_services.settings->Get(QString::fromLatin1(key), fallback) : fallback;
}

double VisualModel::settingDouble(const char* key, double fallback) const
{
    return m_services.settings ? m_services.settings->Get(QString::fromLatin1(key), fallback) : fallback;
}

bool VisualModel::ShowNavigationButtons() const { return settingBool(ShowNavigationButtonsProperty, false); }

void VisualModel::SetShowNavigationButtons(bool value)
{
    if (!m_services.settings || ShowNavigationButtons() == value)
        return;
    m_services.settings->Set(QString::fromLatin1(ShowNavigationButtonsProperty), value);
    OnPropertyChanged(ShowNavigationButtonsProperty);
}

double VisualModel::FlyInRightMargin() const { return settingDouble(FlyInRightMarginProperty, 200.0); }

void VisualModel::SetFlyInRightMargin(double value)
{
    if (!m_services.settings || !differs(FlyInRightMargin(), value))
        return;
    m_services.settings->Set(QString::fromLatin1(FlyInRightMarginProperty), value);
    OnPropertyChanged(FlyInRightMarginProperty);
}

double VisualModel::SidebarUserWidth() const { return settingDouble(SidebarUserWidthProperty, 223.0); }

void VisualModel::SetSidebarUserWidth(double value)
{
    if (!m_services.settings || !differs(SidebarUserWidth(), value))
        return;
    m_services.settings->Set(QString::fromLatin1(SidebarUserWidthProperty), value);
    OnPropertyChanged(SidebarUserWidthProperty);
}

// --- reactions ---

void VisualModel::onOwnPropertyChanged(const QString& name)
{
    if (name == QLatin1String(IVanrikSelectionService::SelectedElementProperty)) {
        const bool viewer = InViewerMode();
        CutCurrentSelection()->setIsEnabled((elementSelected() || zoneSelected()) && !viewer);
        CopyCurrentSelection()->setIsEnabled((elementSelected() || zoneSelected()) && !viewer);
    } else if (name == QLatin1String(CanvasHeightProperty) || name == QLatin1String(CanvasWidthProperty)) {
        OnPropertyChanged(CanvasSizeProperty);
    } else if (name == QLatin1String(PaperCanvasHeightProperty) || name == QLatin1String(PaperCanvasWidthProperty)) {
        OnPropertyChanged(PaperCanvasSizeProperty);
    } else if (name == QLatin1String(ProjectNameProperty)) {
        OnPropertyChanged(WindowTitleProperty);
    } else if (name == QLatin1String(MainPlanSizeProperty)) {
        SetDisplayOffset(m_displayOffset);
    } else if (name == QLatin1String(PaperCanvasSizeProperty)) {
        RefreshCanvasDimensions();
    } else if (name == QLatin1String(SidebarHiddenProperty)) {
        SetDisplayOffset(m_displayOffset + QVector2D(m_sidebarHidden ? -kSidebarShift : kSidebarShift, 0));
    }
}

void VisualModel::onSelectionPropertyChanged(const QString& name)
{
    OnPropertyChanged(name);
    if (name == QLatin1String(IVanrikSelectionService::SelectedElementProperty))
        onSelectedElementChanged();
}

void VisualModel::onSelectedElementChanged()
{
    const auto selected = m_services.selection->SelectedElement();
    if (auto* settings = m_services.canvasSettings.get()) {
        if (dynamic_cast<const Actor*>(selected.get()))
            settings->SetShowActuatorsOnPlan(true);
        else if (dynamic_cast<const Sensor*>(selected.get()))
            settings->SetShowSensorsOnPlan(true);
        else if (dynamic_cast<const Zone*>(selected.get()))
            settings->SetShowZonesOnPlan(true);
        else if (const auto* flag = dynamic_cast<const PlanFlag*>(selected.get())) {
            settings->SetShowFlagsOnPlan(true);
            if (flag->AllCommentsResolved())
                settings->SetShowResolvedFlagsOnPlan(true);
        }
    }
    if (m_deselectAll)
        m_deselectAll->setIsEnabled(selected != nullptr);
    if (m_focusOnSelection)
        m_focusOnSelection->setIsEnabled(selected != nullptr);
}

// --- operations ---

void VisualModel::RefreshCanvasDimensions()
{
    if (!m_services.floors)
        return;
    const auto [dimsX, dimsY] = m_services.floors->GetCanvasDimensions();
    const auto [paperX, paperY] = m_services.floors->GetPaperSize();
    const QVector2D dims(dimsX, dimsY);
    const QVector2D paper(paperX * 0.3937f * 9.6f, paperY * 0.3937f * 9.6f);
    bool anyWithoutPaper = false;
    for (const auto& floor : m_services.floors->AllFloors())
        anyWithoutPaper = anyWithoutPaper || floor->PaperSizeMM() == QVector2D(0, 0);
    SetPaperCanvasSize(anyWithoutPaper ? maxOf(dims, paper) : paper);
    if (dims.x() > 0 && dims.y() > 0)
        SetCanvasSize(dims);
}

void VisualModel::ResetView()
{
    if (m_services.logger)
        m_services.logger->LogInformation(QStringLiteral("Resetting View: MinScaleFactor {MinScaleFactor}"),
                                          {double(MinScaleFactor())});
    SetLastDisplayChangedReason(DISPLAY_CHANGE_REASON::NONE);
    SetScaleFactor(MinScaleFactor());
    SetDisplayOffset((m_mainPlanSize - PaperCanvasSize() * m_scaleFactor) / 2.0f);
}

void VisualModel::ZoomTo(const QVector2D& point, float newScale)
{
    if (m_services.logger)
        m_services.logger->LogDebug(QStringLiteral("ZoomTo newZoomLevel: {NewZoomLevel}"), {double(newScale)});
    const float old = m_scaleFactor;
    const QVector2D canvasPoint = (point - m_displayOffset) / old;
    SetScaleFactor(newScale);
    SetDisplayOffset(point - m_scaleFactor * canvasPoint);
}

QCoro::Task<void> VisualModel::SaveState()
{
    if (m_services.settings)
        m_services.settings->Save();
    co_return;
}

QCoro::Task<void> VisualModel::OpenPropertiesWindows(std::shared_ptr<ISelectable> item, NText tab, CommentPtr comment)
{
    if (!item)
        co_return;
    if (auto element = std::dynamic_pointer_cast<PlanElement>(item)) {
        if (m_services.windows)
            co_await m_services.windows->OpenElementPropertiesPage(element, tab, comment);
    } else if (auto zone = std::dynamic_pointer_cast<Zone>(item)) {
        if (m_services.windows)
            co_await m_services.windows->OpenZonePropertiesPage(zone, tab, comment);
    } else {
        throw NotImplementedError(QStringLiteral("Opening properties for %1 is not implemented.").arg(kindName(item.get())));
    }
}

void VisualModel::track(const QString& eventName)
{
    if (m_services.policies && !m_services.policies->IsTelemetryEnabled())
        return;
    if (m_services.analytics)
        m_services.analytics->TrackEvent(eventName);
}

void VisualModel::deselectIfSelected(const ISelectable* item)
{
    if (m_services.selection && m_services.selection->SelectedElement().get() == item)
        m_services.selection->SetSelectedElement(nullptr);
}

QCoro::Task<void> VisualModel::DeletePlanElementInternal(std::shared_ptr<PlanElement> element)
{
    if (InViewerMode() || !element)
        co_return;
    deselectIfSelected(element.get());
    const auto alive = m_alive;
    co_await m_services.elements->DeleteElement(element);
    if (*alive && m_copyConnectionsFrom == element)
        SetCopyConnectionsFrom(nullptr);
}

QCoro::Task<void> VisualModel::DeleteSystemInternal(std::shared_ptr<VanrikSystem> system)
{
    // Deleting a system is an edit like any other: a viewer changes nothing.
    if (InViewerMode() || !system)
        co_return;
    deselectIfSelected(system.get());
    co_await m_services.tags->DeleteTag(system);
}

QCoro::Task<void> VisualModel::DeleteZoneInternal(std::shared_ptr<Zone> zone, bool permanent)
{
    track(QStringLiteral("DeleteZone"));
    if (InViewerMode() || !zone)
        co_return;
    const auto alive = m_alive;
    if (permanent) {
        co_await m_services.zones->Remove(zone);
    } else {
        co_await m_services.zones->SoftDeleteZone(zone);
        if (!*alive)
            co_return;
        ShouldShowZoneSoftDeletedInfobar.emit(zone);
    }
    if (!*alive)
        co_return;
    deselectIfSelected(zone.get());
    SetInputState(ViewInputState::Normal);
}

QCoro::Task<void> VisualModel::DeleteFlagInternal(std::shared_ptr<PlanFlag> flag)
{
    track(QStringLiteral("DeleteFlag"));
    if (InViewerMode() || !flag)
        co_return;
    const auto alive = m_alive;
    co_await m_services.flags->Remove(flag);
    if (*alive)
        deselectIfSelected(flag.get());
}

QCoro::Task<void> VisualModel::RestoreLastDeletedZone()
{
    co_await m_services.zones->RestoreLastDeletedZone();
}

void VisualModel::HighlightOrSetTabState(vanrik::TabState tab)
{
    if (m_tabState == tab)
        HighlightUISectionNeeded.emit(TabStateToUISection(tab));
    else
        SetTabState(tab);
}

UISection VisualModel::TabStateToUISection(vanrik::TabState tab)
{
    switch (tab) {
    case TabState::InsertActor: return UISection::Actuators;
    case TabState::InsertSensor: return UISection::Sensors;
    case TabState::Systems: return UISection::Systems;
    default: break;
    }
    throw NotImplementedError(QStringLiteral("No sidebar section for tab %1.").arg(int(tab)));
}

bool VisualModel::elementSelected() const
{
    return m_services.selection && m_services.selection->IsPlanElementSelected();
}

bool VisualModel::zoneSelected() const { return m_services.selection && m_services.selection->IsZoneSelected(); }

QCoro::Task<void> VisualModel::CutSelection()
{
    if (elementSelected() && !InViewerMode()) {
        auto element = m_services.selection->SelectedPlanElement();
        co_await m_services.pasteBoard->Cut(element);
        co_await DeletePlanElementInternal(element);
    }
    if (zoneSelected() && !InViewerMode()) {
        auto zone = m_services.selection->SelectedZone();
        co_await m_services.pasteBoard->Cut(zone);
        // A cut zone goes for good: the clipboard holds it, no undo bar follows.
        co_await DeleteZoneInternal(zone, true);
    }
}

QCoro::Task<void> VisualModel::CopySelection()
{
    if (elementSelected())
        co_await m_services.pasteBoard->Copy(m_services.selection->SelectedPlanElement());
    if (zoneSelected())
        co_await m_services.pasteBoard->Copy(m_services.selection->SelectedZone());
}

QCoro::Task<void> VisualModel::PasteSelection()
{
    if (!m_selectedFloor)
        throw InvalidOperationError(QStringLiteral("No Floor Selected"));
    if (!m_services.pasteBoard->CanPaste() || InViewerMode())
        co_return;
    auto pasted = co_await m_services.pasteBoard->Paste(m_selectedFloor);
    m_services.selection->SetSelectedElement(pasted);
}

void VisualModel::selectFloorAt(int delta)
{
    if (!m_selectedFloor || !m_services.floors)
        return;
    const auto floors = m_services.floors->AllFloors();
    if (floors.isEmpty())
        return;
    const int i = int(floors.indexOf(m_selectedFloor));
    const int target = delta < 0 ? std::max(i - 1, 0) : std::min(i + 1, int(floors.size()) - 1);
    SetSelectedFloor(floors[target]);
}

void VisualModel::move(const QVariant& parameter, const QVector2D& step)
{
    SetLastDisplayChangedReason(parameter.metaType() == QMetaType::fromType<DISPLAY_CHANGE_REASON>()
                                    ? parameter.value<DISPLAY_CHANGE_REASON>()
                                    : DISPLAY_CHANGE_REASON::NONE);
    SetDisplayOffset(m_displayOffset + step);
}

void VisualModel::zoom(const QVariant& parameter, bool in, const char* commandName)
{
    QVector2D centre = m_mainPlanSize / 2.0f;
    DISPLAY_CHANGE_REASON reason = DISPLAY_CHANGE_REASON::NONE;
    if (parameter.metaType() == QMetaType::fromType<ZoomParameter>()) {
        const auto pair = parameter.value<ZoomParameter>();
        reason = pair.Reason;
        centre = pair.Point;
    } else if (parameter.metaType() == QMetaType::fromType<DISPLAY_CHANGE_REASON>()) {
        reason = parameter.value<DISPLAY_CHANGE_REASON>();
    } else if (parameter.metaType() == QMetaType::fromType<QVector2D>()) {
        centre = parameter.value<QVector2D>();
    }
    SetLastDisplayChangedReason(reason);
    // The bound is tested before the step: one step may end beyond it.
    if (in ? !(m_scaleFactor < kMaxZoomInScale) : !(MinScaleFactor() < m_scaleFactor))
        return;
    if (m_services.logger)
        m_services.logger->LogDebug(QString::fromLatin1(commandName));
    ZoomTo(centre, in ? m_scaleFactor * kZoomStep : m_scaleFactor / kZoomStep);
}

QVariant VisualModel::CommandParameter(std::shared_ptr<ISelectable> item)
{
    return QVariant::fromValue(std::move(item));
}

std::shared_ptr<ISelectable> VisualModel::ParameterItem(const QVariant& parameter)
{
    if (parameter.metaType() == QMetaType::fromType<std::shared_ptr<ISelectable>>())
        return parameter.value<std::shared_ptr<ISelectable>>();
    return nullptr;
}

// --- commands ---

const std::shared_ptr<ManualRelayCommand>& VisualModel::DeselectAllCommand()
{
    const bool selected = m_services.selection && m_services.selection->SelectedElement();
    return ManualRelayCommand::CreateRelayCommand(
        m_deselectAll, [this](const QVariant&) { m_services.selection->SetSelectedElement(nullptr); }, selected);
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::FocusOnSelection()
{
    const bool selected = m_services.selection && m_services.selection->SelectedElement();
    return ManualRelayCommand::CreateRelayCommand(
        m_focusOnSelection,
        [this](const QVariant&) {
            fireAndForget(m_services.focus->FocusAndSelectElement(m_services.selection->SelectedElement()));
        },
        selected);
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::InsertSensorCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_insertSensor, [this](const QVariant&) { HighlightOrSetTabState(TabState::InsertSensor); }, true);
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::InsertActuatorCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_insertActuator, [this](const QVariant&) { HighlightOrSetTabState(TabState::InsertActor); }, true);
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::ShowSystemsCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_showSystems, [this](const QVariant&) { HighlightOrSetTabState(TabState::Systems); }, true);
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::FloorUpCommand()
{
    return ManualRelayCommand::CreateRelayCommand(m_floorUp, [this](const QVariant&) { selectFloorAt(-1); }, true);
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::FloorDownCommand()
{
    return ManualRelayCommand::CreateRelayCommand(m_floorDown, [this](const QVariant&) { selectFloorAt(1); }, true);
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::MoveUpCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_moveUp, [this](const QVariant& p) { move(p, QVector2D(0, kMoveStep)); }, true);
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::MoveDownCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_moveDown, [this](const QVariant& p) { move(p, QVector2D(0, -kMoveStep)); }, true);
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::MoveLeftCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_moveLeft, [this](const QVariant& p) { move(p, QVector2D(kMoveStep, 0)); }, true);
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::MoveRightCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_moveRight, [this](const QVariant& p) { move(p, QVector2D(-kMoveStep, 0)); }, true);
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::ZoomInCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_zoomIn, [this](const QVariant& p) { zoom(p, true, "ZoomInCommand"); }, true);
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::ZoomOutCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_zoomOut, [this](const QVariant& p) { zoom(p, false, "ZoomOutCommand"); }, true);
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::DeleteZoneCommand()
{
    if (!m_deleteZone) {
        m_deleteZone = std::make_shared<ManualRelayCommand>(
            [this](const QVariant& p) {
                auto zone = std::dynamic_pointer_cast<Zone>(ParameterItem(p));
                if (!zone)
                    throw InvalidOperationError(QStringLiteral("Parameter not a zone."));
                fireAndForget(DeleteZoneInternal(zone, false));
            },
            ManualRelayCommand::CanExecutePredicate([this](const QVariant& p) {
                return !InViewerMode() && std::dynamic_pointer_cast<Zone>(ParameterItem(p)) != nullptr;
            }));
    }
    return m_deleteZone;
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::DeletePlanElement()
{
    if (!m_deletePlanElement) {
        m_deletePlanElement = std::make_shared<ManualRelayCommand>(
            [this](const QVariant& p) {
                auto element = std::dynamic_pointer_cast<PlanElement>(ParameterItem(p));
                if (!element)
                    throw InvalidOperationError(QStringLiteral("Parameter is not a PlanElement"));
                fireAndForget(DeletePlanElementInternal(element));
            },
            ManualRelayCommand::CanExecutePredicate(
                [](const QVariant& p) { return std::dynamic_pointer_cast<PlanElement>(ParameterItem(p)) != nullptr; }));
    }
    return m_deletePlanElement;
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::OpenCommentProperties()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_openCommentProperties,
        [this](const QVariant& p) {
            if (m_services.logger)
                m_services.logger->LogDebug(QStringLiteral("OpenCommentProperties"));
            std::shared_ptr<ISelectable> item = ParameterItem(p);
            CommentPtr comment;
            if (p.metaType() == QMetaType::fromType<CommentParameter>()) {
                const auto pair = p.value<CommentParameter>();
                item = pair.Item;
                comment = pair.Comment;
            }
            fireAndForget(OpenPropertiesWindows(item, QStringLiteral("comments"), comment));
        },
        true);
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::CutCurrentSelection()
{
    const bool enabled = (elementSelected() || zoneSelected()) && !InViewerMode();
    return ManualRelayCommand::CreateRelayCommand(
        m_cut, [this](const QVariant&) { fireAndForget(CutSelection()); }, enabled);
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::CopyCurrentSelection()
{
    const bool enabled = elementSelected() || zoneSelected();
    return ManualRelayCommand::CreateRelayCommand(
        m_copy, [this](const QVariant&) { fireAndForget(CopySelection()); }, enabled);
}

const std::shared_ptr<ManualRelayCommand>& VisualModel::PasteCurrentSelection()
{
    const bool enabled = m_services.pasteBoard && m_services.pasteBoard->CanPaste() && !InViewerMode();
    return ManualRelayCommand::CreateRelayCommand(
        m_paste, [this](const QVariant&) { fireAndForget(PasteSelection()); }, enabled);
}

} // namespace vanrik
