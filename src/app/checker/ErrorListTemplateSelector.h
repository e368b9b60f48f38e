#pragma once

#include <memory>

namespace vanrik {

class IProjectError;

// Which preview a finding of the error list gets, by the kind of finding.
class ErrorListTemplateSelector
{
public:
    enum class Template { None, PlanElementTemplate, ZoneTemplate, FloorTemplate, ProjectTemplate, SystemTemplate };

    static Template SelectTemplateCore(const IProjectError* item);
};

} // namespace vanrik
