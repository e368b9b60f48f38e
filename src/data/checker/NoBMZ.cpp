#include "data/checker/NoBMZ.h"

#include "data/checker/CheckerTargets.h"
#include "data/checker/ProjectCheckSnapshot.h"
#include "data/model/Actor.h"
#include "data/model/Actortype.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/service/IProjectInfo.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"

namespace vanrik {

const Guid NoBMZ::kPanelType = Guid::parse(QStringLiteral("94414651-836e-4309-b2b8-138888e80a87"));
const Guid NoBMZ::kPreferredPanelType = Guid::parse(QStringLiteral("56c545c6-3b37-4bca-9305-ebeca3daa31b"));
const Guid NoBMZ::kQuilletPanelType = Guid::parse(QStringLiteral("be4d94d6-edaa-4e93-ad6c-9ce26c5c4bc2"));

NoBMZ::NoBMZ(std::shared_ptr<IElementRepository> elemRepo, std::shared_ptr<IElementTypeRepository> elemTypeRepo,
             std::shared_ptr<IProjectInfo> projectInfo, std::shared_ptr<IProjectRepository> projectRepo)
    : m_elemRepo(std::move(elemRepo)), m_elemTypeRepo(std::move(elemTypeRepo)), m_projectInfo(std::move(projectInfo)),
      m_projectRepo(std::move(projectRepo))
{
    if (!m_elemRepo)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
    if (!m_elemTypeRepo)
        throw ArgumentNullError(QStringLiteral("elemTypeRepo"));
}

void NoBMZ::Prepare()
{
    m_message = Resources::Text(u"NoBMZ_Message");
    m_quilletMessage = Resources::Text(u"NoBMZ_QuilletMessage");
    if (!m_representative) {
        const auto a = m_elemTypeRepo->GetTypeByIdentifier(kPanelType);
        const auto c = m_elemTypeRepo->GetTypeByIdentifier(kPreferredPanelType);
        const auto b = m_elemTypeRepo->GetTypeByIdentifier(kQuilletPanelType);
        const bool allHidden = a && b && c && a->Hidden() && b->Hidden() && c->Hidden();
        if (!allHidden) {
            const auto usable = [](const std::shared_ptr<PlanElementType>& type) {
                auto actortype = std::dynamic_pointer_cast<Actortype>(type);
                return actortype && !actortype->Hidden() ? actortype : nullptr;
            };
            std::shared_ptr<Actortype> chosen;
            const bool quillet = m_projectInfo && m_projectInfo->InQuilletMode();
            if (quillet)
                chosen = usable(b);
            if (!chosen) {
                chosen = usable(c);
                if (chosen && !chosen->AddedToProject())
                    chosen = nullptr;
            }
            if (!chosen)
                chosen = usable(a);
            if (chosen)
                m_representative = std::make_shared<Actor>(chosen);
        }
    }
    if (m_representative)
        m_representativeName = m_representative->FullName().trimmed();
}

std::vector<ProjectCheckFinding> NoBMZ::Execute(const ProjectCheckSnapshot& s) const
{
    std::vector<ProjectCheckFinding> findings;
    if (s.hasProject && s.projectWithoutBMZ)
        return findings;
    if (!m_representative)
        return findings;
    for (const int index : s.actuators) {
        const Guid& id = s.elements[std::size_t(index)].typeIdentifier;
        if (id == kPanelType || id == kPreferredPanelType || id == kQuilletPanelType)
            return findings;
    }
    const QString& format = s.inQuilletMode ? m_quilletMessage : m_message;
    findings.push_back(ProjectCheckFinding::ForElement(m_representative, {}, {},
                                                       CheckerTargets::Fill(format, m_representativeName)));
    return findings;
}

QString NoBMZ::ActionName() const
{
    return Resources::Text(u"NoBMZ_ActionName");
}

void NoBMZ::FixRuleViolation(const IProjectError&)
{
    if (!m_projectRepo)
        return;
    if (const auto project = m_projectRepo->Project())
        project->setProjectWithoutBMZ(true);
}

} // namespace vanrik
