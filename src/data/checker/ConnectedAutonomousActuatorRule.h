#pragma once

#include "data/checker/IFixableProjectCheckerRule.h"

#include <memory>

namespace vanrik {

class IElementRepository;

// Actuators that work on their own and are still triggered by a sensor. The repair switches autonomy off.
class ConnectedAutonomousActuatorRule final : public IFixableProjectCheckerRule
{
public:
    static constexpr int kRuleId = 81023;

    explicit ConnectedAutonomousActuatorRule(std::shared_ptr<IElementRepository> elemRepo);

    int RuleId() const override { return kRuleId; }
    QString RuleName() const override { return QStringLiteral("ConnectedAutonomousActuatorRule"); }
    void Prepare() override;
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot& snapshot) const override;
    QString ActionName() const override;
    void FixRuleViolation(const IProjectError& error) override;

private:
    std::shared_ptr<IElementRepository> m_elemRepo;
    QString m_message;
};

} // namespace vanrik
