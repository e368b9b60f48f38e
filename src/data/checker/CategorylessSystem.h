#pragma once

#include "data/checker/IProjectCheckerRules.h"

#include <memory>

namespace vanrik {

class ITagRepository;

// Top-level systems without an actuator category; sub-systems are never reported.
class CategorylessSystem final : public IProjectCheckerRules
{
public:
    static constexpr int kRuleId = 92832;

    CategorylessSystem(std::shared_ptr<ITagRepository> tagRepo, QString message);

    int RuleId() const override { return kRuleId; }
    QString RuleName() const override { return QStringLiteral("CategorylessSystem"); }
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot& snapshot) const override;

private:
    std::shared_ptr<ITagRepository> m_tagRepo;
    QString m_message;
};

} // namespace vanrik
