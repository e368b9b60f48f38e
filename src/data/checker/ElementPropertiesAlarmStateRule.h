#pragma once

#include "data/checker/IProjectCheckerRules.h"

#include <memory>

namespace vanrik {

class IElementRepository;

// Actuators whose alarm state is empty.
class ElementPropertiesAlarmStateRule final : public IProjectCheckerRules
{
public:
    static constexpr int kRuleId = 39780;

    explicit ElementPropertiesAlarmStateRule(std::shared_ptr<IElementRepository> elemRepo);

    int RuleId() const override { return kRuleId; }
    QString RuleName() const override { return QStringLiteral("ElementPropertiesAlarmStateRule"); }
    void Prepare() override;
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot& snapshot) const override;

private:
    std::shared_ptr<IElementRepository> m_elemRepo;
    QString m_message;
};

} // namespace vanrik
