#pragma once

#include "data/checker/IProjectCheckerRules.h"

#include <memory>

namespace vanrik {

class IElementRepository;

// Actuators whose own alarm state and alarm-state children share an abbreviation.
class SameAlarmStateAbbreviationRule final : public IProjectCheckerRules
{
public:
    static constexpr int kRuleId = 20035;

    SameAlarmStateAbbreviationRule(QString message, std::shared_ptr<IElementRepository> elemRepo);

    int RuleId() const override { return kRuleId; }
    QString RuleName() const override { return QStringLiteral("SameAlarmStateAbbreviationRule"); }
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot& snapshot) const override;

private:
    QString m_message;
    std::shared_ptr<IElementRepository> m_elemRepo;
};

} // namespace vanrik
