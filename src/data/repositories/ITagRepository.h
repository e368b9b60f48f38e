#pragma once

#include "utility/Errors.h"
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

// The open project's tags and systems, as far as the element, comment and attachment repositories use them.
class ITagRepository
{
public:
    using TagChange = CollectionChange<std::shared_ptr<ElementTag>>;

    virtual ~ITagRepository() = default;

    // Add with the new tag (index -1) after a tag or system is created, Remove with the tag after it is deleted,
    // Reset once at the end of the restore.
    Signal<const TagChange&> TagsChanged;
    // After any property of any tag changed (and was written).
    Signal<const AnyTagChangedEventArgs&> AnyTagChanged;

    // Every tag of the project (systems included), in the repository's order.
    virtual std::vector<std::shared_ptr<ElementTag>> GetTags() const = 0;
    // The first tag with that name (ordinal, case-sensitive), or none.
    virtual std::shared_ptr<ElementTag> GetTag(const QString& name) const = 0;
    // Creates and stores a system; the category may be none.
    virtual QCoro::Task<std::shared_ptr<VanrikSystem>> CreateSystem(QString name,
                                                                    std::shared_ptr<ActorCategory> category) = 0;
    // Deletes the system and its sub-systems; their elements stay.
    virtual QCoro::Task<void> DeleteSystem(std::shared_ptr<VanrikSystem> system) = 0;

    // Between these two calls, new and removed links between tags and elements are kept and then written to the
    // project file as one unit by EndBulkWrite (tagging thousands of elements then costs one commit, not thousands).
    // The calls nest; the outermost EndBulkWrite writes. Without a database behind the repository they do nothing.
    virtual void BeginBulkWrite() {}
    virtual QCoro::Task<void> EndBulkWrite() { co_return; }

    // The rest is only offered by the repository itself; stand-ins in tests need not provide it.

    // Fills the repository from the project file, once per project, after the elements are loaded.
    virtual QCoro::Task<void> RestoreTags(IElementRepository* elementRepository,
                                          IElementTypeRepository* elementTypeRepository)
    {
        (void)elementRepository;
        (void)elementTypeRepository;
        throw notOffered();
    }
    // Not blank, held by no other tag than tag (which may be none), at most one backslash.
    virtual bool IsValidTagName(const NText& name, const ElementTag* tag) const
    {
        (void)name;
        (void)tag;
        throw notOffered();
    }
    virtual QCoro::Task<std::shared_ptr<ElementTag>> CreateTag(QString name, QString type)
    {
        (void)name;
        (void)type;
        throw notOffered();
    }
    // The first system of that name (ordinal), else a new one.
    virtual QCoro::Task<std::shared_ptr<VanrikSystem>> GetOrCreateSystem(QString name,
                                                                         std::shared_ptr<ActorCategory> category)
    {
        (void)name;
        (void)category;
        throw notOffered();
    }
    // Unlinks the tag from its elements and deletes it; the elements stay.
    virtual QCoro::Task<void> DeleteTag(std::shared_ptr<ElementTag> tag)
    {
        (void)tag;
        throw notOffered();
    }
    // The elements of source join target, source's sub-systems move under target's super system,
    // then source is deleted. A target that is a sub-system of source is merged into source instead.
    virtual QCoro::Task<void> MergeSystems(std::shared_ptr<VanrikSystem> source, std::shared_ptr<VanrikSystem> target)
    {
        (void)source;
        (void)target;
        throw notOffered();
    }
    // Copies the system (with its sub-systems, unless it is one) and copies of their sensors and
    // actuators, parked in the drawer.
    virtual QCoro::Task<std::shared_ptr<VanrikSystem>> DuplicateSystem(std::shared_ptr<VanrikSystem> system,
                                                                       IElementRepository* elemRepo,
                                                                       IFloorRepository* floorRepo)
    {
        (void)system;
        (void)elemRepo;
        (void)floorRepo;
        throw notOffered();
    }
    // "A" and five digits, held by no system of the repository.
    virtual QString CreateNewUniqueOnSiteKey() { throw notOffered(); }
    // name (Copy), name (Copy 2), ... whichever no tag has yet.
    virtual QString GenerateUniqueCopyName(const QString& name) const
    {
        (void)name;
        throw notOffered();
    }

private:
    static NotSupportedError notOffered() { return NotSupportedError(QStringLiteral("Not offered by this tag repository.")); }
};

// Subscribes listener to TagsChanged without keeping it alive; keep the returned listener and
// Detach() it when done.
template <typename TInstance, typename Handler>
auto AddWeakTagsChangedListener(ITagRepository& repository, const std::shared_ptr<TInstance>& listener,
                                Handler&& handler)
{
    return vanrik::detail::addWeakListener<TInstance, ITagRepository, ITagRepository::TagChange>(
        repository.TagsChanged, repository, listener, std::forward<Handler>(handler));
}

} // namespace vanrik
