#pragma once

#include "data/checker/IFixableProjectCheckerRule.h"
#include "utility/Guid.h"

#include <memory>

namespace vanrik {

class Actor;
class IElementRepository;
class IElementTypeRepository;
class IProjectInfo;
class IProjectRepository;

// A project without a fire alarm control panel. The finding shows a stand-alone panel actuator (not part of
// the project) as its picture; the repair marks the project as one without a panel.
class NoBMZ final : public IFixableProjectCheckerRule
{
public:
    static constexpr int kRuleId = 58149;
    // The general panel type, the one preferred once added to the project, and the one of Quillet projects.
    static const Guid kPanelType;
    static const Guid kPreferredPanelType;
    static const Guid kQuilletPanelType;

    NoBMZ(std::shared_ptr<IElementRepository> elemRepo, std::shared_ptr<IElementTypeRepository> elemTypeRepo,
          std::shared_ptr<IProjectInfo> projectInfo, std::shared_ptr<IProjectRepository> projectRepo);

    int RuleId() const override { return kRuleId; }
    QString RuleName() const override { return QStringLiteral("NoBMZ"); }
    // Makes the representative panel actuator here, on the user-interface thread, the first time one can be made.
    void Prepare() override;
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot& snapshot) const override;
    QString ActionName() const override;
    void FixRuleViolation(const IProjectError& error) override;

    const std::shared_ptr<Actor>& Representative() const noexcept { return m_representative; }

private:
    std::shared_ptr<IElementRepository> m_elemRepo;
    std::shared_ptr<IElementTypeRepository> m_elemTypeRepo;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IProjectRepository> m_projectRepo;
    std::shared_ptr<Actor> m_representative;
    QString m_representativeName;
    QString m_message;
    QString m_quilletMessage;
};

} // namespace vanrik
