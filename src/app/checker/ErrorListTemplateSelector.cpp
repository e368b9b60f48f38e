#include "app/checker/ErrorListTemplateSelector.h"

#include "data/checker/ProjectErrorFloorVM.h"
#include "data/checker/ProjectErrorSystemVM.h"
#include "data/checker/ProjectErrorVM.h"
#include "data/checker/ProjectErrorZoneVM.h"
#include "data/checker/ProjectInformationRule.h"

namespace vanrik {

ErrorListTemplateSelector::Template ErrorListTemplateSelector::SelectTemplateCore(const IProjectError* item)
{
    if (dynamic_cast<const ProjectErrorVM*>(item))
        return std::dynamic_pointer_cast<ProjectInformationRule>(item->Rule()) ? Template::ProjectTemplate
                                                                                : Template::PlanElementTemplate;
    if (dynamic_cast<const ProjectErrorZoneVM*>(item))
        return Template::ZoneTemplate;
    if (dynamic_cast<const ProjectErrorFloorVM*>(item))
        return Template::FloorTemplate;
    if (dynamic_cast<const ProjectErrorSystemVM*>(item))
        return Template::SystemTemplate;
    return Template::None;
}

} // namespace vanrik
