#pragma once

#include "data/checker/IProjectCheckerRules.h"

#include <QLocale>
#include <memory>

namespace vanrik {

class IElementRepository;
class IFloorRepository;

// Elements still parked in the drawer, as one note about the drawer.
class ElementsInDrawerRule final : public IProjectCheckerRules
{
public:
    static constexpr int kRuleId = 54361;

    ElementsInDrawerRule(std::shared_ptr<IFloorRepository> floorRepo, std::shared_ptr<IElementRepository> elemRepo);

    int RuleId() const override { return kRuleId; }
    QString RuleName() const override { return QStringLiteral("ElementsInDrawerRule"); }
    void Prepare() override;
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot& snapshot) const override;

private:
    std::shared_ptr<IFloorRepository> m_floorRepo;
    std::shared_ptr<IElementRepository> m_elemRepo;
    QString m_message;
    QString m_messageOne;
    QLocale m_culture;
};

} // namespace vanrik
