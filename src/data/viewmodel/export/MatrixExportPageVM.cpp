#include "data/viewmodel/export/MatrixExportPageVM.h"

#include "data/export/AggregatedPruefbuchExporter.h"
#include "data/export/CompleteMatrixExporter.h"
#include "data/export/DefaultMatrixDesign.h"
#include "data/export/ElementListExporter.h"
#include "data/export/ExportTypeTexts.h"
#include "data/export/MinimalMatrixExporter.h"
#include "data/export/MinimalPruefmatrix.h"
#include "data/export/OverviewMatrixExporter.h"
#include "data/export/PruefbuchExporter.h"
#include "data/export/PruefplanExporter.h"
#include "data/export/TuevDesign.h"
#include "data/export/ZoneExporter.h"
#include "data/export/ZoneMatrixExporter.h"
#include "data/json/JsonCollections.h"
#include "data/json/JsonDocument.h"
#include "data/json/JsonTextEnum.h"
#include "data/json/JsonWriter.h"
#include "data/json/PreviewMessageContracts.h"
#include "data/model/ActorCategory.h"
#include "data/model/Actor.h"
#include "data/model/ColorSchema.h"
#include "data/model/CommonStringFormatters.h"
#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/repositories/ModelSnapshot.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/service/MatrixExportPageVMRegistry.h"
#include "data/settings/IAppSettings.h"
#include "data/strings/Resources.h"
#include "platform/IPolicySettingsService.h"
#include "platform/IStateSaver.h"
#include "platform/IStateSaverFactory.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"
#include "utility/IClock.h"

#include <QCoroFuture>
#include <QCollator>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <exception>

namespace vanrik {

namespace {

// The stored values of the page state.
constexpr const char16_t* kSelectedExportType = u"SelectedExportType";
constexpr const char16_t* kSelectingZoneNeeded = u"SelectingZoneNeeded";
constexpr const char16_t* kSelectingSensorNeeded = u"SelectingSensorNeeded";
constexpr const char16_t* kSelectingActuatorCategoriesNeeded = u"SelectingActuatorCategoriesNeeded";
constexpr const char16_t* kActorCategories = u"ActorCategories";
constexpr const char16_t* kSystems = u"vanrikSystemViewModels";
constexpr const char16_t* kSelectedSensor = u"SelectedSensor";
constexpr const char16_t* kSelectedZone = u"SelectedZone";
constexpr const char16_t* kGroupBySystem = u"GroupBySystem";
constexpr const char16_t* kPreviewVisibleProperties = u"PreviewVisibleProperties";
constexpr const char16_t* kSelectedSortOrderItem = u"SelectedSortOrderItem";
constexpr const char16_t* kMatrixAsInspection = u"MatrixAsInspection";
constexpr const char16_t* kAggregatedPruefbuch = u"AggregatedPruefbuch";
constexpr const char16_t* kHideUnconnectedSensors = u"HideUnconnectedSensors";
constexpr const char16_t* kStoredValues[] = {
    kSelectedExportType, kSelectingZoneNeeded, kSelectingSensorNeeded, kSelectingActuatorCategoriesNeeded,
    kActorCategories,    kSystems,             kSelectedSensor,        kSelectedZone,
    kGroupBySystem,      kPreviewVisibleProperties, kSelectedSortOrderItem, kMatrixAsInspection,
    kAggregatedPruefbuch, kHideUnconnectedSensors,
};

QString name(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// The notifications a change of the export kind raises, in this order.
constexpr const char* kTypeDependents[] = {
    "IsZoneMatrixExportMode",   "IsMatrixExportMode",          "IsMinimalMatrixExportMode",
    "IsOverviewMatrixExportMode", "IsInspectionBookExportMode", "IsInspectionPlanExportMode",
    "IsSensorListExportMode",   "IsActuatorListExportMode",    "IsSomeKindOfMatrixExportMode",
    "IsNonAggregatedMatrixExportMode", "IsFavoriteListExportMode", "IsZoneListExportMode",
    "DescriptionText",          "HasSelectedZoneWithoutSensors",
};

const VanrikColor kDefaultExportColor(0xFF, 0xDD, 0x00, 0xFF);

bool sameCategory(const std::shared_ptr<ActorCategory>& a, const std::shared_ptr<ActorCategory>& b)
{
    if (a == b)
        return true;
    return a && b && a->ActorCategoryId() && a->ActorCategoryId() == b->ActorCategoryId();
}

std::shared_ptr<ActorCategory> categoryOf(const Actor& actuator)
{
    const auto type = actuator.ActorType();
    return type ? type->ActorCategory() : nullptr;
}

int countActuators(const VanrikSystem& system)
{
    int count = 0;
    for (PlanElement* e : system.Elements())
        if (dynamic_cast<Actor*>(e))
            ++count;
    return count;
}

QString joinIds(const std::vector<qint64>& ids)
{
    QStringList parts;
    for (qint64 id : ids)
        parts << QString::number(id);
    return parts.join(u',');
}

// The ids of a stored list; parts that are no number are skipped.
std::vector<qint64> parseIds(const QString& text)
{
    std::vector<qint64> ids;
    if (text.trimmed().isEmpty())
        return ids;
    for (const QString& part : text.split(u','))
        if (const auto id = DotNetFormat::tryParseInt64(part))
            ids.push_back(*id);
    return ids;
}

// Calls apply with the stored value when one of the expected kind is stored; a value of another kind is skipped.
template <typename T>
void load(IStateSaver& state, const char16_t* key, const std::function<void(T)>& apply)
{
    std::optional<T> value;
    try {
        state.LoadProperty<T>([&value](T v) { value = std::move(v); }, name(key));
    } catch (const FormatError&) {
        return;
    }
    if (value)
        apply(std::move(*value));
}

} // namespace

std::shared_ptr<MatrixExportPageVM> MatrixExportPageVM::Create(Services services)
{
    auto registry = services.registry;
    auto viewModel = std::make_shared<MatrixExportPageVM>(std::move(services));
    if (registry)
        registry->Register(viewModel);
    return viewModel;
}

MatrixExportPageVM::MatrixExportPageVM(Services services) : m_services(std::move(services))
{
    if (!m_services.clock)
        m_services.clock = systemClock();
    m_dimensionsArrived.start();
    m_titleArrived.start();
    m_sortOrderValues = ExportSortOrderOption::Options();

    if (m_services.zones)
        m_subscriptions.emplace_back(
            m_services.zones->ZoneAddedOrRemoved.connect([this](const auto&) { onZonesAddedOrRemoved(); }));
    if (m_services.selection)
        m_subscriptions.emplace_back(m_services.selection->SelectionChanged.connect([this](const auto&, const auto&) {
            OnPropertyChanged("CanTransferSensor");
            OnPropertyChanged("CanTransferZone");
        }));

    // The inspection body's design is an administrator's choice; the preview always shows the standard look.
    if (m_services.policies && m_services.policies->UseTuevDesign()) {
        m_design = std::make_shared<TuevDesign>();
        m_previewWarning = Resources::Text(u"Export_PreviewDesignWarning");
    } else {
        m_design = std::make_shared<DefaultMatrixDesign>(*m_services.settings);
    }

    const auto project = m_services.project ? m_services.project->Project() : nullptr;
    if (!project)
        throw InvalidOperationError(QStringLiteral("Project is null"));
    m_subscriptions.emplace_back(project->PropertyChanged.connect([this](const QString& property) {
        if (property == QLatin1String(Project::UserVersionProperty))
            OnPropertyChanged("ProjectVersion");
    }));
    m_state = stateSaver();
    m_self = PropertyChanged.connect([this](const QString& property) { onOwnPropertyChanged(property); });

    const QString region = project->Region();
    for (int i = 0; i <= int(ExportType::QuilletMatrix); ++i) {
        const auto type = ExportType(i);
        m_fileNames[type] = ExportTypeTexts::FileName(type).value_or(QString());
        m_descriptions[type] = ExportTypeTexts::Description(type, region).value_or(QString());
    }
    m_selectedSortOrderItem = m_sortOrderValues.front();

    setZoneList(sortedZones());
    refreshSensorList();

    if (m_services.elements)
        m_subscriptions.emplace_back(m_services.elements->Elements().CollectionChanged.connect([this](const auto&) {
            refreshFilterItems(true);
            refreshSensorList();
            OnPropertyChanged("HasSelectedZoneWithoutSensors");
        }));
    if (m_services.tags) {
        m_subscriptions.emplace_back(
            m_services.tags->TagsChanged.connect([this](const auto&) { refreshFilterItems(true); }));
        m_subscriptions.emplace_back(m_services.tags->AnyTagChanged.connect([this](const AnyTagChangedEventArgs& e) {
            if (e.PropertyName == QLatin1String(VanrikSystem::CategoryProperty))
                refreshFilterItems(true);
        }));
    }

    refreshFilterItems(false);
    if (m_services.usage == Usage::ExportPage)
        RestoreState();
}

MatrixExportPageVM::~MatrixExportPageVM() = default;

std::shared_ptr<IStateSaver> MatrixExportPageVM::stateSaver() const
{
    return m_services.states ? m_services.states->Create(QString::fromLatin1(kStatePrefix)) : nullptr;
}

void MatrixExportPageVM::Dispose()
{
    m_subscriptions.clear();
    Disposed();
}

// ---- Bindable state ----

void MatrixExportPageVM::setSelectedExportType(ExportType value)
{
    Set(m_selectedExportType, value, "SelectedExportType");
    updateSystemsSelectionVisible();
    OnPropertyChanged("IsSelectingZonesEnabled");
    OnPropertyChanged("IsSelectingSensorEnabled");
    OnPropertyChanged("SelectedExportTypeOptionsHeader");
    refreshFilterItems(false);
}

void MatrixExportPageVM::setSelectedSortOrderItem(const ExportSortOrderOption& value)
{
    Set(m_selectedSortOrderItem, value, "SelectedSortOrderItem");
}

void MatrixExportPageVM::setGroupBySystem(bool value)
{
    Set(m_groupBySystem, value, "GroupBySystem");
    updateSystemsSelectionVisible();
}

void MatrixExportPageVM::setHideUnconnectedSensors(bool value)
{
    Set(m_hideUnconnectedSensors, value, "HideUnconnectedSensors");
}

void MatrixExportPageVM::setMatrixAsInspection(bool value)
{
    Set(m_matrixAsInspection, value, "MatrixAsInspection");
}

void MatrixExportPageVM::setAggregatedPruefbuch(bool value)
{
    Set(m_aggregatedPruefbuch, value, "AggregatedPruefbuch");
}

void MatrixExportPageVM::setSelectingZoneNeeded(bool value)
{
    Set(m_selectingZoneNeeded, value, "SelectingZoneNeeded");
}

void MatrixExportPageVM::setSelectingSensorNeeded(bool value)
{
    Set(m_selectingSensorNeeded, value, "SelectingSensorNeeded");
}

void MatrixExportPageVM::setSelectingActuatorCategoriesNeeded(bool value)
{
    Set(m_selectingActuatorCategoriesNeeded, value, "SelectingActuatorCategoriesNeeded");
}

void MatrixExportPageVM::setZoneFilter(vanrik::ZoneFilter value)
{
    Set(m_zoneFilter, value, "ZoneFilter");
}

void MatrixExportPageVM::setSensorList(std::vector<std::shared_ptr<Sensor>> value)
{
    Set(m_sensorList, std::move(value), "SensorList");
}

void MatrixExportPageVM::setSelectedSensor(std::shared_ptr<Sensor> value)
{
    Set(m_selectedSensor, std::move(value), "SelectedSensor");
}

void MatrixExportPageVM::setZoneList(std::vector<std::shared_ptr<Zone>> value)
{
    Set(m_zoneList, std::move(value), "ZoneList");
}

void MatrixExportPageVM::setSelectedZone(std::shared_ptr<Zone> value)
{
    Set(m_selectedZone, std::move(value), "SelectedZone");
}

void MatrixExportPageVM::setIsLoading(bool value)
{
    Set(m_isLoading, value, "IsLoading");
}

void MatrixExportPageVM::setIsPreviewShowing(bool value)
{
    Set(m_isPreviewShowing, value, "IsPreviewShowing");
}

void MatrixExportPageVM::setIsQuilletMatrixPage(bool value)
{
    Set(m_isQuilletMatrixPage, value, "IsQuilletMatrixPage");
    if (value)
        setSelectedExportType(ExportType::QuilletMatrix);
}

void MatrixExportPageVM::setNavigationEnabled(bool value)
{
    Set(m_navigationEnabled, value, "NavigationEnabled");
}

void MatrixExportPageVM::setExportTypePreset(bool value)
{
    Set(m_exportTypePreset, value, "ExportTypePreset");
}

QString MatrixExportPageVM::ProjectVersion() const
{
    const auto project = m_services.project ? m_services.project->Project() : nullptr;
    return project ? project->UserVersion().value_or(QString()) : QString();
}

void MatrixExportPageVM::setProjectVersion(const QString& value)
{
    if (const auto project = m_services.project ? m_services.project->Project() : nullptr)
        project->setUserVersion(value);
}

// ---- Derived members ----

bool MatrixExportPageVM::IsSomeKindOfMatrixExportMode() const
{
    return int(m_selectedExportType) >= 0 && int(m_selectedExportType) <= 5;
}

bool MatrixExportPageVM::IsNonAggregatedMatrixExportMode() const
{
    return is(ExportType::CompleteMatrix) || is(ExportType::Pruefbuch) || is(ExportType::Pruefplan);
}

bool MatrixExportPageVM::IsSelectingZonesEnabled() const
{
    return is(ExportType::CompleteMatrix) || is(ExportType::Pruefbuch);
}

QString MatrixExportPageVM::SelectedExportTypeOptionsHeader() const
{
    switch (m_selectedExportType) {
    case ExportType::CompleteMatrix:
    case ExportType::MinimalMatrix:
    case ExportType::OverviewMatrix:
    case ExportType::ZoneMatrix:
        return Resources::Text(u"MatrixExportPageVM_MatrixOptions");
    case ExportType::Pruefbuch:
        return Resources::Text(u"MatrixExportPageVM_PruefbuchOptions");
    case ExportType::Pruefplan:
        return Resources::Text(u"MatrixExportPageVM_PruefplanOptions");
    default:
        return QString();
    }
}

QString MatrixExportPageVM::DescriptionText() const
{
    const auto it = m_descriptions.find(m_selectedExportType);
    if (it == m_descriptions.end())
        throw KeyNotFoundError(QStringLiteral("No description for the export type %1.").arg(int(m_selectedExportType)));
    return it->second;
}

bool MatrixExportPageVM::HasZones() const
{
    return m_services.zones && !m_services.zones->GetList(nullptr).isEmpty();
}

bool MatrixExportPageVM::CanTransferZone() const
{
    return m_services.selection && m_services.selection->IsZoneSelected() && m_selectingZoneNeeded;
}

bool MatrixExportPageVM::CanTransferSensor() const
{
    return m_services.selection && m_services.selection->IsSensorSelected() && m_selectingSensorNeeded;
}

bool MatrixExportPageVM::HasEmptyCategorySelection() const
{
    if (!m_selectingActuatorCategoriesNeeded)
        return false;
    return std::none_of(m_actorCategories.begin(), m_actorCategories.end(),
                        [](const CategoryItemPtr& item) { return item->Selected(); });
}

bool MatrixExportPageVM::HasSelectedZoneWithoutSensors() const
{
    if (!IsSelectingZonesEnabled() || !m_selectingZoneNeeded || !m_selectedZone || !m_services.elements)
        return false;
    for (const auto& sensor : m_services.elements->GetListOfSensors())
        if (sensor->Zones().Contains(m_selectedZone))
            return false;
    return true;
}

bool MatrixExportPageVM::InViewerMode() const
{
    return m_services.projectInfo && m_services.projectInfo->InViewerMode();
}

QString MatrixExportPageVM::SuggestedFileName(std::optional<DateTime> time) const
{
    const auto it = m_fileNames.find(m_selectedExportType);
    if (it == m_fileNames.end())
        throw KeyNotFoundError(QStringLiteral("No file name for the export type %1.").arg(int(m_selectedExportType)));
    const DateTime t = time ? *time : m_services.clock->now();
    const QString stamp = QStringLiteral("%1-%2-%3 %4-%5-%6")
                              .arg(t.year(), 4, 10, QLatin1Char('0'))
                              .arg(t.month(), 2, 10, QLatin1Char('0'))
                              .arg(t.day(), 2, 10, QLatin1Char('0'))
                              .arg(t.hour(), 2, 10, QLatin1Char('0'))
                              .arg(t.minute(), 2, 10, QLatin1Char('0'))
                              .arg(t.second(), 2, 10, QLatin1Char('0'));
    return it->second + u' ' + stamp;
}

// ---- Reactions ----

void MatrixExportPageVM::onOwnPropertyChanged(const QString& property)
{
    if (property == u"SelectedExportType") {
        for (const char* dependent : kTypeDependents)
            OnPropertyChanged(dependent);
    } else if (property == u"IsSomeKindOfMatrixExportMode") {
        OnPropertyChanged("ShowingEitherOptionsOrPreview");
    } else if (property == u"IsNonAggregatedMatrixExportMode") {
        OnPropertyChanged("ShowingExportSortSelection");
    } else if (property == u"SelectedZone") {
        OnPropertyChanged("HasSelectedZoneWithoutSensors");
    } else if (property == u"ZoneList") {
        setSelectedZone(m_zoneList.empty() ? nullptr : m_zoneList.front());
    } else if (property == u"SensorList") {
        setSelectedSensor(m_sensorList.empty() ? nullptr : m_sensorList.front());
    } else if (property == u"SelectingActuatorCategoriesNeeded") {
        for (const CategoryItemPtr& item : m_actorCategories)
            item->setEnabled(m_selectingActuatorCategoriesNeeded);
        if (!m_restoring)
            selectAllEnabledWhenNoneSelected();
        OnPropertyChanged("HasEmptyCategorySelection");
    } else if (property == u"SelectingSensorNeeded") {
        OnPropertyChanged("CanTransferSensor");
    } else if (property == u"SelectingZoneNeeded") {
        OnPropertyChanged("CanTransferZone");
        setZoneFilter(!m_selectingZoneNeeded             ? ZoneFilter::ShowAllZones
                      : is(ExportType::Pruefbuch) ? ZoneFilter::ShowSelectedZoneAndZonelessSensors
                                                  : ZoneFilter::ShowSelectedZone);
        OnPropertyChanged("HasSelectedZoneWithoutSensors");
    }
}

std::vector<std::shared_ptr<Zone>> MatrixExportPageVM::sortedZones() const
{
    if (!m_services.zones)
        return {};
    const auto list = m_services.zones->GetList(nullptr);
    std::vector<std::pair<QString, std::shared_ptr<Zone>>> keyed;
    for (const auto& zone : list)
        keyed.emplace_back(CommonStringFormatters::ToOrderable(zone->Name()), zone);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<Zone>> zones;
    for (auto& [key, zone] : keyed)
        zones.push_back(std::move(zone));
    return zones;
}

void MatrixExportPageVM::onZonesAddedOrRemoved()
{
    const auto remembered = m_selectedZone;
    setZoneList(sortedZones());
    const bool kept = remembered && std::find(m_zoneList.begin(), m_zoneList.end(), remembered) != m_zoneList.end();
    setSelectedZone(kept ? remembered : (m_zoneList.empty() ? nullptr : m_zoneList.front()));
    OnPropertyChanged("HasZones");
    OnPropertyChanged("HasSelectedZoneWithoutSensors");
}

void MatrixExportPageVM::refreshSensorList()
{
    const auto remembered = m_selectedSensor;
    std::vector<std::pair<QString, std::shared_ptr<Sensor>>> keyed;
    if (m_services.elements)
        for (auto& sensor : m_services.elements->GetListOfSensors())
            keyed.emplace_back(sensor->OrderableFullName(), std::move(sensor));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<Sensor>> sensors;
    for (auto& [key, sensor] : keyed)
        sensors.push_back(std::move(sensor));
    setSensorList(std::move(sensors));
    const bool kept =
        remembered && std::find(m_sensorList.begin(), m_sensorList.end(), remembered) != m_sensorList.end();
    setSelectedSensor(kept ? remembered : (m_sensorList.empty() ? nullptr : m_sensorList.front()));
}

void MatrixExportPageVM::SetSelectedSensor()
{
    if (!m_services.selection || !m_services.selection->IsSensorSelected())
        return;
    setSelectedSensor(std::dynamic_pointer_cast<Sensor>(m_services.selection->SelectedElement()));
}

void MatrixExportPageVM::SetSelectedZone()
{
    if (!m_services.selection || !m_services.selection->IsZoneSelected())
        return;
    setSelectedZone(std::dynamic_pointer_cast<Zone>(m_services.selection->SelectedElement()));
}

// ---- Export ----

QCoro::Task<void> MatrixExportPageVM::DoExport(QIODevice* stream)
{
    setIsLoading(true);
    std::exception_ptr failure;
    try {
        // The sheets are built on a worker while the user may go on editing: they read a copy of the model.
        std::unique_ptr<MatrixExporter> exporter = ExportOfSnapshot(m_selectedExportType);
        co_await exporter->CreateExportDocument(stream);
    } catch (...) {
        failure = std::current_exception();
    }
    // Also after a failure, so the page's buttons come back.
    setIsLoading(false);
    if (failure)
        std::rethrow_exception(failure);
}

std::unique_ptr<MatrixExporter> MatrixExportPageVM::Export(ExportType type)
{
    return exportFrom(type, nullptr);
}

std::unique_ptr<MatrixExporter> MatrixExportPageVM::ExportOfSnapshot(ExportType type)
{
    const auto snapshot = TakeSnapshot();
    auto exporter = exportFrom(type, snapshot);
    exporter->Snapshot = snapshot;
    return exporter;
}

std::shared_ptr<ModelSnapshot> MatrixExportPageVM::TakeSnapshot() const
{
    ModelSnapshot::Sources sources;
    sources.elements = m_services.elements.get();
    sources.zones = m_services.zones.get();
    sources.tags = m_services.tags.get();
    sources.project = m_services.project.get();
    sources.types = m_services.types.get();
    return ModelSnapshot::Take(sources);
}

namespace {

// The copies of the filter's objects; an object the snapshot does not hold drops out, as it is gone from it.
template <typename T>
std::optional<std::vector<std::shared_ptr<T>>> copiesInSnapshot(const ModelSnapshot& snapshot,
                                                                std::optional<std::vector<std::shared_ptr<T>>> items)
{
    if (!items)
        return items;
    std::vector<std::shared_ptr<T>> copies;
    for (const auto& item : *items)
        if (auto copy = snapshot.CopyOf(item))
            copies.push_back(std::move(copy));
    return copies;
}

} // namespace

std::unique_ptr<MatrixExporter> MatrixExportPageVM::exportFrom(ExportType type,
                                                               const std::shared_ptr<ModelSnapshot>& snapshot)
{
    auto [categories, systems] = GetSelectedCatAndSystems();
    std::optional<std::vector<std::shared_ptr<ActorCategory>>> categoryFilter;
    if (m_selectingActuatorCategoriesNeeded)
        categoryFilter = std::move(categories);
    std::optional<std::vector<std::shared_ptr<VanrikSystem>>> systemFilter;
    if (m_groupBySystem && m_selectingActuatorCategoriesNeeded)
        systemFilter = std::move(systems);
    auto zone = m_selectingZoneNeeded ? m_selectedZone : nullptr;
    auto sensor = m_selectingSensorNeeded ? m_selectedSensor : nullptr;
    const ExportSortOrder sortOrder = m_selectedSortOrderItem.Value;

    ITagRepository* tags = m_services.tags.get();
    IElementRepository* elements = m_services.elements.get();
    IZoneRepository* zones = m_services.zones.get();
    IAppSettings* settings = m_services.settings.get();
    IProjectRepository* project = m_services.project.get();
    const auto& clock = m_services.clock;
    if (snapshot) {
        categoryFilter = copiesInSnapshot(*snapshot, std::move(categoryFilter));
        systemFilter = copiesInSnapshot(*snapshot, std::move(systemFilter));
        zone = snapshot->CopyOf(zone);
        sensor = snapshot->CopyOf(sensor);
        tags = snapshot->Tags().get();
        elements = snapshot->Elements().get();
        zones = snapshot->Zones().get();
        project = snapshot->Project().get();
    }

    switch (type) {
    case ExportType::CompleteMatrix:
        return std::make_unique<CompleteMatrixExporter>(categoryFilter, systemFilter, m_design, tags, elements,
                                                        m_groupBySystem, m_hideUnconnectedSensors, settings, project,
                                                        zone, sortOrder, clock);
    case ExportType::MinimalMatrix:
        if (m_matrixAsInspection)
            return std::make_unique<MinimalPruefmatrix>(categoryFilter, m_design, tags, elements, zones, settings,
                                                        project, clock);
        return std::make_unique<MinimalMatrixExporter>(categoryFilter, m_design, tags, elements, zones, settings,
                                                       project, clock);
    case ExportType::OverviewMatrix:
        return std::make_unique<OverviewMatrixExporter>(categoryFilter, m_design, tags, elements, zones, settings,
                                                        project, clock);
    case ExportType::ZoneMatrix:
        return std::make_unique<ZoneMatrixExporter>(categoryFilter, m_design, tags, elements, zones, settings, project,
                                                    clock);
    case ExportType::Pruefbuch:
        if (m_aggregatedPruefbuch)
            return std::make_unique<AggregatedPruefbuchExporter>(categoryFilter, m_design, tags, elements, zones,
                                                                 settings, project, zone, sortOrder, clock);
        return std::make_unique<PruefbuchExporter>(categoryFilter, systemFilter, m_design, tags, elements, zones,
                                                   m_groupBySystem, settings, project, zone, sortOrder, clock);
    case ExportType::AggregatedPruefbuch:
        return std::make_unique<AggregatedPruefbuchExporter>(categoryFilter, m_design, tags, elements, zones, settings,
                                                             project, zone, ExportSortOrder::Alphabetical, clock);
    case ExportType::Pruefplan:
        return std::make_unique<PruefplanExporter>(categoryFilter, systemFilter, m_design, tags, elements,
                                                   m_groupBySystem, sensor, settings, project, sortOrder, clock);
    case ExportType::SensorList:
    case ExportType::ActuatorList:
    case ExportType::FavoriteList:
        return std::make_unique<ElementListExporter>(type, GetAvailableColumns(), m_design, settings, project,
                                                     elements, clock);
    case ExportType::ZoneList:
        return std::make_unique<ZoneExporter>(GetAvailableColumns(), m_design, settings, project, zones, clock);
    default:
        throw InvalidOperationError(QStringLiteral("unknown export type"));
    }
}

// ---- Filter tree ----

bool MatrixExportPageVM::groupsBySystem() const
{
    return !(is(ExportType::MinimalMatrix) || is(ExportType::OverviewMatrix) || is(ExportType::ZoneMatrix));
}

std::vector<std::shared_ptr<VanrikSystem>> MatrixExportPageVM::systems() const
{
    std::vector<std::shared_ptr<VanrikSystem>> out;
    if (m_services.tags)
        for (const auto& tag : m_services.tags->GetTags())
            if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag))
                out.push_back(std::move(system));
    return out;
}

bool MatrixExportPageVM::isSystemUsed(const VanrikSystem& system, std::set<const VanrikSystem*>& visited) const
{
    // A system met a second time counts as unused, so names that refer to each other end.
    if (!visited.insert(&system).second)
        return false;
    if (countActuators(system) > 0)
        return true;
    const QString name = system.Name();
    if (name.isEmpty())
        return false;
    for (const auto& other : systems())
        if (other.get() != &system && other->NameOfSuperSystem() == name && isSystemUsed(*other, visited))
            return true;
    return false;
}

bool MatrixExportPageVM::isSystemUsed(const VanrikSystem& system) const
{
    std::set<const VanrikSystem*> visited;
    return isSystemUsed(system, visited);
}

bool MatrixExportPageVM::isCategoryUsedBySystem(const std::shared_ptr<ActorCategory>& category) const
{
    if (m_services.elements)
        for (const auto& actuator : m_services.elements->GetListOfActuators())
            if (sameCategory(categoryOf(*actuator), category) && !actuator->MainSystem())
                return true;
    for (const auto& system : systems())
        if (!system->IsSubSystem() && sameCategory(system->Category(), category) && isSystemUsed(*system))
            return true;
    return false;
}

bool MatrixExportPageVM::isCategoryUsedPlainly(const std::shared_ptr<ActorCategory>& category) const
{
    if (!m_services.elements)
        return false;
    const auto actuators = m_services.elements->GetListOfActuators();
    return std::any_of(actuators.begin(), actuators.end(),
                       [&](const auto& a) { return sameCategory(categoryOf(*a), category); });
}

bool MatrixExportPageVM::isCategoryUsed(const std::shared_ptr<ActorCategory>& category) const
{
    return groupsBySystem() ? isCategoryUsedBySystem(category) : isCategoryUsedPlainly(category);
}

bool MatrixExportPageVM::systemsSelectionVisible() const
{
    return m_groupBySystem && IsNonAggregatedMatrixExportMode();
}

MatrixExportPageVM::SystemItemPtr MatrixExportPageVM::makeSystemItem(
    const std::shared_ptr<VanrikSystem>& system, const std::vector<std::shared_ptr<VanrikSystem>>& all,
    const std::set<qint64>& selectedSystems, bool withSubSystems) const
{
    std::vector<SystemItemPtr> subSystems;
    if (withSubSystems)
        for (const auto& other : all)
            if (other != system && other->NameOfSuperSystem() == system->Name())
                subSystems.push_back(makeSystemItem(other, all, selectedSystems, false));
    return std::make_shared<VanrikSystemSelectionViewModel>(system, selectedSystems.count(system->SystemId()) > 0,
                                                            isSystemUsed(*system), countActuators(*system),
                                                            std::move(subSystems));
}

void MatrixExportPageVM::rebuildFilterItems()
{
    std::set<qint64> selectedSystems;
    std::set<qint64> selectedCategories;
    for (const CategoryItemPtr& item : m_allItems) {
        if (item->Selected() && item->ActorCategory()->ActorCategoryId())
            selectedCategories.insert(*item->ActorCategory()->ActorCategoryId());
        for (const SystemItemPtr& system : item->Systems()) {
            if (system->Selected())
                selectedSystems.insert(system->System()->SystemId());
            for (const SystemItemPtr& sub : system->SubSystems())
                if (sub->Selected())
                    selectedSystems.insert(sub->System()->SystemId());
        }
    }
    m_itemSubscriptions.clear();
    m_allItems.clear();
    if (!m_services.types)
        return;

    auto categories = m_services.types->ActorCategories().toVector();
    std::stable_sort(categories.begin(), categories.end(),
                     [](const auto& a, const auto& b) { return a->SortIndex() < b->SortIndex(); });
    const auto all = systems();
    const auto actuators = m_services.elements ? m_services.elements->GetListOfActuators()
                                               : std::vector<std::shared_ptr<Actor>>();
    QCollator collator{QLocale()};
    for (const auto& category : categories) {
        if (!isCategoryUsedBySystem(category) && !isCategoryUsedPlainly(category))
            continue;
        const int direct = int(std::count_if(actuators.begin(), actuators.end(), [&](const auto& a) {
            return sameCategory(categoryOf(*a), category) && !a->MainSystem();
        }));
        std::vector<std::shared_ptr<VanrikSystem>> topLevel;
        for (const auto& system : all)
            if (!system->IsSubSystem() && sameCategory(system->Category(), category))
                topLevel.push_back(system);
        std::stable_sort(topLevel.begin(), topLevel.end(),
                         [&collator](const auto& a, const auto& b) { return collator.compare(a->Name(), b->Name()) < 0; });
        std::vector<SystemItemPtr> systemItems;
        for (const auto& system : topLevel)
            systemItems.push_back(makeSystemItem(system, all, selectedSystems, true));
        const bool selected = category->ActorCategoryId() && selectedCategories.count(*category->ActorCategoryId()) > 0;
        auto item = std::make_shared<ActorCategorySelectionViewModel>(category, selected, systemsSelectionVisible(),
                                                                      direct, std::move(systemItems));
        m_itemSubscriptions.emplace_back(item->PropertyChanged.connect([this](const QString& property) {
            if (property == QLatin1String(ActorCategorySelectionViewModel::SelectedProperty)) {
                OnPropertyChanged("HasEmptyCategorySelection");
                requestPreviewRefresh();
            }
        }));
        m_allItems.push_back(std::move(item));
    }
    for (const CategoryItemPtr& item : m_allItems)
        for (const SystemItemPtr& system : item->Systems()) {
            std::vector<SystemItemPtr> level{system};
            level.insert(level.end(), system->SubSystems().begin(), system->SubSystems().end());
            for (const SystemItemPtr& s : level)
                m_itemSubscriptions.emplace_back(s->PropertyChanged.connect([this](const QString& property) {
                    if (property == QLatin1String(VanrikSystemSelectionViewModel::SelectedProperty))
                        requestPreviewRefresh();
                }));
        }
}

void MatrixExportPageVM::refreshFilterItems(bool force)
{
    if (force || m_allItems.empty())
        rebuildFilterItems();
    m_actorCategories.Clear();
    for (const CategoryItemPtr& item : m_allItems) {
        const bool used = isCategoryUsed(item->ActorCategory());
        item->setEnabled(m_selectingActuatorCategoriesNeeded && used);
        if (used)
            m_actorCategories.Add(item);
    }
    OnPropertyChanged("HasEmptyCategorySelection");
}

void MatrixExportPageVM::updateSystemsSelectionVisible()
{
    const bool visible = systemsSelectionVisible();
    for (const CategoryItemPtr& item : m_allItems)
        item->setIsSystemsSelectionVisible(visible);
}

void MatrixExportPageVM::selectAllEnabledWhenNoneSelected()
{
    if (!m_selectingActuatorCategoriesNeeded)
        return;
    if (std::any_of(m_actorCategories.begin(), m_actorCategories.end(),
                    [](const CategoryItemPtr& item) { return item->Selected(); }))
        return;
    asOneRefresh([this] {
        for (const CategoryItemPtr& item : m_actorCategories)
            if (item->Enabled())
                item->setSelected(true);
    });
}

void MatrixExportPageVM::asOneRefresh(const std::function<void()>& action)
{
    m_batching = true;
    m_refreshPending = false;
    try {
        action();
    } catch (...) {
        m_batching = false;
        throw;
    }
    m_batching = false;
    if (m_refreshPending) {
        m_refreshPending = false;
        PreviewNeedsRefresh.emit();
    }
}

void MatrixExportPageVM::requestPreviewRefresh()
{
    if (m_batching)
        m_refreshPending = true;
    else
        PreviewNeedsRefresh.emit();
}

const std::shared_ptr<ManualRelayCommand>& MatrixExportPageVM::SelectAllFilterItemsCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_selectAllCommand, [this](const QVariant&) { asOneRefresh([this] { selectAll(); }); }, true);
}

const std::shared_ptr<ManualRelayCommand>& MatrixExportPageVM::SelectNoFilterItemsCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_selectNoneCommand, [this](const QVariant&) { asOneRefresh([this] { selectNone(); }); }, true);
}

const std::shared_ptr<ManualRelayCommand>& MatrixExportPageVM::InvertFilterSelectionCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_invertCommand, [this](const QVariant&) { asOneRefresh([this] { invert(); }); }, true);
}

void MatrixExportPageVM::selectAll()
{
    for (const CategoryItemPtr& item : m_actorCategories)
        if (item->Enabled())
            item->setSelected(true);
    for (const CategoryItemPtr& item : m_allItems)
        for (const SystemItemPtr& system : item->Systems()) {
            if (system->Enabled())
                system->setSelected(true);
            for (const SystemItemPtr& sub : system->SubSystems())
                if (sub->Enabled())
                    sub->setSelected(true);
        }
}

void MatrixExportPageVM::selectNone()
{
    for (const CategoryItemPtr& item : m_actorCategories)
        item->setSelected(false);
    for (const CategoryItemPtr& item : m_allItems)
        for (const SystemItemPtr& system : item->Systems()) {
            system->setSelected(false);
            for (const SystemItemPtr& sub : system->SubSystems())
                sub->setSelected(false);
        }
}

void MatrixExportPageVM::invert()
{
    struct SystemState
    {
        SystemItemPtr item;
        bool selected;
        std::vector<std::pair<SystemItemPtr, bool>> subSystems;
    };
    struct CategoryState
    {
        CategoryItemPtr item;
        bool selected;
        std::vector<SystemState> systems;
    };
    // New states bottom-up: leaves flip, every parent follows its enabled children.
    std::vector<CategoryState> states;
    for (const CategoryItemPtr& item : m_actorCategories) {
        if (!item->Enabled())
            continue;
        CategoryState category{item, !item->Selected(), {}};
        bool anySystem = false;
        bool anySystemSelected = false;
        for (const SystemItemPtr& system : item->Systems()) {
            if (!system->Enabled())
                continue;
            SystemState s{system, !system->Selected(), {}};
            bool anySub = false;
            bool anySubSelected = false;
            for (const SystemItemPtr& sub : system->SubSystems()) {
                if (!sub->Enabled())
                    continue;
                const bool flipped = !sub->Selected();
                s.subSystems.emplace_back(sub, flipped);
                anySub = true;
                anySubSelected = anySubSelected || flipped;
            }
            if (anySub)
                s.selected = anySubSelected;
            anySystem = true;
            anySystemSelected = anySystemSelected || s.selected;
            category.systems.push_back(std::move(s));
        }
        if (anySystem)
            category.selected = anySystemSelected;
        states.push_back(std::move(category));
    }
    // Applied top-down.
    for (const CategoryState& category : states) {
        category.item->setSelected(category.selected);
        for (const SystemState& system : category.systems) {
            system.item->setSelected(system.selected);
            for (const auto& [sub, selected] : system.subSystems)
                sub->setSelected(selected);
        }
    }
}

std::pair<std::vector<std::shared_ptr<ActorCategory>>, std::vector<std::shared_ptr<VanrikSystem>>>
MatrixExportPageVM::GetSelectedCatAndSystems() const
{
    std::vector<std::shared_ptr<ActorCategory>> categories;
    std::vector<std::shared_ptr<VanrikSystem>> systems;
    for (const CategoryItemPtr& item : m_actorCategories) {
        if (!item->Selected() || !item->ActorCategory())
            continue;
        categories.push_back(item->ActorCategory());
        for (const SystemItemPtr& system : item->Systems()) {
            if (system->Selected() && system->System())
                systems.push_back(system->System());
            for (const SystemItemPtr& sub : system->SubSystems())
                if (sub->Selected() && sub->System())
                    systems.push_back(sub->System());
        }
    }
    return {std::move(categories), std::move(systems)};
}

// ---- State ----

void MatrixExportPageVM::SaveState()
{
    // The properties windows' previews keep the page's stored choices as they are.
    if (m_services.usage != Usage::ExportPage || !m_state)
        return;
    IStateSaver& s = *m_state;
    s.SaveProperty(JsonTextEnum::nameOf(m_selectedExportType, kExportTypeNames), name(kSelectedExportType));
    s.SaveProperty(m_selectingZoneNeeded, name(kSelectingZoneNeeded));
    s.SaveProperty(m_selectingSensorNeeded, name(kSelectingSensorNeeded));
    s.SaveProperty(m_selectingActuatorCategoriesNeeded, name(kSelectingActuatorCategoriesNeeded));
    std::vector<qint64> categoryIds;
    for (const CategoryItemPtr& item : m_actorCategories)
        if (item->Selected() && item->ActorCategory()->ActorCategoryId())
            categoryIds.push_back(*item->ActorCategory()->ActorCategoryId());
    s.SaveProperty(joinIds(categoryIds), name(kActorCategories));
    std::vector<qint64> systemIds;
    for (const CategoryItemPtr& item : m_allItems)
        for (const SystemItemPtr& system : item->Systems()) {
            if (system->Selected())
                systemIds.push_back(system->System()->SystemId());
            for (const SystemItemPtr& sub : system->SubSystems())
                if (sub->Selected())
                    systemIds.push_back(sub->System()->SystemId());
        }
    s.SaveProperty(joinIds(systemIds), name(kSystems));
    const auto sensorId = m_selectedSensor ? m_selectedSensor->PlanElementId() : std::nullopt;
    s.SaveProperty(std::int64_t(sensorId.value_or(-1)), name(kSelectedSensor));
    const auto zoneId = m_selectedZone ? m_selectedZone->Id() : std::nullopt;
    s.SaveProperty(std::int64_t(zoneId.value_or(-1)), name(kSelectedZone));
    s.SaveProperty(m_groupBySystem, name(kGroupBySystem));
    JsonCollections::ExportTypeLists lists;
    for (const auto& [type, names] : m_previewVisibleProperties)
        lists.emplace_back(type, std::vector<NText>(names.begin(), names.end()));
    JsonWriter w;
    JsonCollections::writeDictionaryExportTypeListString(w, lists);
    s.SaveProperty(w.toString(), name(kPreviewVisibleProperties));
    s.SaveProperty(std::int32_t(m_selectedSortOrderItem.Value), name(kSelectedSortOrderItem));
    s.SaveProperty(m_matrixAsInspection, name(kMatrixAsInspection));
    s.SaveProperty(m_aggregatedPruefbuch, name(kAggregatedPruefbuch));
    s.SaveProperty(m_hideUnconnectedSensors, name(kHideUnconnectedSensors));
}

void MatrixExportPageVM::RestoreState()
{
    if (!m_state)
        return;
    IStateSaver& s = *m_state;
    m_restoring = true;
    // Each stored value is read once: whatever happens, all of them go and the next page starts clean.
    struct Finally
    {
        MatrixExportPageVM* vm;
        IStateSaver& s;
        ~Finally()
        {
            for (const char16_t* key : kStoredValues)
                s.RemoveProperty(name(key));
            vm->m_restoring = false;
            try {
                vm->selectAllEnabledWhenNoneSelected();
            } catch (...) {
                // A handler's failure here would end the process from a destructor; the selection stays as it is.
            }
        }
    } finally{this, s};

    if (!m_exportTypePreset)
        load<QString>(s, kSelectedExportType, [this](QString text) {
            // The member name as written (letter case counts), or its number.
            std::optional<ExportType> type;
            for (const auto& [member, memberName] : kExportTypeNames)
                if (text == QStringView(memberName.data(), qsizetype(memberName.size())))
                    type = member;
            if (!type)
                if (const auto number = DotNetFormat::tryParseInt32(text))
                    if (*number >= 0 && *number <= int(ExportType::MinimalPruefplan))
                        type = ExportType(*number);
            if (type)
                setSelectedExportType(*type);
        });
    load<bool>(s, kSelectingZoneNeeded, [this](bool value) {
        setZoneFilter(!value                        ? ZoneFilter::ShowAllZones
                      : is(ExportType::Pruefbuch) ? ZoneFilter::ShowSelectedZoneAndZonelessSensors
                                                  : ZoneFilter::ShowSelectedZone);
        setSelectingZoneNeeded(value);
    });
    load<bool>(s, kSelectingSensorNeeded, [this](bool value) { setSelectingSensorNeeded(value); });
    load<bool>(s, kSelectingActuatorCategoriesNeeded,
               [this](bool value) { setSelectingActuatorCategoriesNeeded(value); });
    load<QString>(s, kActorCategories, [this](QString text) {
        for (qint64 id : parseIds(text)) {
            const auto it = std::find_if(m_actorCategories.begin(), m_actorCategories.end(), [id](const auto& item) {
                return item->ActorCategory()->ActorCategoryId() == std::optional<qint64>(id);
            });
            if (it != m_actorCategories.end())
                (*it)->setSelected(isCategoryUsedPlainly((*it)->ActorCategory()));
        }
    });
    load<QString>(s, kSystems, [this](QString text) {
        for (qint64 id : parseIds(text)) {
            SystemItemPtr found;
            for (const CategoryItemPtr& item : m_allItems) {
                for (const SystemItemPtr& system : item->Systems()) {
                    if (system->System()->SystemId() == id)
                        found = system;
                    for (const SystemItemPtr& sub : system->SubSystems())
                        if (!found && sub->System()->SystemId() == id)
                            found = sub;
                    if (found)
                        break;
                }
                if (found)
                    break;
            }
            if (found)
                found->setSelected(isSystemUsed(*found->System()));
        }
    });
    load<std::int64_t>(s, kSelectedSensor, [this](std::int64_t id) {
        std::shared_ptr<Sensor> sensor;
        if (m_services.elements)
            for (const auto& candidate : m_services.elements->GetListOfSensors())
                if (candidate->PlanElementId() == std::optional<qint64>(id)) {
                    sensor = candidate;
                    break;
                }
        setSelectedSensor(std::move(sensor));
    });
    load<std::int64_t>(s, kSelectedZone, [this](std::int64_t id) {
        std::shared_ptr<Zone> zone;
        if (m_services.zones)
            for (const auto& candidate : m_services.zones->GetList(nullptr))
                if (candidate->Id() == std::optional<qint64>(id)) {
                    zone = candidate;
                    break;
                }
        setSelectedZone(std::move(zone));
    });
    load<std::int32_t>(s, kSelectedSortOrderItem, [this](std::int32_t value) {
        const auto it = std::find_if(m_sortOrderValues.begin(), m_sortOrderValues.end(),
                                     [value](const auto& o) { return int(o.Value) == value; });
        setSelectedSortOrderItem(it != m_sortOrderValues.end() ? *it : m_sortOrderValues.front());
    });
    load<QString>(s, kPreviewVisibleProperties, [this](QString text) {
        PreviewVisiblePropertiesTable table;
        try {
            const auto document = JsonDocument::parse(QStringView(text));
            if (!document.root().isNull())
                for (const auto& [type, list] : JsonCollections::readDictionaryExportTypeListString(document.root()))
                    if (list) {
                        std::vector<QString> names;
                        for (const NText& n : *list)
                            names.push_back(n.value_or(QString()));
                        table.emplace_back(type, std::move(names));
                    }
        } catch (const FormatError&) {
            // A damaged stored table only loses the remembered columns.
            table.clear();
        }
        m_previewVisibleProperties = std::move(table);
    });
    load<bool>(s, kMatrixAsInspection, [this](bool value) { setMatrixAsInspection(value); });
    load<bool>(s, kAggregatedPruefbuch, [this](bool value) { setAggregatedPruefbuch(value); });
    load<bool>(s, kHideUnconnectedSensors, [this](bool value) { setHideUnconnectedSensors(value); });
}

// ---- Preview ----

void MatrixExportPageVM::RefreshDataAndFlags()
{
    const VanrikColor base = m_services.settings ? m_services.settings->ExportColorScheme().value_or(kDefaultExportColor)
                                                 : kDefaultExportColor;
    const ColorSchema family = base.GenerateColorFamily();
    const auto [categories, systems] = GetSelectedCatAndSystems();

    std::vector<std::int64_t> categoryIds;
    for (const auto& category : categories)
        categoryIds.push_back(category->ActorCategoryId().value_or(-1));
    std::vector<std::int64_t> systemIds;
    for (const auto& system : systems)
        systemIds.push_back(system->SystemId());
    m_sentCategoryIds = {categoryIds.begin(), categoryIds.end()};
    m_sentSystemIds = {systemIds.begin(), systemIds.end()};

    std::vector<QString> colors;
    std::vector<QString> textColors;
    for (const VanrikColor& c : {family.Base, family.System, family.SubSystem}) {
        colors.push_back(c.ToString());
        textColors.push_back(c.IdealTextColor().ToString());
    }

    FlagPostResponse flags;
    flags.GroupBySystem = m_groupBySystem || is(ExportType::Pruefplan);
    flags.GroupByCategory = true;
    flags.FilterActuatorCategories = m_selectingActuatorCategoriesNeeded;
    flags.SelectedActuatorCategories = categoryIds;
    flags.SelectedSystemsAndSubsystems = systemIds;
    flags.ZoneFilter = m_zoneFilter;
    flags.SelectedZoneId = m_selectedZone ? m_selectedZone->Id() : std::nullopt;
    flags.FilterSensors = m_selectingSensorNeeded;
    flags.SelectedSensorId = m_selectedSensor ? m_selectedSensor->ExportId().toString() : QString();
    flags.ExportColors = colors;
    flags.ExportTextColors = textColors;
    flags.SelectedExportType = m_selectedExportType;
    flags.ExportSortOrder = m_selectedSortOrderItem.Value;
    m_flagMessageJson = PreviewMessageContracts::ToJson(flags);

    FlagPostResponse quillet;
    quillet.GroupBySystem = false;
    quillet.GroupByCategory = true;
    quillet.ZoneFilter = ZoneFilter::ShowAllZones;
    quillet.ExportColors = colors;
    quillet.ExportTextColors = textColors;
    quillet.SelectedExportType = ExportType::QuilletMatrix;
    quillet.ExportSortOrder = ExportSortOrder::Standard;
    m_quilletFlagMessageJson = PreviewMessageContracts::ToJson(quillet);

    m_featureFlagMessageJson = PreviewMessageContracts::ToJson(FeatureFlagResponse{m_navigationEnabled, true});
}

void MatrixExportPageVM::HandleFilterString(const QString& message)
{
    const auto document = JsonDocument::parse(QStringView(message));
    const JsonElement root = document.root();
    if (root.isNull())
        return;
    std::vector<QString> parts;
    for (const JsonElement& item : root.items())
        parts.push_back(item.getString());
    if (parts.empty())
        return;
    const QString command = parts.front();
    const std::vector<QString> args(parts.begin() + 1, parts.end());

    if (command == u"visible_properties") {
        if (args.size() < 2)
            return;
        const auto number = DotNetFormat::tryParseInt32(args.front());
        if (!number || *number < 0 || *number > int(ExportType::MinimalPruefplan))
            return;
        const auto type = ExportType(*number);
        std::vector<QString> names(args.begin() + 1, args.end());
        const auto it = std::find_if(m_previewVisibleProperties.begin(), m_previewVisibleProperties.end(),
                                     [type](const auto& entry) { return entry.first == type; });
        if (it != m_previewVisibleProperties.end())
            it->second = std::move(names);
        else
            m_previewVisibleProperties.emplace_back(type, std::move(names));
    } else if (command == u"selected_systems") {
        std::unordered_set<std::int64_t> ids;
        for (const QString& a : args)
            if (const auto id = DotNetFormat::tryParseInt64(a))
                ids.insert(*id);
        asOneRefresh([&] {
            const auto apply = [&](const SystemItemPtr& item) {
                if (!item->Enabled() || !item->System())
                    return;
                const std::int64_t key = item->System()->SystemId();
                if (m_sentSystemIds.count(key))
                    item->setSelected(ids.count(key) > 0);
                else if (ids.count(key))
                    item->setSelected(true);
            };
            for (const CategoryItemPtr& category : m_allItems)
                for (const SystemItemPtr& system : category->Systems()) {
                    apply(system);
                    for (const SystemItemPtr& sub : system->SubSystems())
                        apply(sub);
                }
        });
    } else if (command == u"selected_categories") {
        std::unordered_set<std::int64_t> ids;
        for (const QString& a : args)
            if (const auto id = DotNetFormat::tryParseInt64(a))
                ids.insert(*id);
        asOneRefresh([&] {
            for (const CategoryItemPtr& item : m_actorCategories) {
                if (!item->Enabled() || !item->ActorCategory()->ActorCategoryId())
                    continue;
                const std::int64_t key = *item->ActorCategory()->ActorCategoryId();
                if (m_sentCategoryIds.count(key))
                    item->setSelected(ids.count(key) > 0);
                else if (ids.count(key))
                    item->setSelected(true);
            }
        });
    } else if (command == u"table_dimension") {
        if (args.size() < 2)
            throw ArgumentOutOfRangeError(QStringLiteral("table_dimension needs a width and a height."),
                                          QStringLiteral("index"));
        m_previewTableDimensionsKnown = true;
        m_previewTableWidth = DotNetFormat::tryParseDouble(args[0]);
        m_previewTableHeight = DotNetFormat::tryParseDouble(args[1]);
        if (!m_dimensionsArrived.future().isFinished())
            m_dimensionsArrived.finish();
    } else if (command == u"title_received") {
        if (!m_titleArrived.future().isFinished())
            m_titleArrived.finish();
    }
}

std::optional<std::vector<ColumnsAvailable>> MatrixExportPageVM::GetAvailableColumns() const
{
    const std::vector<QString>* names = PreviewVisiblePropertiesOf(m_selectedExportType);
    if (!names)
        return std::nullopt;
    std::vector<ColumnsAvailable> columns;
    for (const QString& n : *names) {
        std::optional<ColumnsAvailable> column;
        for (const auto& [member, memberName] : kColumnsAvailableNames)
            if (n.compare(QStringView(memberName.data(), qsizetype(memberName.size())), Qt::CaseInsensitive) == 0) {
                column = member;
                break;
            }
        if (!column)
            if (const auto number = DotNetFormat::tryParseInt32(n))
                for (const auto& [member, memberName] : kColumnsAvailableNames)
                    if (int(member) == *number)
                        column = member;
        if (!column)
            return std::nullopt;
        columns.push_back(*column);
    }
    return columns;
}

const std::vector<QString>* MatrixExportPageVM::PreviewVisiblePropertiesOf(ExportType type) const
{
    for (const auto& [t, names] : m_previewVisibleProperties)
        if (t == type)
            return &names;
    return nullptr;
}

QCoro::Task<void> MatrixExportPageVM::AwaitDimensionsAndTitleArrival()
{
    // The futures of this moment: a reset after the call leaves this wait alone.
    QFuture<void> dimensions = m_dimensionsArrived.future();
    QFuture<void> title = m_titleArrived.future();
    co_await qCoro(dimensions).waitForFinished();
    co_await qCoro(title).waitForFinished();
}

void MatrixExportPageVM::ResetDimensionsAndTitleArrivalTasks()
{
    m_dimensionsArrived = QPromise<void>();
    m_titleArrived = QPromise<void>();
    m_dimensionsArrived.start();
    m_titleArrived.start();
}

} // namespace vanrik
