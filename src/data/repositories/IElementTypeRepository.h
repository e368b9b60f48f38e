#pragma once

#include "utility/Guid.h"
#include "utility/collections/ConcurrentReadOnlyObservableCollection.h"

#include <memory>
#include <unordered_set>

namespace vanrik {

class ActorCategory;
class Actortype;
class PlanElementType;
class Sensortype;

// The open project's element types and actuator categories, as far as elements use them.
class IElementTypeRepository
{
public:
    virtual ~IElementTypeRepository() = default;

    virtual ConcurrentReadOnlyObservableCollection<std::shared_ptr<Sensortype>>& Sensortypes() = 0;
    virtual ConcurrentReadOnlyObservableCollection<std::shared_ptr<Actortype>>& Actortypes() = 0;
    virtual ConcurrentReadOnlyObservableCollection<std::shared_ptr<ActorCategory>>& ActorCategories() = 0;

    // Actuator types first, then sensor types; none when no type has the identifier.
    virtual std::shared_ptr<PlanElementType> GetTypeByIdentifier(const Guid& id) const = 0;
    // The actuator types a new sensor of this type is connected to.
    virtual std::unordered_set<std::shared_ptr<Actortype>> GetAutomaticConnections(const Sensortype& type) const = 0;
    // The sensor types a new actuator of this type is connected to.
    virtual std::unordered_set<std::shared_ptr<Sensortype>> GetAutomaticConnections(const Actortype& type) const = 0;
};

} // namespace vanrik
