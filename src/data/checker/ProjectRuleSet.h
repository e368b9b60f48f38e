#pragma once

#include <memory>
#include <vector>

namespace vanrik {

class IElementRepository;
class IElementTypeRepository;
class IFloorRepository;
class IProjectCheckerRules;
class IProjectInfo;
class IProjectRepository;
class ITagRepository;
class IZoneRepository;

// The sixteen rules of a project, in the order they are evaluated and listed, with their message texts in the
// user-interface language of the moment they are made.
class ProjectRuleSet
{
public:
    struct Services
    {
        std::shared_ptr<IElementRepository> elements;
        std::shared_ptr<IElementTypeRepository> types;
        std::shared_ptr<IZoneRepository> zones;
        std::shared_ptr<IFloorRepository> floors;
        std::shared_ptr<ITagRepository> tags;
        std::shared_ptr<IProjectRepository> project;
        std::shared_ptr<IProjectInfo> projectInfo;
    };

    static std::vector<std::shared_ptr<IProjectCheckerRules>> Create(const Services& s);
};

} // namespace vanrik
