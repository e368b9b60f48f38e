#pragma once

#include <QCoroTask>
#include <QList>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

class ElementTag;
class IElementTypeRepository;
class PlanElement;

// A link between a tag and an element, to be written (Add) or deleted.
struct TagMappingChange
{
    bool Add = true;
    qint64 TagId = 0;
    std::optional<qint64> PlanElementId;
};

// Stores the project's tags, systems and tag-element links (tables Tags, Systems, Tag_Elements).
// Every statement runs on the calling thread; each write is one transaction.
class ITagDatabaseService
{
public:
    virtual ~ITagDatabaseService() = default;

    // Writes the tag (and a system's row) and stores the new keys in it.
    virtual QCoro::Task<void> InsertTag(ElementTag* tag) = 0;
    // Writes the name and, for a system, its category and on-site key.
    virtual QCoro::Task<void> UpdateTag(ElementTag* tag) = 0;
    // Removes the tag's rows; its links go with them.
    virtual QCoro::Task<void> DeleteTag(ElementTag* tag) = 0;
    virtual QCoro::Task<void> AddMapping(ElementTag* tag, PlanElement* element) = 0;
    virtual QCoro::Task<void> RemoveMapping(ElementTag* tag, PlanElement* element) = 0;
    // The changes in their order, as one transaction.
    virtual QCoro::Task<void> WriteMappings(std::vector<TagMappingChange> changes) = 0;
    // The ids of every element linked to the tag.
    virtual QCoro::Task<std::vector<qint64>> GetAllMappings(ElementTag* tag) = 0;
    // Every tag not marked deleted, systems first, without their elements. A system whose category
    // the repository does not hold fails with InvalidOperationError.
    virtual QCoro::Task<QList<std::shared_ptr<ElementTag>>> LoadAllTags(IElementTypeRepository* elementTypeRepository) = 0;
    // True when the project file is open read-only: repairs made while loading are not written.
    virtual bool IsReadOnly() const = 0;
    // True while an import's unit of the project file is open and the import awaits something: a change made now
    // is somebody else's and is written after the unit (see IDatabase::WritesWaitForUnit).
    virtual bool WritesWaitForUnit() const { return false; }
};

} // namespace vanrik
