#pragma once

#include "data/export/PdfDocument.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <memory>
#include <optional>

namespace vanrik {

class IAppSettings;
class IProjectRepository;
class PlanElementType;

// The base of the PDF writers: new documents with their version and information, and element-type icons.
class PdfRendererBase
{
public:
    virtual ~PdfRendererBase() = default;

    // A new document whose information comes from the settings and the open project.
    std::unique_ptr<PdfDocument> CreateDocument() const;
    // That information, read on the thread that owns the project, for a document made on a worker.
    PdfDocumentInfo DocumentInfo() const;

    // The picture of a type: the program's image resource named by its icon path wins over the type's own icon
    // image; a null image when it has neither. FormatError when the chosen picture cannot be decoded.
    static QImage LoadIcon(const PlanElementType& type);
    // The icon 24 x 24 points with its top left at the position; nothing for a null image.
    static void DrawIcon(QPainter& painter, const QImage& icon, const QPointF& position);
    static void DrawIcon(QPainter& painter, const PlanElementType& type, const QPointF& position);

protected:
    PdfRendererBase(std::shared_ptr<IAppSettings> settings, std::shared_ptr<IProjectRepository> projects);

    std::shared_ptr<IAppSettings> m_settings;
    std::shared_ptr<IProjectRepository> m_projects;
    // Set for a writer that works on a worker: the information read beforehand on the thread that owns the project.
    std::optional<PdfDocumentInfo> m_documentInfo;
};

} // namespace vanrik
