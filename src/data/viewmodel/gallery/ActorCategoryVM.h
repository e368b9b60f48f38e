#pragma once

#include "data/model/ActorCategory.h"
#include "data/model/Actortype.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <memory>
#include <vector>

namespace vanrik {

class IElementTypeRepository;
class ITagRepository;

// One actuator category of the gallery with its actuator types and its use by systems.
class ActorCategoryVM : public ViewModelBase
{
public:
    static constexpr const char* CanDeleteProperty = "CanDelete";
    static constexpr const char* NoSystemsProperty = "NoSystems";
    static constexpr const char* SystemsCountProperty = "SystemsCount";

    ActorCategoryVM(std::shared_ptr<vanrik::ActorCategory> category, std::shared_ptr<IElementTypeRepository> types,
                    std::shared_ptr<ITagRepository> tags);
    ~ActorCategoryVM() override;

    const std::shared_ptr<vanrik::ActorCategory>& ActorCategory() const noexcept { return m_category; }
    ObservableCollection<std::shared_ptr<Actortype>>& Actortypes() noexcept { return m_actortypes; }

    int SystemsCount() const;
    bool NoSystems() const { return SystemsCount() == 0; }
    bool CanDelete() const { return m_actortypes.Count() == 0 && NoSystems(); }

    // Refills the types: added ones first, then the rest, hidden ones last; by name within each rank.
    void ReloadActortypes();
    // Ends the four subscriptions.
    void Dispose();

private:
    void NotifySystems();

    std::shared_ptr<vanrik::ActorCategory> m_category;
    std::shared_ptr<IElementTypeRepository> m_types;
    std::shared_ptr<ITagRepository> m_tags;
    ObservableCollection<std::shared_ptr<Actortype>> m_actortypes;
    std::vector<ScopedConnection> m_subscriptions;
};

} // namespace vanrik
