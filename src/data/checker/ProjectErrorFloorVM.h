#pragma once

#include "data/checker/ProjectErrorBase.h"

namespace vanrik {

class Floor;

// A finding about a floor (the drawer).
class ProjectErrorFloorVM final : public ProjectErrorBase
{
public:
    ProjectErrorFloorVM(std::shared_ptr<vanrik::Floor> floor, QString message, std::shared_ptr<IProjectCheckerRules> rule);

    std::shared_ptr<ISelectable> Element() const override { return nullptr; }
    std::shared_ptr<ISelectable> PreviewElement() const override;
    QString Name() const override;
    QString FullName() const override { return QString(); }
    NText FloorNamesZoneNamesConcat() const override { return QString(); }

    const std::shared_ptr<vanrik::Floor>& Floor() const noexcept { return m_floor; }

private:
    std::shared_ptr<vanrik::Floor> m_floor;
};

} // namespace vanrik
