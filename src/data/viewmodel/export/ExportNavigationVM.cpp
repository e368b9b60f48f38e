#include "data/viewmodel/export/ExportNavigationVM.h"

#include "data/service/IProjectInfo.h"

namespace vanrik {

ExportNavigationVM::ExportNavigationVM(std::shared_ptr<IProjectInfo> projectInfo) : m_projectInfo(std::move(projectInfo))
{
    if (m_projectInfo)
        m_projectChanged = m_projectInfo->PropertyChanged.connect([this](const QString& name) {
            if (name.isEmpty() || name == QLatin1String(IProjectInfo::InQuilletModeProperty))
                OnPropertyChanged(SectionVisibilityProperty);
        });
}

const QStringList& ExportNavigationVM::Sections()
{
    static const QStringList tags{QStringLiteral("matrix"), QStringLiteral("quillet"), QStringLiteral("pdf"),
                                  QStringLiteral("csv"), QStringLiteral("json")};
    return tags;
}

bool ExportNavigationVM::InQuilletMode() const
{
    return m_projectInfo && m_projectInfo->InQuilletMode();
}

bool ExportNavigationVM::IsNotViewerAndNotQuillet() const
{
    return !(m_projectInfo && (m_projectInfo->InViewerMode() || m_projectInfo->InQuilletMode()));
}

bool ExportNavigationVM::IsSectionVisible(const QString& tag) const
{
    if (tag == u"matrix")
        return !InQuilletMode();
    if (tag == u"quillet")
        return InQuilletMode();
    if (tag == u"pdf")
        return true;
    if (tag == u"csv" || tag == u"json")
        return IsNotViewerAndNotQuillet();
    return false;
}

NText ExportNavigationVM::InitialSection(const NText& requested) const
{
    if (requested && *requested == u"matrix" && InQuilletMode())
        return QStringLiteral("quillet");
    return requested;
}

} // namespace vanrik
