#pragma once

#include "data/checker/ProjectErrorBase.h"

namespace vanrik {

class Zone;

// A finding about a trigger area.
class ProjectErrorZoneVM final : public ProjectErrorBase
{
public:
    // A missing zone is an ArgumentError naming "zone".
    ProjectErrorZoneVM(std::shared_ptr<vanrik::Zone> zone, QString message, std::shared_ptr<IProjectCheckerRules> rule);

    std::shared_ptr<ISelectable> Element() const override;
    std::shared_ptr<ISelectable> PreviewElement() const override { return Element(); }
    QString Name() const override;
    QString FullName() const override;
    NText FloorNamesZoneNamesConcat() const override { return m_floorNames; }

    const std::shared_ptr<vanrik::Zone>& Zone() const noexcept { return m_zone; }

private:
    std::shared_ptr<vanrik::Zone> m_zone;
    QString m_floorNames;
};

} // namespace vanrik
