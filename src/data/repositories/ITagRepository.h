#pragma once

#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/WeakEventListener.h"
#include "utility/collections/CollectionChange.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <vector>

namespace vanrik {

class ActorCategory;
class ElementTag;
class IElementRepository;
class IElementTypeRepository;
class IFloorRepository;
class VanrikSystem;

// A property change of one of the repository's tags.
struct AnyTagChangedEventArgs
{
    std::shared_ptr<ElementTag> Tag;
    QString PropertyName;
};

using TagsChangedEventArgs = CollectionChange<std::shared_ptr<ElementTag>>;

// The open project's tags and systems (text tags, the favourites tag, systems and sub-systems).
class ITagRepository
{
public:
    virtual ~ITagRepository() = default;

    // Every tag of the project (systems included), in the repository's order.
    virtual std::vector<std::shared_ptr<ElementTag>> GetTags() const = 0;
    // The first tag with that name (ordinal, case-sensitive), or none.
    virtual std::shared_ptr<ElementTag> GetTag(const QString& name) const = 0;
    // Creates and stores a system; the category may be none.
    virtual QCoro::Task<std::shared_ptr<VanrikSystem>> CreateSystem(QString name,
                                                                    std::shared_ptr<ActorCategory> category) = 0;
    // Deletes the system and its sub-systems; their elements stay.
    virtual QCoro::Task<void> DeleteSystem(std::shared_ptr<VanrikSystem> system) = 0;

    // Added (index -1) after a creation, removed after a deletion, reset once after the restore.
    virtual Signal<const TagsChangedEventArgs&>& TagsChanged() = 0;
    // After any property of any tag changed (and was written).
    virtual Signal<const AnyTagChangedEventArgs&>& AnyTagChanged() = 0;

    // Fills the repository from the project file, once per project, after the elements are loaded.
    virtual QCoro::Task<void> RestoreTags(IElementRepository* elementRepository,
                                          IElementTypeRepository* elementTypeRepository) = 0;
    // Not blank, held by no other tag than tag (which may be none), at most one backslash.
    virtual bool IsValidTagName(const NText& name, const ElementTag* tag) const = 0;
    virtual QCoro::Task<std::shared_ptr<ElementTag>> CreateTag(QString name, QString type) = 0;
    // The first system of that name (ordinal), else a new one.
    virtual QCoro::Task<std::shared_ptr<VanrikSystem>> GetOrCreateSystem(QString name,
                                                                         std::shared_ptr<ActorCategory> category) = 0;
    // Unlinks the tag from its elements and deletes it; the elements stay.
    virtual QCoro::Task<void> DeleteTag(std::shared_ptr<ElementTag> tag) = 0;
    // The elements of source join target, source's sub-systems move under target's super system,
    // then source is deleted. A target that is a sub-system of source is merged into source instead.
    virtual QCoro::Task<void> MergeSystems(std::shared_ptr<VanrikSystem> source,
                                           std::shared_ptr<VanrikSystem> target) = 0;
    // Copies the system (with its sub-systems, unless it is one) and copies of their sensors and
    // actuators, parked in the drawer.
    virtual QCoro::Task<std::shared_ptr<VanrikSystem>> DuplicateSystem(std::shared_ptr<VanrikSystem> system,
                                                                       IElementRepository* elemRepo,
                                                                       IFloorRepository* floorRepo) = 0;
    // "A" and five digits, held by no system of the repository.
    virtual QString CreateNewUniqueOnSiteKey() = 0;
    // name (Copy), name (Copy 2), ... whichever no tag has yet.
    virtual QString GenerateUniqueCopyName(const QString& name) const = 0;
};

// Subscribes listener to TagsChanged without keeping it alive; keep the returned listener and
// Detach() it when done.
template <typename TInstance, typename Handler>
auto AddWeakTagsChangedListener(ITagRepository& repository, const std::shared_ptr<TInstance>& listener,
                                Handler&& handler)
{
    return detail::addWeakListener<TInstance, ITagRepository, TagsChangedEventArgs>(
        repository.TagsChanged(), repository, listener, std::forward<Handler>(handler));
}

} // namespace vanrik
