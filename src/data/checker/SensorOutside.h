#pragma once

#include "data/checker/IFixableProjectCheckerRule.h"
#include "utility/Guid.h"

#include <memory>

namespace vanrik {

class IElementRepository;
class IElementTypeRepository;
class IFloorRepository;
class IZoneRepository;

// Sensors outside every trigger area that are neither parked in the drawer, marked as outside nor of a type
// that needs no area. The repair marks them as outside.
class SensorOutside final : public IFixableProjectCheckerRule
{
public:
    static constexpr int kRuleId = 88416;
    static const Guid kExemptType1;
    static const Guid kExemptType2;

    SensorOutside(std::shared_ptr<IElementTypeRepository> elementTypeRepository,
                  std::shared_ptr<IElementRepository> elemRepo, std::shared_ptr<IZoneRepository> zoneRepo,
                  std::shared_ptr<IFloorRepository> floorRepo);

    int RuleId() const override { return kRuleId; }
    QString RuleName() const override { return QStringLiteral("SensorOutside"); }
    void Prepare() override;
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot& snapshot) const override;
    QString ActionName() const override;
    void FixRuleViolation(const IProjectError& error) override;

private:
    std::shared_ptr<IElementTypeRepository> m_elementTypeRepository;
    std::shared_ptr<IElementRepository> m_elemRepo;
    std::shared_ptr<IZoneRepository> m_zoneRepo;
    std::shared_ptr<IFloorRepository> m_floorRepo;
    QString m_message;
};

} // namespace vanrik
