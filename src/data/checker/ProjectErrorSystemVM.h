#pragma once

#include "data/checker/ProjectErrorBase.h"

namespace vanrik {

class VanrikSystem;

// A finding about a system.
class ProjectErrorSystemVM final : public ProjectErrorBase
{
public:
    ProjectErrorSystemVM(std::shared_ptr<VanrikSystem> system, std::shared_ptr<IProjectCheckerRules> rule, QString message);

    std::shared_ptr<ISelectable> Element() const override;
    std::shared_ptr<ISelectable> PreviewElement() const override { return Element(); }
    QString Name() const override;
    QString FullName() const override { return Name(); }
    NText FloorNamesZoneNamesConcat() const override { return std::nullopt; }

    const std::shared_ptr<VanrikSystem>& System() const noexcept { return m_system; }

private:
    std::shared_ptr<VanrikSystem> m_system;
};

} // namespace vanrik
