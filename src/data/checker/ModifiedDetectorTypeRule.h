#pragma once

#include "data/checker/IFixableProjectCheckerRule.h"

#include <memory>

namespace vanrik {

class IElementRepository;

// Sensors whose detector type differs from their type's default. The repair restores the default.
class ModifiedDetectorTypeRule final : public IFixableProjectCheckerRule
{
public:
    static constexpr int kRuleId = 8172;

    ModifiedDetectorTypeRule(QString message, std::shared_ptr<IElementRepository> elemRepo);

    int RuleId() const override { return kRuleId; }
    QString RuleName() const override { return QStringLiteral("ModifiedDetectorTypeRule"); }
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot& snapshot) const override;
    QString ActionName() const override;
    void FixRuleViolation(const IProjectError& error) override;

private:
    QString m_message;
    std::shared_ptr<IElementRepository> m_elemRepo;
};

} // namespace vanrik
