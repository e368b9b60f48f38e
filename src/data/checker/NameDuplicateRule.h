#pragma once

#include "data/checker/IProjectCheckerRules.h"

#include <memory>

namespace vanrik {

class IElementRepository;
class IZoneRepository;

// Elements of one type that carry the same number.
class NameDuplicateRule final : public IProjectCheckerRules
{
public:
    static constexpr int kRuleId = 63036;

    NameDuplicateRule(std::shared_ptr<IZoneRepository> zoneRepo, std::shared_ptr<IElementRepository> elemRepo,
                      QString message);

    int RuleId() const override { return kRuleId; }
    QString RuleName() const override { return QStringLiteral("NameDuplicateRule"); }
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot& snapshot) const override;

private:
    std::shared_ptr<IZoneRepository> m_zoneRepo;
    std::shared_ptr<IElementRepository> m_elemRepo;
    QString m_message;
};

} // namespace vanrik
