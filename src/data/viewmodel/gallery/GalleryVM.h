#pragma once

#include "data/model/Actortype.h"
#include "data/model/PlanElementType.h"
#include "data/model/Sensortype.h"
#include "data/repositories/ElementTypeChangedEventArgs.h"
#include "data/viewmodel/gallery/ActorCategoryVM.h"
#include "utility/ManualRelayCommand.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/CollectionChange.h"
#include "utility/collections/ObservableCollection.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

class IElementConfigurationService;
class IElementRepository;
class IElementTypeRepository;
class IIntervalTimer;
class ILogger;
class IMessageBoxService;
class IOpenDudazaWindowService;
class IProjectInfo;
class IProjectRepository;
class ITagRepository;
class Project;

// The lists of the gallery window: every sensor and actuator type of the project (filtered), and the actuator
// categories. Follows the type repository while updates run; removals, renames and hiding are applied in
// place so long lists keep their scroll position. Counts the catalogue migrations once a burst of model
// changes has been quiet for 200 ms.
class GalleryVM : public ViewModelBase, public std::enable_shared_from_this<GalleryVM>
{
public:
    static constexpr const char* SensorFilterProperty = "SensorFilter";
    static constexpr const char* ActuatorFilterProperty = "ActuatorFilter";
    static constexpr const char* CategoryFilterProperty = "CategoryFilter";
    static constexpr const char* ShowDeletedElementsProperty = "ShowDeletedElements";
    static constexpr const char* AvailableMigrationsProperty = "AvailableMigrations";
    static constexpr const char* HasMigrationsProperty = "HasMigrations";
    static constexpr int kMigrationThrottleMs = 200;

    using SensortypePtr = std::shared_ptr<Sensortype>;
    using ActortypePtr = std::shared_ptr<Actortype>;
    using CategoryVMPtr = std::shared_ptr<ActorCategoryVM>;

    struct Services
    {
        std::shared_ptr<IElementTypeRepository> types;
        std::shared_ptr<ITagRepository> tags;
        std::shared_ptr<IOpenDudazaWindowService> windows;
        std::shared_ptr<IMessageBoxService> messageBoxes;
        std::shared_ptr<IElementConfigurationService> configuration;
        std::shared_ptr<IProjectRepository> projects;
        std::shared_ptr<IProjectInfo> projectInfo;
        std::shared_ptr<IElementRepository> elements;
        // Restarted by every model change; its tick recounts the migrations (a manual one in tests).
        std::shared_ptr<IIntervalTimer> throttleTimer;
        // Hears why a migration count failed; may be null.
        std::shared_ptr<ILogger> logger;
    };

    explicit GalleryVM(Services services);
    ~GalleryVM() override;

    ObservableCollection<SensortypePtr>& Sensors() noexcept { return m_sensors; }
    ObservableCollection<ActortypePtr>& Actuators() noexcept { return m_actuators; }
    ObservableCollection<CategoryVMPtr>& Categories() noexcept { return m_categories; }

    const QString& SensorFilter() const noexcept { return m_sensorFilter; }
    void setSensorFilter(const QString& value) { Set(m_sensorFilter, value, SensorFilterProperty); }
    const QString& ActuatorFilter() const noexcept { return m_actuatorFilter; }
    void setActuatorFilter(const QString& value) { Set(m_actuatorFilter, value, ActuatorFilterProperty); }
    const QString& CategoryFilter() const noexcept { return m_categoryFilter; }
    void setCategoryFilter(const QString& value) { Set(m_categoryFilter, value, CategoryFilterProperty); }
    bool ShowDeletedElements() const noexcept { return m_showDeletedElements; }
    void setShowDeletedElements(bool value) { Set(m_showDeletedElements, value, ShowDeletedElementsProperty); }

    int AvailableMigrations() const noexcept { return m_availableMigrations; }
    void setAvailableMigrations(int value);
    bool HasMigrations() const noexcept { return m_availableMigrations > 0; }
    const std::shared_ptr<ManualRelayCommand>& OpenMigrationWindow();

    // Dragging categories into a new order renumbers them; not while a filter hides some of them.
    bool CanReorderCategories() const { return m_categoryFilter.trimmed().isEmpty(); }

    void RestartUpdates();
    void StopUpdates();
    bool UpdatesRunning() const noexcept { return m_running; }
    QCoro::Task<void> Initialize();
    QCoro::Task<void> RefreshMigrationsCount();
    QCoro::Task<void> SortCategoriesAlphabetically(std::optional<qint64> windowId);
    bool IsTypeAvailable(const PlanElementType& type) const;

private:
    template <typename T>
    void ReloadTypeCollection(ObservableCollection<std::shared_ptr<T>>& target,
                              const std::vector<std::shared_ptr<T>>& source, const QString& filter);
    template <typename T>
    void IncrementalUpdateViewModel(ObservableCollection<std::shared_ptr<T>>& target,
                                    const CollectionChange<std::shared_ptr<T>>& change);
    void ReloadSensors();
    void ReloadActuators();
    void ReloadCategories();
    void ClearCategories();
    void OnElementTypeChanged(const ElementTypeChangedEventArgs& e);
    void OnOwnPropertyChanged(const QString& name);
    void OnCategoriesChanged(const CollectionChange<CategoryVMPtr>& change);
    void OnModelChanged();
    template <typename T>
    void MoveRenamed(ObservableCollection<std::shared_ptr<T>>& target, const std::shared_ptr<T>& type);

    Services m_services;
    std::shared_ptr<vanrik::Project> m_project;
    ObservableCollection<SensortypePtr> m_sensors;
    ObservableCollection<ActortypePtr> m_actuators;
    ObservableCollection<CategoryVMPtr> m_categories;
    QString m_sensorFilter;
    QString m_actuatorFilter;
    QString m_categoryFilter;
    bool m_showDeletedElements = false;
    int m_availableMigrations = 0;
    std::shared_ptr<ManualRelayCommand> m_openMigrationWindow;

    bool m_running = false;
    bool m_rebuildingCategories = false;
    CategoryVMPtr m_removedCategory;
    std::vector<ScopedConnection> m_subscriptions;
    ScopedConnection m_tickSubscription;
};

} // namespace vanrik
