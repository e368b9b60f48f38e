#pragma once

#include "data/repositories/ITagRepository.h"

namespace vanrik {

// The tags and systems of a snapshot of the model (ModelSnapshot), in the model's order; read only, every change
// is refused.
class SnapshotTagRepository final : public ITagRepository
{
public:
    explicit SnapshotTagRepository(std::vector<std::shared_ptr<ElementTag>> tags);
    ~SnapshotTagRepository() override;

    std::vector<std::shared_ptr<ElementTag>> GetTags() const override { return m_tags; }
    std::shared_ptr<ElementTag> GetTag(const QString& name) const override;
    QCoro::Task<std::shared_ptr<VanrikSystem>> CreateSystem(QString name,
                                                            std::shared_ptr<ActorCategory> category) override;
    QCoro::Task<void> DeleteSystem(std::shared_ptr<VanrikSystem> system) override;

private:
    std::vector<std::shared_ptr<ElementTag>> m_tags;
};

} // namespace vanrik
