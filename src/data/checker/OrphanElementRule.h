#pragma once

#include "data/checker/IFixableProjectCheckerRule.h"

#include <memory>

namespace vanrik {

class IElementRepository;
class IProjectInfo;

// Sensors that trigger nothing, actuators and alarm states that nothing triggers. The repair makes the
// actuator work on its own.
class OrphanElementRule final : public IFixableProjectCheckerRule
{
public:
    static constexpr int kRuleId = 11375;

    OrphanElementRule(std::shared_ptr<IElementRepository> elemRepo, std::shared_ptr<IProjectInfo> projectInfo);

    int RuleId() const override { return kRuleId; }
    QString RuleName() const override { return QStringLiteral("OrphanElementRule"); }
    void Prepare() override;
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot& snapshot) const override;
    QString ActionName() const override;
    // Only findings about an actuator can be repaired.
    bool RuleIsFixable(const IProjectError& error) const override;
    void FixRuleViolation(const IProjectError& error) override;

private:
    std::shared_ptr<IElementRepository> m_elemRepo;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    QString m_sensorMessage;
    QString m_actuatorMessage;
    QString m_quilletActuatorMessage;
    QString m_alarmStateMessage;
};

} // namespace vanrik
