#include "data/viewmodel/canvas/DrawingCanvasVM.h"

#include "data/model/Actor.h"
#include "data/model/CommonStringFormatters.h"
#include "data/model/Floor.h"
#include "data/model/PlanFlag.h"
#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IAlarmStateChooser.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/ILogger.h"

#include <algorithm>

namespace vanrik {

namespace {

// The area of the zone that is still being drawn: fewer than three corners. None when every area is usable.
struct UnfinishedArea
{
    std::shared_ptr<Floor> floor;
    std::shared_ptr<ZoneArea> area;
};

std::optional<UnfinishedArea> unfinishedArea(const Zone& zone)
{
    for (const auto& floor : zone.GetFloors())
        for (const auto& area : zone.GetZoneAreas(floor.get()))
            if (area && area->StoragePoints().size() < 3)
                return UnfinishedArea{floor, area};
    return std::nullopt;
}

std::vector<std::shared_ptr<PlanElement>> asElements(const Sensor::RelatedSet& related)
{
    const auto actuators = related.toVector();
    return {actuators.begin(), actuators.end()};
}

// A sensor's side: the actuators it and each of its child alarm states trigger.
EqualElementsHolder sensorKey(const Sensor& sensor)
{
    EqualElementsHolder key;
    key.AddRelatedElements(asElements(sensor.RelatedElements()));
    for (const auto& child : sensor.Children()) {
        EqualElementsHolder nested;
        if (auto childSensor = std::dynamic_pointer_cast<Sensor>(child))
            nested.AddRelatedElements(asElements(childSensor->RelatedElements()));
        key.Children.push_back(std::move(nested));
    }
    return key;
}

// An actuator's side: the sensor alarm states that trigger it and each of its child alarm states.
EqualElementsHolder actuatorKey(const std::shared_ptr<Actor>& actuator,
                                const std::unordered_map<const PlanElement*, std::vector<std::shared_ptr<PlanElement>>>& triggeredBy)
{
    auto triggering = [&](const std::shared_ptr<Actor>& a) {
        EqualElementsHolder key;
        if (a)
            if (const auto it = triggeredBy.find(a.get()); it != triggeredBy.end())
                key.AddRelatedElements(it->second);
        return key;
    };
    EqualElementsHolder key = triggering(actuator);
    for (const auto& child : actuator->Children())
        key.Children.push_back(triggering(std::dynamic_pointer_cast<Actor>(child)));
    return key;
}

const QString& commentLabelWithNameFormat()
{
    static const QString format = Resources::Text(u"DrawingCanvasVM_CommentLabelWithName");
    return format;
}

} // namespace

DrawingCanvasVM::DrawingCanvasVM(DrawingCanvasVMServices services) : m_s(std::move(services))
{
    if (m_s.floors)
        m_connections.emplace_back(m_s.floors->FloorsChanged().connect(
            [this](const FloorsChangedEventArgs&) { OnPropertyChanged(ShowInsertPlanButtonProperty); }));
    if (m_s.selection)
        m_connections.emplace_back(m_s.selection->PropertyChanged.connect(
            [this](const QString&) { OnPropertyChanged(CreateLocationBasedCommentLabelProperty); }));
    m_connections.emplace_back(PropertyChanged.connect([this](const QString& name) { onOwnPropertyChanged(name); }));
    if (m_s.project)
        m_connections.emplace_back(
            m_s.project->PropertyChanged.connect([this](const QString&) { OnPropertyChanged(ProjectProperty); }));
    if (m_s.projectInfo)
        m_connections.emplace_back(m_s.projectInfo->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IProjectInfo::InViewerModeProperty)) {
                OnPropertyChanged(ShowInsertPlanButtonProperty);
                OnPropertyChanged(NotInViewerModeProperty);
            } else if (name == QLatin1String(IProjectInfo::FileIsReadOnlyProperty)) {
                OnPropertyChanged(IsFileWriteableProperty);
            }
        }));
}

DrawingCanvasVM::~DrawingCanvasVM()
{
    *m_alive = false;
}

void DrawingCanvasVM::SetModel(std::shared_ptr<VisualModel> value)
{
    Set(m_model, std::move(value), ModelProperty);
}

void DrawingCanvasVM::onOwnPropertyChanged(const QString& name)
{
    if (name == QLatin1String(ModelProperty)) {
        // Only the current model is followed: a model set twice must not refill the zones twice per change.
        m_modelConnections.clear();
        if (m_model) {
            m_modelConnections.emplace_back(m_model->FloorChanged.connect(
                [this](const std::shared_ptr<Floor>&, const std::shared_ptr<Floor>&) {
                    OnPropertyChanged(ShowInsertPlanButtonProperty);
                    UpdateZones();
                }));
            if (m_s.zones)
                m_modelConnections.emplace_back(
                    m_s.zones->ZoneAddedOrRemoved.connect([this](const CollectionChange<ZonePtr>&) { UpdateZones(); }));
        }
        UpdateZones();
        OnPropertyChanged(ShowInsertPlanButtonProperty);
    } else if (name == QLatin1String(ZonesProperty)) {
        OnPropertyChanged(NoZonesProperty);
    } else if (name == QLatin1String(LastFocusedBoxDescriptionProperty)) {
        OnPropertyChanged(CreateLocationBasedCommentLabelProperty);
    }
}

bool DrawingCanvasVM::NotInViewerMode() const
{
    return !(m_s.projectInfo && m_s.projectInfo->InViewerMode());
}

bool DrawingCanvasVM::IsFileWriteable() const
{
    return !(m_s.projectInfo && m_s.projectInfo->FileIsReadOnly());
}

bool DrawingCanvasVM::refusesEdits() const
{
    return !NotInViewerMode() || !IsFileWriteable();
}

bool DrawingCanvasVM::ShowInsertPlanButton() const
{
    return m_model && m_model->SelectedFloor() && !m_model->SelectedFloor()->PlanHash() && NotInViewerMode();
}

std::shared_ptr<Project> DrawingCanvasVM::Project() const
{
    return m_s.project ? m_s.project->Project() : nullptr;
}

QString DrawingCanvasVM::CreateLocationBasedCommentLabel() const
{
    if (!m_lastFocusedBoxDescription.isEmpty())
        return CommonStringFormatters::FormatComposite(commentLabelWithNameFormat(), {m_lastFocusedBoxDescription});
    if (m_s.selection && m_s.selection->IsSystemSelected())
        if (auto system = m_s.selection->SelectedSystem())
            return CommonStringFormatters::FormatComposite(commentLabelWithNameFormat(), {system->BeautifulName()});
    return Resources::Text(u"DrawingCanvasVM_CommentLabelDefault");
}

void DrawingCanvasVM::UpdateZones()
{
    m_zones.Clear();
    if (m_model && m_s.zones) {
        auto list = m_s.zones->GetList(m_model->SelectedFloor().get());
        std::vector<std::pair<QString, ZonePtr>> keyed;
        keyed.reserve(std::size_t(list.size()));
        for (const auto& zone : list)
            keyed.emplace_back(CommonStringFormatters::ToOrderable(zone->Name()), zone);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [key, zone] : keyed)
            m_zones.Add(zone);
    }
    OnPropertyChanged(ZonesProperty);
}

void DrawingCanvasVM::StartSelectingZones(const ZonePtr& zone)
{
    m_selectedZones.clear();
    if (zone)
        m_selectedZones.insert(zone);
}

void DrawingCanvasVM::AddAllButSelectedToHiddenList(const ElementPtr& element)
{
    if (!element || !m_s.elements)
        return;
    if (std::dynamic_pointer_cast<Sensor>(element)) {
        for (const auto& s : m_s.elements->GetListOfSensors())
            if (s != element)
                m_hidden.insert(s);
    } else if (std::dynamic_pointer_cast<Actor>(element)) {
        for (const auto& a : m_s.elements->GetListOfActuators())
            if (a != element)
                m_hidden.insert(a);
    }
}

QCoro::Task<bool> DrawingCanvasVM::StateTransitionIsAllowed(ViewInputState oldState, ViewInputState newState,
                                                            InputStateAboutToChangeEventArgs& args)
{
    if (!m_model || oldState != ViewInputState::AddingZoneCorners || newState != ViewInputState::Normal)
        co_return true;
    ZonePtr zone = m_s.selection ? m_s.selection->SelectedZone() : nullptr;
    if (!zone || zone->IsOnNoFloor() || !unfinishedArea(*zone))
        co_return true;

    // Decided before any suspension: the editor reads Cancel as soon as its handlers return.
    args.Cancel = true;
    if (m_askingAboutZone)
        co_return false;
    m_askingAboutZone = true;
    bool allowed = false;
    try {
        auto question = askAboutUnfinishedZone(zone);
        allowed = co_await question;
    } catch (...) {
        m_askingAboutZone = false;
        throw;
    }
    m_askingAboutZone = false;
    if (allowed && m_model)
        m_model->SetInputState(ViewInputState::Normal);
    co_return allowed;
}

QCoro::Task<bool> DrawingCanvasVM::askAboutUnfinishedZone(ZonePtr zone)
{
    const MessageBoxResult answer = co_await m_s.messages->ShowOkCancel(
        Resources::Text(u"DrawingCanvasVM_ZoneNeedsThreeCorners"), Resources::Text(u"DrawingCanvasVM_InvalidZoneTitle"),
        Resources::Text(u"DrawingCanvasVM_AddCorner"), Resources::Text(u"DrawingCanvasVM_DeleteZone"));
    if (answer != MessageBoxResult::Cancel)
        co_return false;

    if (m_s.selection)
        m_s.selection->SetSelectedElement(nullptr);
    // Only the unfinished outline goes; a zone that still has other areas stays.
    if (auto unfinished = unfinishedArea(*zone))
        zone->DeleteZoneArea(unfinished->floor.get(), unfinished->area);
    if (zone->IsOnNoFloor())
        co_await m_s.zones->Remove(zone);
    co_return true;
}

QCoro::Task<bool> DrawingCanvasVM::ProcessInputStateChanged(ViewInputState, ViewInputState newState,
                                                            std::shared_ptr<ISelectable> selected, QObject* anchor)
{
    const bool hadHidden = !m_hidden.empty();
    m_hidden.clear();
    auto element = std::dynamic_pointer_cast<PlanElement>(selected);

    if (newState == ViewInputState::ConnectingElements && selected) {
        AddAllButSelectedToHiddenList(element);
        if (element && !element->Children().items().empty() && m_s.selection && !m_s.selection->SelectedSubElement()
            && m_s.alarmStates) {
            auto choice = m_s.alarmStates->ChooseAlarmState(element, anchor, nullptr);
            auto chosen = co_await choice;
            if (!chosen) {
                if (m_model)
                    m_model->SetInputState(ViewInputState::Normal);
            } else {
                m_s.selection->SetSelectedSubElement(chosen == element ? nullptr : chosen);
            }
        }
    } else if (m_s.selection) {
        m_s.selection->SetSelectedSubElement(nullptr);
    }

    if (m_model && m_model->InputState() == ViewInputState::CombiningZones)
        StartSelectingZones(std::dynamic_pointer_cast<Zone>(selected));
    co_return hadHidden;
}

void DrawingCanvasVM::selectAndReveal(const ElementPtr& element)
{
    if (!element)
        return;
    if (m_s.selection)
        m_s.selection->SetSelectedElement(element);
    if (!m_s.canvasSettings)
        return;
    if (std::dynamic_pointer_cast<Sensor>(element))
        m_s.canvasSettings->SetShowSensorsOnPlan(true);
    else if (std::dynamic_pointer_cast<Actor>(element))
        m_s.canvasSettings->SetShowActuatorsOnPlan(true);
}

QCoro::Task<void> DrawingCanvasVM::DropElement(ElementPtr element, QVector2D position, std::optional<Guid> typeId)
{
    if (!m_model || refusesEdits())
        co_return;
    ElementPtr dropped;
    if (element) {
        auto floor = m_model->SelectedFloor();
        if (!floor)
            throw InvalidOperationError(QStringLiteral("No floor selected"));
        m_s.floors->MoveElementFromDrawerToFloor(m_s.zones.get(), m_s.elements.get(), element, floor, position);
        if (m_s.logger)
            m_s.logger->LogInformation(QStringLiteral("Dropped on DrawingCanvas: existing element"));
        dropped = element;
    } else if (typeId) {
        m_model->SetInputState(ViewInputState::Normal);
        if (auto type = m_s.types->GetTypeByIdentifier(*typeId)) {
            if (m_s.selection)
                m_s.selection->SetSelectedElement(nullptr);
            auto adding = m_s.create->AddElement(position, type, m_model->SelectedFloor());
            dropped = co_await adding;
            if (m_s.logger)
                m_s.logger->LogInformation(QStringLiteral("Dropped on DrawingCanvas: new element"));
        } else {
            auto message = m_s.messages->Show(Resources::Text(u"DrawingCanvasVM_ElementNotPlaced"));
            co_await message;
        }
    }
    selectAndReveal(dropped);
}

const std::shared_ptr<ManualRelayCommand>& DrawingCanvasVM::DrawingCanvasDrop()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_drop, [this](const QVariant& payload) { fireAndForget(DrawingCanvasDropAsync(payload)); }, true);
}

QCoro::Task<void> DrawingCanvasVM::DrawingCanvasDropAsync(QVariant payload)
{
    if (!m_model || refusesEdits())
        co_return;
    if (payload.canConvert<DragFromDrawerArgs>() && payload.metaType() == QMetaType::fromType<DragFromDrawerArgs>()) {
        const auto args = payload.value<DragFromDrawerArgs>();
        if (args.Position && args.Element && m_model->SelectedFloor())
            m_s.floors->MoveElementFromDrawerToFloor(m_s.zones.get(), m_s.elements.get(), args.Element,
                                                     m_model->SelectedFloor(), *args.Position);
        co_return;
    }
    if (payload.metaType() != QMetaType::fromType<DragFromSidebarArgs>())
        co_return;
    const auto args = payload.value<DragFromSidebarArgs>();
    if (!args.Position)
        co_return;
    m_model->SetInputState(ViewInputState::Normal);
    const auto alive = m_alive;
    if (args.Kind == DragFromSidebarArgs::kPlanFlag) {
        auto adding = m_s.flags->AddNewFlag(*args.Position, m_model->SelectedFloor());
        auto flag = co_await adding;
        if (!*alive)
            co_return;
        if (m_s.selection)
            m_s.selection->SetSelectedElement(flag);
        if (m_s.windows) {
            auto opening = m_s.windows->OpenFlagPropertiesPage(flag, nullptr);
            co_await opening;
        }
        co_return;
    }
    if (!args.ElementTypeId)
        co_return;
    auto type = m_s.types->GetTypeByIdentifier(*args.ElementTypeId);
    if (!type)
        co_return;
    if (m_s.selection)
        m_s.selection->SetSelectedElement(nullptr);
    auto adding = m_s.create->AddElement(*args.Position, type, m_model->SelectedFloor());
    auto element = co_await adding;
    if (*alive && m_s.selection && element)
        m_s.selection->SetSelectedElement(element);
}

QCoro::Task<void> DrawingCanvasVM::PlaceFlag()
{
    if (refusesEdits())
        co_return;
    const auto alive = m_alive;
    auto adding = m_s.flags->AddNewFlag(m_contextMenuOpenPosition, m_model ? m_model->SelectedFloor() : nullptr);
    auto flag = co_await adding;
    if (!*alive)
        co_return;
    if (m_s.selection)
        m_s.selection->SetSelectedElement(flag);
    if (m_s.analytics)
        m_s.analytics->TrackEvent(QStringLiteral("PlaceFlag"));
    if (m_s.windows) {
        auto opening = m_s.windows->OpenFlagPropertiesPage(flag, nullptr);
        co_await opening;
    }
}

DrawingCanvasVM::EqualityProbe DrawingCanvasVM::MakeEqualityProbe(
    const ElementPtr& selected, const std::vector<std::shared_ptr<Sensor>>& allSensors)
{
    EqualityProbe probe;
    probe.selected = selected;
    if (auto sensor = std::dynamic_pointer_cast<Sensor>(selected)) {
        probe.selectedIsSensor = true;
        probe.key = sensorKey(*sensor);
    } else if (auto actuator = std::dynamic_pointer_cast<Actor>(selected)) {
        for (const auto& s : allSensors) {
            if (!s)
                continue;
            for (const auto& member : s->SelfAndChildren())
                if (auto ms = std::dynamic_pointer_cast<Sensor>(member)) {
                    probe.sensorsAndChildren.push_back(ms);
                    for (const auto& related : ms->RelatedElements().toVector())
                        probe.triggeredBy[related.get()].push_back(ms);
                }
        }
        probe.key = actuatorKey(actuator, probe.triggeredBy);
    }
    return probe;
}

bool DrawingCanvasVM::ShouldSetIsSameProperty(const ElementPtr& element, const EqualityProbe& probe)
{
    if (!element || !probe.selected || element == probe.selected)
        return false;
    if (probe.selectedIsSensor) {
        auto sensor = std::dynamic_pointer_cast<Sensor>(element);
        return sensor && probe.key == sensorKey(*sensor);
    }
    auto actuator = std::dynamic_pointer_cast<Actor>(element);
    return actuator && std::dynamic_pointer_cast<Actor>(probe.selected)
        && probe.key == actuatorKey(actuator, probe.triggeredBy);
}

bool DrawingCanvasVM::ShouldSetIsSameProperty(const ElementPtr& element, const ElementPtr& selected,
                                              const std::vector<std::shared_ptr<Sensor>>& allSensors)
{
    if (!element || element == selected)
        return false;
    return ShouldSetIsSameProperty(element, MakeEqualityProbe(selected, allSensors));
}

void DrawingCanvasVM::Dispose()
{
    m_modelConnections.clear();
    m_connections.clear();
}

} // namespace vanrik
