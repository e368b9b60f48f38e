#pragma once

#include "data/checker/IProjectCheckerRules.h"

#include <memory>

namespace vanrik {

class IElementRepository;
class IProjectRepository;

// Elements without a system, while the project asks for systems.
class ElementWithoutSystemRule final : public IProjectCheckerRules
{
public:
    static constexpr int kRuleId = 79078;

    ElementWithoutSystemRule(std::shared_ptr<IElementRepository> elemRepo, std::shared_ptr<IProjectRepository> projectRepo,
                             QString message);

    int RuleId() const override { return kRuleId; }
    QString RuleName() const override { return QStringLiteral("ElementWithoutSystemRule"); }
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot& snapshot) const override;

private:
    std::shared_ptr<IElementRepository> m_elemRepo;
    std::shared_ptr<IProjectRepository> m_projectRepo;
    QString m_message;
};

} // namespace vanrik
