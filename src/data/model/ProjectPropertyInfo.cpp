#include "data/model/ProjectPropertyInfo.h"

#include "data/model/Project.h"

namespace vanrik {

namespace {

template <const NText& (Project::*Getter)() const noexcept, void (Project::*Setter)(NText)>
ProjectPropertyInfo text(const char* name)
{
    return {QString::fromLatin1(name), QString::fromLatin1(name), ProjectValueKind::Text,
            [](const Project& p) -> ProjectValue {
                const NText& v = (p.*Getter)();
                return v ? ProjectValue(*v) : ProjectValue();
            },
            [](Project& p, const ProjectValue& v) {
                (p.*Setter)(std::holds_alternative<QString>(v) ? NText(std::get<QString>(v)) : NText());
            }};
}

template <bool (Project::*Getter)() const noexcept, void (Project::*Setter)(bool)>
ProjectPropertyInfo flag(const char* name)
{
    return {QString::fromLatin1(name), QString::fromLatin1(name), ProjectValueKind::Bool,
            [](const Project& p) -> ProjectValue { return (p.*Getter)(); },
            [](Project& p, const ProjectValue& v) {
                (p.*Setter)(std::holds_alternative<bool>(v) && std::get<bool>(v));
            }};
}

std::vector<ProjectPropertyInfo> makeTable()
{
    using P = Project;
    std::vector<ProjectPropertyInfo> t;
    t.push_back(text<&P::ObjectName, &P::setObjectName>(P::ObjectNameProperty));
    t.push_back(text<&P::ObjectAddress, &P::setObjectAddress>(P::ObjectAddressProperty));
    t.push_back(text<&P::ObjectUse, &P::setObjectUse>(P::ObjectUseProperty));
    t.push_back(text<&P::OperatorName, &P::setOperatorName>(P::OperatorNameProperty));
    t.push_back(text<&P::OperatorAddress, &P::setOperatorAddress>(P::OperatorAddressProperty));
    t.push_back(text<&P::ClientName, &P::setClientName>(P::ClientNameProperty));
    t.push_back(text<&P::ClientAddress, &P::setClientAddress>(P::ClientAddressProperty));
    t.push_back(text<&P::UserVersion, &P::setUserVersion>(P::UserVersionProperty));
    t.push_back({QString::fromLatin1(P::MarkedAsFinalProperty), QString::fromLatin1(P::MarkedAsFinalProperty),
                 ProjectValueKind::DateTime,
                 [](const Project& p) -> ProjectValue {
                     return p.MarkedAsFinal() ? ProjectValue(*p.MarkedAsFinal()) : ProjectValue();
                 },
                 [](Project& p, const ProjectValue& v) {
                     p.setMarkedAsFinal(std::holds_alternative<DateTime>(v) ? std::optional(std::get<DateTime>(v))
                                                                            : std::nullopt);
                 }});
    t.push_back(flag<&P::SystemsRuleEnabled, &P::setSystemsRuleEnabled>(P::SystemsRuleEnabledProperty));
    t.push_back(flag<&P::ProjectWithoutBMZ, &P::setProjectWithoutBMZ>(P::ProjectWithoutBMZProperty));
    t.push_back({QString::fromLatin1(P::ProjectIDProperty), QString::fromLatin1(P::ProjectIDProperty),
                 ProjectValueKind::Guid, [](const Project& p) -> ProjectValue { return p.ProjectID(); },
                 [](Project& p, const ProjectValue& v) {
                     p.setProjectID(std::holds_alternative<Guid>(v) ? std::get<Guid>(v) : Guid());
                 }});
    t.push_back(flag<&P::ShowDescriptionInPlanIndex, &P::setShowDescriptionInPlanIndex>(
        P::ShowDescriptionInPlanIndexProperty));
    t.push_back({QString::fromLatin1(P::RegionProperty), QString::fromLatin1(P::RegionProperty), ProjectValueKind::Text,
                 [](const Project& p) -> ProjectValue { return p.Region(); },
                 [](Project& p, const ProjectValue& v) {
                     p.setRegion(std::holds_alternative<QString>(v) ? NText(std::get<QString>(v)) : NText());
                 }});
    t.push_back(flag<&P::ShowDetectorTypeForSensors, &P::setShowDetectorTypeForSensors>(
        P::ShowDetectorTypeForSensorsProperty));
    t.push_back(flag<&P::IsQuilletProject, &P::setIsQuilletProject>(P::IsQuilletProjectProperty));
    return t;
}

} // namespace

const std::vector<ProjectPropertyInfo>& ProjectPropertyInfo::All()
{
    static const std::vector<ProjectPropertyInfo> table = makeTable();
    return table;
}

const ProjectPropertyInfo* ProjectPropertyInfo::Find(QStringView name)
{
    for (const auto& p : All())
        if (p.Name == name)
            return &p;
    return nullptr;
}

QString ProjectPropertyInfo::GetDatabaseName(QStringView name)
{
    const ProjectPropertyInfo* p = Find(name);
    return p ? p->DatabaseName : QStringLiteral("");
}

} // namespace vanrik
