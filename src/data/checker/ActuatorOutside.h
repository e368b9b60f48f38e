#pragma once

#include "data/checker/IFixableProjectCheckerRule.h"

#include <memory>

namespace vanrik {

class IElementRepository;
class IFloorRepository;
class IProjectInfo;
class IZoneRepository;

// Actuators outside every trigger area that are neither parked in the drawer nor marked as outside. The repair
// marks them as outside.
class ActuatorOutside final : public IFixableProjectCheckerRule
{
public:
    static constexpr int kRuleId = 20035;

    ActuatorOutside(std::shared_ptr<IProjectInfo> projectInfo, QString message, QString quilletMessage,
                    std::shared_ptr<IZoneRepository> zoneRepo, std::shared_ptr<IElementRepository> elemRepo,
                    std::shared_ptr<IFloorRepository> floorRepo);

    int RuleId() const override { return kRuleId; }
    QString RuleName() const override { return QStringLiteral("ActuatorOutside"); }
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot& snapshot) const override;
    QString ActionName() const override;
    void FixRuleViolation(const IProjectError& error) override;

    // Marks a sensor or an actuator as outside (shared with SensorOutside).
    static void MarkOutside(const IProjectError& error);

private:
    std::shared_ptr<IProjectInfo> m_projectInfo;
    QString m_message;
    QString m_quilletMessage;
    std::shared_ptr<IZoneRepository> m_zoneRepo;
    std::shared_ptr<IElementRepository> m_elemRepo;
    std::shared_ptr<IFloorRepository> m_floorRepo;
};

} // namespace vanrik
