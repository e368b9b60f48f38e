#pragma once

#include "data/model/ActorCategory.h"
#include "data/model/Actortype.h"
#include "data/model/Sensortype.h"
#include "data/repositories/CategoryChangedEventArgs.h"
#include "data/repositories/ElementTypeChangedEventArgs.h"
#include "utility/Guid.h"
#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/collections/ConcurrentReadOnlyObservableCollection.h"

#include <QCoroTask>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vanrik {

// The open project's catalogue of sensor types, actuator types (hidden ones included) and actuator categories.
// Every change is written through to the project file and then announced.
class IElementTypeRepository
{
public:
    using SensortypePtr = std::shared_ptr<Sensortype>;
    using ActortypePtr = std::shared_ptr<Actortype>;
    using CategoryPtr = std::shared_ptr<ActorCategory>;

    virtual ~IElementTypeRepository() = default;

    // A type's property changed (after its write-through started).
    Signal<const ElementTypeChangedEventArgs&> ElementTypeChanged;
    // Categories added, changed (after the write) and deleted.
    Signal<const CategoryChangedEventArgs&> ActuatorCategoriesChanged;

    virtual ConcurrentReadOnlyObservableCollection<SensortypePtr>& Sensortypes() const = 0;
    virtual ConcurrentReadOnlyObservableCollection<ActortypePtr>& Actortypes() const = 0;
    virtual ConcurrentReadOnlyObservableCollection<CategoryPtr>& ActorCategories() const = 0;

    // Set by the catalogue loader once it has inserted a new project's types; RestoreTypes then loads nothing.
    virtual bool DefaultConfigLoaded() const = 0;
    virtual void setDefaultConfigLoaded(bool value) = 0;

    virtual QCoro::Task<void> RestoreTypes() = 0;

    // Actuator types first.
    virtual std::shared_ptr<PlanElementType> GetTypeByIdentifier(const Guid& identifier) const = 0;
    // Exact name or abbreviation (the abbreviation getter falls back to the name); actuator types first.
    virtual std::shared_ptr<PlanElementType> GetTypeByName(const NText& name, bool searchSensors,
                                                           bool searchActuators) const = 0;
    // The connections a new element of the type gets automatically.
    virtual std::unordered_set<ActortypePtr> GetAutomaticConnections(const SensortypePtr& sensortype) const = 0;
    virtual std::unordered_set<SensortypePtr> GetAutomaticConnections(const ActortypePtr& actortype) const = 0;
    virtual int GetNextActorCategorySortIndex() const = 0;

    virtual QCoro::Task<void> InsertSensorType(SensortypePtr s) = 0;
    virtual QCoro::Task<void> InsertActorType(ActortypePtr a, NText categoryName) = 0;
    // One write transaction and one reset notification for the whole batch.
    virtual QCoro::Task<void> InsertSensorTypes(std::vector<SensortypePtr> types) = 0;
    virtual QCoro::Task<void> InsertActorTypes(std::vector<std::pair<ActortypePtr, NText>> actuators) = 0;
    // Both batches in one write transaction, so a project never keeps half a catalogue.
    virtual QCoro::Task<void> InsertCatalogue(std::vector<SensortypePtr> sensors,
                                              std::vector<std::pair<ActortypePtr, NText>> actuators) = 0;
    // Whether the project file holds any sensor (actuator) type.
    virtual bool HasStoredSensortypes() const = 0;
    virtual bool HasStoredActortypes() const = 0;
    virtual QCoro::Task<void> Duplicate(std::shared_ptr<PlanElementType> type) = 0;

    virtual QCoro::Task<CategoryPtr> InsertCategory(NText name) = 0;
    virtual QCoro::Task<CategoryPtr> FindOrCreateCategoryInternal(NText name, bool callerHoldsTransaction) = 0;
    virtual QCoro::Task<void> DeleteCategory(CategoryPtr category) = 0;
};

} // namespace vanrik
