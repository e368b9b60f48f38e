#pragma once

#include "utility/Signal.h"
#include "utility/collections/CollectionChange.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <vector>

namespace vanrik {

class ActorCategory;
class ElementTag;
class VanrikSystem;

// The open project's tags and systems, as far as the element, comment and attachment repositories use them.
class ITagRepository
{
public:
    using TagChange = CollectionChange<std::shared_ptr<ElementTag>>;

    virtual ~ITagRepository() = default;

    // Add with the new tag (index -1) after a tag or system is created, Remove with the tag after it is deleted,
    // Reset once at the end of the restore.
    Signal<const TagChange&> TagsChanged;

    // Every tag of the project (systems included), in the repository's order.
    virtual std::vector<std::shared_ptr<ElementTag>> GetTags() const = 0;
    // The first tag with that name (ordinal, case-sensitive), or none.
    virtual std::shared_ptr<ElementTag> GetTag(const QString& name) const = 0;
    // Creates and stores a system; the category may be none.
    virtual QCoro::Task<std::shared_ptr<VanrikSystem>> CreateSystem(QString name,
                                                                    std::shared_ptr<ActorCategory> category) = 0;
    virtual QCoro::Task<void> DeleteSystem(std::shared_ptr<VanrikSystem> system) = 0;
};

} // namespace vanrik
