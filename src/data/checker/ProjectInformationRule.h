#pragma once

#include "data/checker/IProjectCheckerRules.h"

#include <memory>

namespace vanrik {

class IProjectRepository;

// A project whose object name is missing or too short.
class ProjectInformationRule final : public IProjectCheckerRules
{
public:
    static constexpr int kRuleId = 19864;

    explicit ProjectInformationRule(std::shared_ptr<IProjectRepository> p);

    int RuleId() const override { return kRuleId; }
    QString RuleName() const override { return QStringLiteral("ProjectInformationRule"); }
    void Prepare() override;
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot& snapshot) const override;

private:
    std::shared_ptr<IProjectRepository> m_projectRepo;
    QString m_message;
};

} // namespace vanrik
