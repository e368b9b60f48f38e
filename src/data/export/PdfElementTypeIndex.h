#pragma once

#include "data/export/PdfIndex.h"
#include "data/export/PdfZoneIndex.h"

#include <QCoroTask>
#include <QIODevice>
#include <optional>

namespace vanrik {

class IElementRepository;
class IProjectInfo;

// The legend PDF: every element type used in the project with its icon, name and info text, 44 to a page, then the
// zone section.
class PdfElementTypeIndex : public PdfIndex
{
public:
    static constexpr int kTypesPerPage = 44;

    PdfElementTypeIndex(std::shared_ptr<IAppSettings> settings, std::shared_ptr<IProjectRepository> projects,
                        std::shared_ptr<IClock> clock, std::shared_ptr<PdfZoneIndex> zoneIndex,
                        std::shared_ptr<IElementRepository> elements, std::shared_ptr<IProjectInfo> projectInfo);

    // Writes the whole legend to the output, which stays open; ArgumentNullError "outputStream" without one. The
    // legend is laid out on a worker from a copy of the model taken when called (a building of many types and
    // zones would hold the UI thread for a good part of a second).
    QCoro::Task<bool> RenderIndex(QIODevice* outputStream);
    // The finished legend.
    QByteArray Render();

    static QString GetNamePlusAbb(const PlanElementType& type);

private:
    // This legend over a copy of the model as it is now, for the worker.
    std::shared_ptr<PdfElementTypeIndex> CopyOverSnapshot() const;
    std::unique_ptr<PdfDocument> Layout(const std::vector<std::shared_ptr<PlanElementType>>& types);

    std::shared_ptr<PdfZoneIndex> m_zoneIndex;
    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    QHash<const PlanElementType*, QImage> m_icons;
    // The copy's mode, read from the project info on the thread that owns it.
    std::optional<bool> m_inQuilletMode;
};

} // namespace vanrik
