#pragma once

#include "data/checker/ProjectErrorBase.h"

#include <vector>

namespace vanrik {

class Floor;
class PlanElement;
class Zone;

// A finding about a plan element, or with no element about the project itself. Where the element lies is fixed
// when the finding is made; a later move shows as a new finding at the next evaluation.
class ProjectErrorVM final : public ProjectErrorBase
{
public:
    ProjectErrorVM(std::shared_ptr<PlanElement> element, const std::vector<std::shared_ptr<Zone>>& zones,
                   const std::vector<std::shared_ptr<Floor>>& floors, QString message,
                   std::shared_ptr<IProjectCheckerRules> rule, std::shared_ptr<PlanElement> childElement);
    // With the zones' and floors' names already trimmed and joined (", "), as the checker hands them over.
    ProjectErrorVM(std::shared_ptr<PlanElement> element, QString message, std::shared_ptr<IProjectCheckerRules> rule,
                   std::shared_ptr<PlanElement> childElement, QString zoneNames, QString floorNames);

    std::shared_ptr<ISelectable> Element() const override;
    std::shared_ptr<ISelectable> PreviewElement() const override { return Element(); }
    QString Name() const override;
    QString FullName() const override;
    NText FloorNamesZoneNamesConcat() const override;
    bool Equals(const IProjectError* other) const override;
    std::size_t GetHashCode() const override;

    const std::shared_ptr<PlanElement>& PlanElementTarget() const noexcept { return m_element; }
    const std::shared_ptr<PlanElement>& ChildElement() const noexcept { return m_childElement; }

private:
    QString m_floorNames;
    QString m_zoneNames;
    std::shared_ptr<PlanElement> m_element;
    std::shared_ptr<PlanElement> m_childElement;
};

} // namespace vanrik
