#include "data/export/PdfRendererBase.h"

#include "data/export/PdfDrawingExtensions.h"
#include "data/model/PictureDecoder.h"
#include "data/model/PlanElementType.h"
#include "data/model/VanrikImage.h"
#include "data/repositories/IProjectRepository.h"
#include "data/settings/IAppSettings.h"
#include "utility/Errors.h"
#include "utility/ImageResourceLocator.h"

#include <QFile>

namespace vanrik {

PdfRendererBase::PdfRendererBase(std::shared_ptr<IAppSettings> settings, std::shared_ptr<IProjectRepository> projects)
    : m_settings(std::move(settings)), m_projects(std::move(projects))
{
}

std::unique_ptr<PdfDocument> PdfRendererBase::CreateDocument() const
{
    return std::make_unique<PdfDocument>(m_documentInfo ? *m_documentInfo : DocumentInfo());
}

PdfDocumentInfo PdfRendererBase::DocumentInfo() const
{
    PdfDocumentInfo info;
    PdfDrawingExtensions::SetVanrikMetadata(info, *m_settings, m_projects.get());
    return info;
}

QImage PdfRendererBase::LoadIcon(const PlanElementType& type)
{
    QByteArray bytes;
    const NText& iconPath = type.IconPath();
    if (iconPath && !iconPath->isEmpty()) {
        const NText path = ImageResourceLocator::FilePath(iconPath);
        if (path) {
            QFile file(*path);
            if (file.open(QIODevice::ReadOnly))
                bytes = file.readAll();
        }
    }
    if (bytes.isEmpty() && type.Icon())
        bytes = type.Icon()->RawData();
    if (bytes.isEmpty())
        return {};
    // Project files carry the icons: judged by their header before they are decoded.
    QImage image = PictureDecoder::DecodeShown(bytes);
    if (image.isNull())
        throw FormatError(QStringLiteral("The icon of the element type cannot be decoded."));
    return image;
}

void PdfRendererBase::DrawIcon(QPainter& painter, const QImage& icon, const QPointF& position)
{
    if (!icon.isNull())
        painter.drawImage(PdfDrawingExtensions::CreateRect(position, 24, 24), icon);
}

void PdfRendererBase::DrawIcon(QPainter& painter, const PlanElementType& type, const QPointF& position)
{
    DrawIcon(painter, LoadIcon(type), position);
}

} // namespace vanrik
