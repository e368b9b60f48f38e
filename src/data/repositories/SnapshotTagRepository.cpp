#include "data/repositories/SnapshotTagRepository.h"

#include "data/model/ElementTag.h"
#include "data/repositories/ModelSnapshot.h"

namespace vanrik {

SnapshotTagRepository::SnapshotTagRepository(std::vector<std::shared_ptr<ElementTag>> tags) : m_tags(std::move(tags)) {}

SnapshotTagRepository::~SnapshotTagRepository() = default;

std::shared_ptr<ElementTag> SnapshotTagRepository::GetTag(const QString& name) const
{
    for (const auto& tag : m_tags)
        if (ordinalEquals(tag->Name(), name))
            return tag;
    return nullptr;
}

QCoro::Task<std::shared_ptr<VanrikSystem>> SnapshotTagRepository::CreateSystem(QString, std::shared_ptr<ActorCategory>)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotTagRepository::DeleteSystem(std::shared_ptr<VanrikSystem>)
{
    throw ModelSnapshot::Refusal();
}

} // namespace vanrik
