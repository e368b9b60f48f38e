#pragma once

#include "data/checker/IFixableProjectCheckerRule.h"

#include <memory>

namespace vanrik {

class IElementRepository;
class IZoneRepository;

// Trigger areas without a sensor that are not marked as needing none. The repair marks them.
class ZoneWithoutSensorRule final : public IFixableProjectCheckerRule
{
public:
    static constexpr int kRuleId = 63253;

    ZoneWithoutSensorRule(std::shared_ptr<IZoneRepository> zoneRepo, std::shared_ptr<IElementRepository> elemRepo);

    int RuleId() const override { return kRuleId; }
    QString RuleName() const override { return QStringLiteral("ZoneWithoutSensorRule"); }
    void Prepare() override;
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot& snapshot) const override;
    QString ActionName() const override;
    void FixRuleViolation(const IProjectError& error) override;

private:
    std::shared_ptr<IZoneRepository> m_zoneRepo;
    std::shared_ptr<IElementRepository> m_elemRepo;
    QString m_message;
};

} // namespace vanrik
