#include "data/repositories/TagRepositoryExtensions.h"

#include "data/model/VanrikSystem.h"
#include "data/repositories/ITagRepository.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace vanrik {

std::vector<std::shared_ptr<VanrikSystem>> TagRepositoryExtensions::SystemsByName(const ITagRepository& tags)
{
    std::vector<std::shared_ptr<VanrikSystem>> systems;
    for (const auto& tag : tags.GetTags())
        if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag))
            systems.push_back(std::move(system));
    QCollator collator{QLocale()};
    std::stable_sort(systems.begin(), systems.end(),
                     [&collator](const auto& a, const auto& b) { return collator.compare(a->Name(), b->Name()) < 0; });
    return systems;
}

} // namespace vanrik
