#include "data/service/PageParameterHelpers.h"

#include "data/service/ExportPageParameter.h"
#include "data/service/FloorEditingPageParameter.h"
#include "data/service/SettingsPageParameter.h"

namespace vanrik {

NText PageParameterHelpers::InitialSubPageOf(const std::any& parameter)
{
    QString tag;
    if (const auto* p = std::any_cast<ExportPageParameter>(&parameter))
        tag = p->InitialSubPage;
    else if (const auto* p = std::any_cast<SettingsPageParameter>(&parameter))
        tag = p->InitialSubPage;
    else if (const auto* p = std::any_cast<FloorEditingPageParameter>(&parameter))
        tag = p->InitialSubPage;
    if (tag.isNull())
        return std::nullopt;
    return tag;
}

} // namespace vanrik
