#pragma once

#include <memory>
#include <vector>

namespace vanrik {

class ITagRepository;
class VanrikSystem;

// Queries over the tags that several views share.
class TagRepositoryExtensions
{
public:
    // The project's systems ordered by name in the culture's order (stable), as the system pickers list them.
    static std::vector<std::shared_ptr<VanrikSystem>> SystemsByName(const ITagRepository& tags);
};

} // namespace vanrik
