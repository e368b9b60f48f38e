#pragma once

#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace vanrik {

class IProjectInfo;

// The sections of the export window and which of them the open project offers: the matrix page or, for a Quillet
// project, its simplified matrix page; the plan PDFs always; the CSV and JSON exports neither in viewer mode nor
// for a Quillet project. Announces "SectionVisibility" when the project's kind changes.
class ExportNavigationVM : public ViewModelBase
{
public:
    static constexpr const char* SectionVisibilityProperty = "SectionVisibility";

    explicit ExportNavigationVM(std::shared_ptr<IProjectInfo> projectInfo);

    // The tags in the order of the menu.
    static const QStringList& Sections();
    bool IsSectionVisible(const QString& tag) const;
    bool IsNotViewerAndNotQuillet() const;
    bool InQuilletMode() const;
    // The section to open for the one asked for: a Quillet project shows its own matrix page for "matrix".
    NText InitialSection(const NText& requested) const;

private:
    std::shared_ptr<IProjectInfo> m_projectInfo;
    ScopedConnection m_projectChanged;
};

} // namespace vanrik
