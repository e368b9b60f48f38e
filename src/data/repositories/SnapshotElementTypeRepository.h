#pragma once

#include "data/repositories/IElementTypeRepository.h"
#include "utility/collections/ObservableCollection.h"

#include <mutex>

namespace vanrik {

// The catalogue of a snapshot of the model (ModelSnapshot): its sensor types, actuator types and categories in the
// model's order. Only these lists are offered; every other call is refused.
class SnapshotElementTypeRepository final : public IElementTypeRepository
{
public:
    SnapshotElementTypeRepository(std::vector<SensortypePtr> sensortypes, std::vector<ActortypePtr> actortypes,
                                  std::vector<CategoryPtr> categories);
    ~SnapshotElementTypeRepository() override;

    ConcurrentReadOnlyObservableCollection<SensortypePtr>& Sensortypes() const override { return m_sensortypes; }
    ConcurrentReadOnlyObservableCollection<ActortypePtr>& Actortypes() const override { return m_actortypes; }
    ConcurrentReadOnlyObservableCollection<CategoryPtr>& ActorCategories() const override { return m_categories; }

    bool DefaultConfigLoaded() const override { return true; }
    void setDefaultConfigLoaded(bool value) override;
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

private:
    std::shared_ptr<std::recursive_mutex> m_lock = std::make_shared<std::recursive_mutex>();
    mutable ConcurrentReadOnlyObservableCollection<SensortypePtr> m_sensortypes;
    mutable ConcurrentReadOnlyObservableCollection<ActortypePtr> m_actortypes;
    mutable ConcurrentReadOnlyObservableCollection<CategoryPtr> m_categories;
};

} // namespace vanrik
