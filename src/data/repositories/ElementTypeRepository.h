#pragma once

#include "data/database/IElementTypeDatabaseService.h"
#include "data/repositories/IElementTypeRepository.h"
#include "utility/collections/ObservableCollection.h"
#include "utility/collections/PausibleObservableCollection.h"

#include <functional>
#include <mutex>
#include <unordered_map>

namespace vanrik {

class ElementTypeRepository : public IElementTypeRepository
{
public:
    explicit ElementTypeRepository(std::shared_ptr<IElementTypeDatabaseService> databaseService);
    ~ElementTypeRepository() override;

    ConcurrentReadOnlyObservableCollection<SensortypePtr>& Sensortypes() const override { return *m_sensortypesView; }
    ConcurrentReadOnlyObservableCollection<ActortypePtr>& Actortypes() const override { return *m_actortypesView; }
    ConcurrentReadOnlyObservableCollection<CategoryPtr>& ActorCategories() const override
    {
        return *m_categoriesView;
    }

    bool DefaultConfigLoaded() const override { return m_defaultConfigLoaded; }
    void setDefaultConfigLoaded(bool value) override { m_defaultConfigLoaded = value; }

    QCoro::Task<void> RestoreTypes() override;

    std::shared_ptr<PlanElementType> GetTypeByIdentifier(const Guid& identifier) const override;
    std::shared_ptr<PlanElementType> GetTypeByName(const NText& name, bool searchSensors,
                                                   bool searchActuators) const override;
    std::unordered_set<ActortypePtr> GetAutomaticConnections(const SensortypePtr& sensortype) const override;
    std::unordered_set<SensortypePtr> GetAutomaticConnections(const ActortypePtr& actortype) const override;
    int GetNextActorCategorySortIndex() const override;

    QCoro::Task<void> InsertSensorType(SensortypePtr s) override;
    QCoro::Task<void> InsertActorType(ActortypePtr a, NText categoryName) override;
    QCoro::Task<void> InsertSensorTypes(std::vector<SensortypePtr> types) override;
    QCoro::Task<void> InsertActorTypes(std::vector<std::pair<ActortypePtr, NText>> actuators) override;
    QCoro::Task<void> InsertCatalogue(std::vector<SensortypePtr> sensors,
                                      std::vector<std::pair<ActortypePtr, NText>> actuators) override;
    bool HasStoredSensortypes() const override;
    bool HasStoredActortypes() const override;
    QCoro::Task<void> Duplicate(std::shared_ptr<PlanElementType> type) override;

    QCoro::Task<CategoryPtr> InsertCategory(NText name) override;
    QCoro::Task<CategoryPtr> FindOrCreateCategoryInternal(NText name, bool callerHoldsTransaction) override;
    QCoro::Task<void> DeleteCategory(CategoryPtr category) override;

    // The first free "<name> (n)" among types of the searched kinds; a trailing " (n)" of the name is dropped
    // first.
    QString GenerateDuplicateName(const NText& name, bool searchSensors, bool searchActuators) const;

private:
    struct CategoryInsert
    {
        CategoryPtr category;
        bool created = false;
    };

    void SubscribeSensortype(const SensortypePtr& type);
    void SubscribeActortype(const ActortypePtr& type);
    void SubscribeCategory(const CategoryPtr& category);
    void OnSensortypeChanged(const SensortypePtr& type, const QString& propertyName);
    void OnActortypeChanged(const ActortypePtr& type, const QString& propertyName);
    QCoro::Task<void> OnCategoryChanged(CategoryPtr category, QString propertyName);
    QCoro::Task<void> WriteType(std::shared_ptr<PlanElementType> type, std::function<QCoro::Task<void>()> write);
    IElementTypeDatabaseService::CategoryMap CategoriesById() const;

    QCoro::Task<CategoryInsert> FindOrCreateCategory(NText name, bool callerHoldsTransaction);
    // A category this repository created in a batch that was then rolled back: it leaves the list again.
    void ForgetCategory(const CategoryPtr& category);
    // The category of that name, added to the list without a row when missing (read-only projects).
    CategoryPtr FindOrAddCategoryInMemory(const NText& name);

    template <typename T>
    static void AppendBatch(PausibleObservableCollection<std::shared_ptr<T>>& list, std::recursive_mutex& lock,
                            const QList<std::shared_ptr<T>>& items);

    std::shared_ptr<std::recursive_mutex> m_sensortypesLock;
    std::shared_ptr<PausibleObservableCollection<SensortypePtr>> m_sensortypes;
    std::unique_ptr<ConcurrentReadOnlyObservableCollection<SensortypePtr>> m_sensortypesView;
    std::shared_ptr<std::recursive_mutex> m_actortypesLock;
    std::shared_ptr<PausibleObservableCollection<ActortypePtr>> m_actortypes;
    std::unique_ptr<ConcurrentReadOnlyObservableCollection<ActortypePtr>> m_actortypesView;
    std::shared_ptr<std::recursive_mutex> m_categoriesLock;
    std::shared_ptr<ObservableCollection<CategoryPtr>> m_categories;
    std::unique_ptr<ConcurrentReadOnlyObservableCollection<CategoryPtr>> m_categoriesView;
    std::shared_ptr<IElementTypeDatabaseService> m_databaseService;
    bool m_defaultConfigLoaded = false;
    // While a refused write sets a type or category back to what the file holds: nothing is written.
    std::shared_ptr<bool> m_showingStored = std::make_shared<bool>(false);
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    std::vector<ScopedConnection> m_typeSubscriptions;
    std::unordered_map<const ActorCategory*, ScopedConnection> m_categorySubscriptions;
};

} // namespace vanrik
