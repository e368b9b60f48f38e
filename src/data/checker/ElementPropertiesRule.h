#pragma once

#include "data/checker/IProjectCheckerRules.h"

#include <memory>

namespace vanrik {

class IElementRepository;

// Elements other than sensors whose room field is empty. Parked while the project is in Quillet mode.
class ElementPropertiesRule final : public IProjectCheckerRules
{
public:
    static constexpr int kRuleId = 41055;

    ElementPropertiesRule(QString message, std::shared_ptr<IElementRepository> elemRepo);

    int RuleId() const override { return kRuleId; }
    QString RuleName() const override { return QStringLiteral("ElementPropertiesRule"); }
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot& snapshot) const override;

private:
    QString m_message;
    std::shared_ptr<IElementRepository> m_elemRepo;
};

} // namespace vanrik
