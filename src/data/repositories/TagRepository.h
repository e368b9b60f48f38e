#pragma once

#include "data/database/ITagDatabaseService.h"
#include "data/repositories/ITagRepository.h"

#include <unordered_map>

namespace vanrik {

class PlanElement;

// The in-memory store of the open project's tags. Each tag's element collection is kept in step
// with the stored links, and every change of a tag's name, category or on-site key is written
// through at once. Everything runs on the user-interface thread.
class TagRepository : public ITagRepository
{
public:
    static constexpr QStringView kFavoriteTagName = u"_vanrik_favorite";

    explicit TagRepository(std::shared_ptr<ITagDatabaseService> tagDatabaseService);
    ~TagRepository() override;

    std::vector<std::shared_ptr<ElementTag>> GetTags() const override { return m_tags; }
    std::shared_ptr<ElementTag> GetTag(const QString& name) const override;

    QCoro::Task<void> RestoreTags(IElementRepository* elementRepository,
                                  IElementTypeRepository* elementTypeRepository) override;
    bool IsValidTagName(const NText& name, const ElementTag* tag) const override;
    QCoro::Task<std::shared_ptr<ElementTag>> CreateTag(QString name, QString type) override;
    QCoro::Task<std::shared_ptr<VanrikSystem>> CreateSystem(QString name,
                                                            std::shared_ptr<ActorCategory> category) override;
    QCoro::Task<std::shared_ptr<VanrikSystem>> GetOrCreateSystem(QString name,
                                                                 std::shared_ptr<ActorCategory> category) override;
    QCoro::Task<void> DeleteTag(std::shared_ptr<ElementTag> tag) override;
    QCoro::Task<void> DeleteSystem(std::shared_ptr<VanrikSystem> system) override;
    QCoro::Task<void> MergeSystems(std::shared_ptr<VanrikSystem> source, std::shared_ptr<VanrikSystem> target) override;
    QCoro::Task<std::shared_ptr<VanrikSystem>> DuplicateSystem(std::shared_ptr<VanrikSystem> system,
                                                               IElementRepository* elemRepo,
                                                               IFloorRepository* floorRepo) override;
    QString CreateNewUniqueOnSiteKey() override;
    void BeginBulkWrite() override;
    QCoro::Task<void> EndBulkWrite() override;
    QString GenerateUniqueCopyName(const QString& name) const override;

    static int CountOccurrences(const QString& text, QChar character);
    // "A" and the number with at least five digits: 42 gives "A00042".
    static QString FormatOnSiteKey(int number);

protected:
    // A uniformly drawn number in [0, 100000) from the process-wide generator.
    virtual int DrawKeyNumber();

private:
    // Whether a link change is kept for the outermost EndBulkWrite rather than written now.
    bool deferMapping() const;
    QCoro::Task<std::shared_ptr<ElementTag>> CreateTagCore(QString name, QString type, bool store);
    void Attach(const std::shared_ptr<ElementTag>& tag);
    void Detach(const ElementTag* tag);
    QCoro::Task<void> OnTagPropertyChanged(std::weak_ptr<ElementTag> weak, QString name);
    QCoro::Task<void> OnTagElementsChanged(std::weak_ptr<ElementTag> weak, CollectionChange<PlanElement*> change);
    QCoro::Task<void> PromoteOrphanedSubsystemsAsync(IElementTypeRepository* elementTypeRepository, bool store);
    std::shared_ptr<VanrikSystem> SystemNamed(const QString& name) const;
    std::vector<std::shared_ptr<VanrikSystem>> Systems() const;
    std::vector<std::shared_ptr<VanrikSystem>> SubSystemsOf(const QString& superName) const;

    std::shared_ptr<ITagDatabaseService> m_db;
    std::vector<std::shared_ptr<ElementTag>> m_tags;
    std::unordered_map<const ElementTag*, std::vector<ScopedConnection>> m_attached;
    // While set, the tag handler announces changes but writes nothing (restore repairs of a
    // read-only project, and repairs that write once themselves).
    bool m_writesSuspended = false;
    // Open BeginBulkWrite calls, and the link changes they keep for the outermost EndBulkWrite.
    int m_bulkDepth = 0;
    std::vector<TagMappingChange> m_pendingMappings;
};

} // namespace vanrik
