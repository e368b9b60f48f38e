#pragma once

#include "data/database/GenericDatabaseService.h"
#include "data/database/ITagDatabaseService.h"
#include "utility/ILogger.h"

#include <memory>

namespace vanrik {

// The one reader and writer of the tables Tags, Systems and Tag_Elements. Keeps no state of its own.
class TagDatabaseService : public GenericDatabaseService, public ITagDatabaseService
{
public:
    // logger null: nothing is logged.
    explicit TagDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<ILogger> logger = nullptr);

    QCoro::Task<void> InsertTag(ElementTag* tag) override;
    QCoro::Task<void> UpdateTag(ElementTag* tag) override;
    QCoro::Task<void> DeleteTag(ElementTag* tag) override;
    QCoro::Task<void> AddMapping(ElementTag* tag, PlanElement* element) override;
    QCoro::Task<void> RemoveMapping(ElementTag* tag, PlanElement* element) override;
    QCoro::Task<void> WriteMappings(std::vector<TagMappingChange> changes) override;
    QCoro::Task<std::vector<qint64>> GetAllMappings(ElementTag* tag) override;
    QCoro::Task<QList<std::shared_ptr<ElementTag>>> LoadAllTags(IElementTypeRepository* elementTypeRepository) override;
    bool IsReadOnly() const override;
    bool WritesWaitForUnit() const override { return Database().WritesWaitForUnit(); }

private:
    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik
