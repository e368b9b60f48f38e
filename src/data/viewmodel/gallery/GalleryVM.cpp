#include "data/viewmodel/gallery/GalleryVM.h"

#include "data/config/ConfigChangeSuggestions.h"
#include "data/model/Project.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/IElementConfigurationService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/SearchEngine.h"
#include "data/strings/Resources.h"
#include "utility/FireAndForget.h"
#include "utility/IIntervalTimer.h"
#include "utility/ILogger.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace vanrik {

namespace {

QString nameOf(const PlanElementType& type)
{
    return type.Name().value_or(QString());
}

QCoro::Task<void> keepAliveWhile([[maybe_unused]] std::shared_ptr<GalleryVM> self, QCoro::Task<void> task)
{
    co_await std::move(task);
}

} // namespace

GalleryVM::GalleryVM(Services services) : m_services(std::move(services))
{
    if (m_services.projects)
        m_project = m_services.projects->Project();
}

GalleryVM::~GalleryVM()
{
    m_subscriptions.clear();
    m_tickSubscription.disconnect();
    for (const auto& entry : m_categories)
        entry->Dispose();
}

void GalleryVM::setAvailableMigrations(int value)
{
    Set(m_availableMigrations, value, AvailableMigrationsProperty);
    OnPropertyChanged(HasMigrationsProperty);
}

const std::shared_ptr<ManualRelayCommand>& GalleryVM::OpenMigrationWindow()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_openMigrationWindow,
        [this](const QVariant&) {
            if (m_services.windows)
                fireAndForget(m_services.windows->OpenMigrateConfig());
        },
        true);
}

bool GalleryVM::IsTypeAvailable(const PlanElementType& type) const
{
    const bool quillet = m_services.projectInfo && m_services.projectInfo->InQuilletMode();
    switch (type.Availability()) {
    case PlanElementTypeAvailability::AllProjects:
        return true;
    case PlanElementTypeAvailability::QuilletOnly:
        return quillet;
    case PlanElementTypeAvailability::NotInQuillet:
        return !quillet;
    }
    return false;
}

template <typename T>
void GalleryVM::ReloadTypeCollection(ObservableCollection<std::shared_ptr<T>>& target,
                                     const std::vector<std::shared_ptr<T>>& source, const QString& filter)
{
    const PreparedSearchQuery query = SearchEngine::ProcessSearchQuery(filter);
    target.Clear();
    std::vector<std::shared_ptr<T>> ordered = source;
    QCollator collator{QLocale()};
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(nameOf(*a), nameOf(*b)) < 0; });
    for (const auto& type : ordered) {
        if (!type || (type->Hidden() && !m_showDeletedElements) || !IsTypeAvailable(*type))
            continue;
        if (!SearchEngine::MatchesQuery(query, {type->Name(), type->Abbreviation()}))
            continue;
        target.Add(type);
    }
}

void GalleryVM::ReloadSensors()
{
    ReloadTypeCollection(m_sensors, m_services.types->Sensortypes().toVector(), m_sensorFilter);
}

void GalleryVM::ReloadActuators()
{
    ReloadTypeCollection(m_actuators, m_services.types->Actortypes().toVector(), m_actuatorFilter);
}

template <typename T>
void GalleryVM::IncrementalUpdateViewModel(ObservableCollection<std::shared_ptr<T>>& target,
                                           const CollectionChange<std::shared_ptr<T>>& change)
{
    const auto rebuild = [&] {
        if constexpr (std::is_same_v<T, Sensortype>)
            ReloadSensors();
        else
            ReloadActuators();
    };
    switch (change.action) {
    case CollectionChangeAction::Remove:
        if (change.oldItems.empty()) {
            rebuild();
            return;
        }
        for (const auto& item : change.oldItems)
            target.Remove(item);
        return;
    case CollectionChangeAction::Move: {
        if (change.oldItems.size() != 1) {
            rebuild();
            return;
        }
        const auto& item = change.oldItems.front();
        if (!item)
            return;
        const int index = target.IndexOf(item);
        if (index < 0 || change.newStartingIndex < 0 || change.newStartingIndex >= target.Count()) {
            rebuild();
            return;
        }
        target.Move(index, change.newStartingIndex);
        return;
    }
    default:
        rebuild();
        return;
    }
}

template <typename T>
void GalleryVM::MoveRenamed(ObservableCollection<std::shared_ptr<T>>& target, const std::shared_ptr<T>& type)
{
    const int index = target.IndexOf(type);
    if (index < 0) {
        IncrementalUpdateViewModel(target, CollectionChange<std::shared_ptr<T>>::move(type, -1, -1));
        return;
    }
    // The place the rebuilt list would give it: before the first other type that sorts after the new name.
    QCollator collator{QLocale()};
    const QString name = nameOf(*type);
    int newIndex = 0;
    int position = 0;
    bool found = false;
    for (const auto& other : target) {
        if (other == type)
            continue;
        if (collator.compare(nameOf(*other), name) > 0) {
            newIndex = position;
            found = true;
            break;
        }
        ++position;
    }
    if (!found)
        newIndex = target.Count() - 1;
    IncrementalUpdateViewModel(target, CollectionChange<std::shared_ptr<T>>::move(type, index, newIndex));
}

void GalleryVM::OnElementTypeChanged(const ElementTypeChangedEventArgs& e)
{
    const auto sensor = std::dynamic_pointer_cast<Sensortype>(e.ElementType);
    const auto actuator = std::dynamic_pointer_cast<Actortype>(e.ElementType);
    if (e.PropertyChange == QLatin1String(PlanElementType::HiddenProperty) && !m_showDeletedElements) {
        if (sensor) {
            IncrementalUpdateViewModel(m_sensors, sensor->Hidden() ? CollectionChange<SensortypePtr>::remove({sensor})
                                                                   : CollectionChange<SensortypePtr>::add({sensor}));
        } else if (actuator) {
            IncrementalUpdateViewModel(m_actuators, actuator->Hidden()
                                                        ? CollectionChange<ActortypePtr>::remove({actuator})
                                                        : CollectionChange<ActortypePtr>::add({actuator}));
        }
    } else if (e.PropertyChange == QLatin1String(PlanElementType::NameProperty)) {
        if (sensor)
            MoveRenamed(m_sensors, sensor);
        else if (actuator)
            MoveRenamed(m_actuators, actuator);
    }
}

void GalleryVM::OnOwnPropertyChanged(const QString& name)
{
    if (name == QLatin1String(ShowDeletedElementsProperty)) {
        if (m_showDeletedElements) {
            ReloadActuators();
            ReloadSensors();
            return;
        }
        std::vector<ActortypePtr> hiddenActuators;
        for (const auto& type : m_services.types->Actortypes().toVector())
            if (type->Hidden())
                hiddenActuators.push_back(type);
        std::vector<SensortypePtr> hiddenSensors;
        for (const auto& type : m_services.types->Sensortypes().toVector())
            if (type->Hidden())
                hiddenSensors.push_back(type);
        if (!hiddenActuators.empty())
            IncrementalUpdateViewModel(m_actuators, CollectionChange<ActortypePtr>::remove(hiddenActuators));
        if (!hiddenSensors.empty())
            IncrementalUpdateViewModel(m_sensors, CollectionChange<SensortypePtr>::remove(hiddenSensors));
    } else if (name == QLatin1String(SensorFilterProperty)) {
        ReloadSensors();
    } else if (name == QLatin1String(ActuatorFilterProperty)) {
        ReloadActuators();
    } else if (name == QLatin1String(CategoryFilterProperty)) {
        ReloadCategories();
    }
}

void GalleryVM::ClearCategories()
{
    const bool wasRebuilding = std::exchange(m_rebuildingCategories, true);
    try {
        std::vector<CategoryVMPtr> old = m_categories.items();
        m_categories.Clear();
        for (const auto& entry : old)
            entry->Dispose();
    } catch (...) {
        m_rebuildingCategories = wasRebuilding;
        throw;
    }
    m_rebuildingCategories = wasRebuilding;
}

void GalleryVM::ReloadCategories()
{
    const PreparedSearchQuery query = SearchEngine::ProcessSearchQuery(m_categoryFilter);
    const bool wasRebuilding = std::exchange(m_rebuildingCategories, true);
    try {
        ClearCategories();
        auto categories = m_services.types->ActorCategories().toVector();
        std::stable_sort(categories.begin(), categories.end(),
                         [](const auto& a, const auto& b) { return a->SortIndex() < b->SortIndex(); });
        for (const auto& category : categories) {
            if (SearchEngine::MatchesQuery(query, {category->Name()}))
                m_categories.Add(std::make_shared<ActorCategoryVM>(category, m_services.types, m_services.tags));
        }
    } catch (...) {
        m_rebuildingCategories = wasRebuilding;
        throw;
    }
    m_rebuildingCategories = wasRebuilding;
}

void GalleryVM::OnCategoriesChanged(const CollectionChange<CategoryVMPtr>& change)
{
    if (m_rebuildingCategories)
        return;
    if (change.action == CollectionChangeAction::Remove) {
        if (!m_removedCategory && !change.oldItems.empty())
            m_removedCategory = change.oldItems.front();
    } else if (change.action == CollectionChangeAction::Add && m_removedCategory) {
        const bool reordered = !change.newItems.empty() && change.newItems.front() == m_removedCategory;
        m_removedCategory.reset();
        if (reordered && CanReorderCategories()) {
            const std::vector<CategoryVMPtr> shown = m_categories.items();
            for (int i = 0; i < int(shown.size()); ++i)
                shown[std::size_t(i)]->ActorCategory()->setSortIndex(i);
        }
    }
}

void GalleryVM::OnModelChanged()
{
    if (m_services.throttleTimer)
        m_services.throttleTimer->Start(kMigrationThrottleMs);
}

void GalleryVM::RestartUpdates()
{
    if (m_running)
        return;
    m_running = true;
    auto& types = *m_services.types;
    m_subscriptions.emplace_back(
        types.ElementTypeChanged.connect([this](const ElementTypeChangedEventArgs& e) { OnElementTypeChanged(e); }));
    m_subscriptions.emplace_back(types.ElementTypeChanged.connect([this](const auto&) { OnModelChanged(); }));
    m_subscriptions.emplace_back(types.ActuatorCategoriesChanged.connect([this](const auto&) { OnModelChanged(); }));
    m_subscriptions.emplace_back(types.Sensortypes().CollectionChanged.connect([this](const auto&) { OnModelChanged(); }));
    m_subscriptions.emplace_back(types.Actortypes().CollectionChanged.connect([this](const auto&) { OnModelChanged(); }));
    if (m_services.throttleTimer) {
        m_tickSubscription = m_services.throttleTimer->Tick.connect([this] {
            m_services.throttleTimer->Stop();
            auto self = shared_from_this();
            auto refresh = RefreshMigrationsCount();
            fireAndForget(keepAliveWhile(std::move(self), std::move(refresh)));
        });
    }
    m_subscriptions.emplace_back(types.Sensortypes().CollectionChanged.connect(
        [this](const CollectionChange<SensortypePtr>& change) { IncrementalUpdateViewModel(m_sensors, change); }));
    m_subscriptions.emplace_back(types.Actortypes().CollectionChanged.connect(
        [this](const CollectionChange<ActortypePtr>& change) { IncrementalUpdateViewModel(m_actuators, change); }));
    m_subscriptions.emplace_back(PropertyChanged.connect([this](const QString& name) { OnOwnPropertyChanged(name); }));
    m_subscriptions.emplace_back(types.ActuatorCategoriesChanged.connect([this](const CategoryChangedEventArgs& e) {
        if (e.TypeOfChange() == CategoryChangeType::Added) {
            ReloadCategories();
        } else if (e.TypeOfChange() == CategoryChangeType::Deleted) {
            const auto it = std::find_if(m_categories.begin(), m_categories.end(),
                                         [&](const auto& entry) { return entry->ActorCategory() == e.Category(); });
            if (it == m_categories.end()) {
                ReloadCategories();
                return;
            }
            const CategoryVMPtr entry = *it;
            const bool wasRebuilding = std::exchange(m_rebuildingCategories, true);
            m_categories.Remove(entry);
            m_rebuildingCategories = wasRebuilding;
            entry->Dispose();
        }
    }));
    m_subscriptions.emplace_back(
        m_categories.CollectionChanged.connect([this](const CollectionChange<CategoryVMPtr>& c) { OnCategoriesChanged(c); }));
    ReloadActuators();
    ReloadSensors();
    ReloadCategories();
}

void GalleryVM::StopUpdates()
{
    if (!m_running)
        return;
    m_running = false;
    m_subscriptions.clear();
    m_tickSubscription.disconnect();
    if (m_services.throttleTimer)
        m_services.throttleTimer->Stop();
    ClearCategories();
}

QCoro::Task<void> GalleryVM::Initialize()
{
    co_await RefreshMigrationsCount();
}

QCoro::Task<void> GalleryVM::RefreshMigrationsCount()
{
    if (!m_services.configuration || !m_services.elements)
        co_return;
    NText region;
    if (m_project)
        region = m_project->Region();
    try {
        auto items = co_await ConfigChangeSuggestions::CreateConfigMigrationSuggestions(
            *m_services.configuration, *m_services.types, *m_services.elements, region);
        setAvailableMigrations(int(items.size()));
    } catch (const std::exception& e) {
        // The catalogue is missing, unreadable or damaged: the count keeps its value; the gallery goes on.
        if (m_services.logger)
            m_services.logger->LogWarning(QStringLiteral("The catalogue migrations could not be counted"), {}, &e);
    }
}

QCoro::Task<void> GalleryVM::SortCategoriesAlphabetically(std::optional<qint64> windowId)
{
    auto self = shared_from_this();
    const MessageBoxResult result = co_await m_services.messageBoxes->ShowOkCancel(
        Resources::Text(u"GalleryVM_SortCategoriesConfirm"), Resources::Get(u"GalleryVM_SortCategoriesTitle"),
        Resources::Get(u"GalleryVM_SortButton"), Resources::Get(u"GalleryVM_CancelButton"), {}, windowId);
    if (result != MessageBoxResult::OK)
        co_return;
    auto categories = m_services.types->ActorCategories().toVector();
    QCollator collator{QLocale()};
    std::stable_sort(categories.begin(), categories.end(), [&](const auto& a, const auto& b) {
        return collator.compare(a->Name().value_or(QString()), b->Name().value_or(QString())) < 0;
    });
    for (int i = 0; i < int(categories.size()); ++i)
        categories[std::size_t(i)]->setSortIndex(i);
    ReloadCategories();
}

} // namespace vanrik
