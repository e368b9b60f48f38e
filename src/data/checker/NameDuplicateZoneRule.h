#pragma once

#include "data/checker/IProjectCheckerRules.h"

#include <memory>

namespace vanrik {

class IZoneRepository;

// Trigger areas that carry the same name.
class NameDuplicateZoneRule final : public IProjectCheckerRules
{
public:
    static constexpr int kRuleId = 57927;

    NameDuplicateZoneRule(std::shared_ptr<IZoneRepository> zoneRepo, QString message);

    int RuleId() const override { return kRuleId; }
    QString RuleName() const override { return QStringLiteral("NameDuplicateZoneRule"); }
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot& snapshot) const override;

private:
    std::shared_ptr<IZoneRepository> m_zoneRepo;
    QString m_message;
};

} // namespace vanrik
