#include "data/export/PdfDrawingExtensions.h"

#include "data/model/Project.h"
#include "data/repositories/IProjectRepository.h"
#include "data/settings/IAppSettings.h"
#include "utility/Errors.h"

#include <QFontMetricsF>

namespace vanrik {

QFont PdfDrawingExtensions::ArialFont(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QPointF PdfDrawingExtensions::ToXPoint(const QVector2D& point)
{
    return QPointF(double(point.x()), double(point.y()));
}

QColor PdfDrawingExtensions::ToXColor(const VanrikColor& color)
{
    QColor result(color.R, color.G, color.B);
    result.setAlphaF(float(color.A) / 255.0f);
    return result;
}

void PdfDrawingExtensions::DrawString(QPainter& painter, const NText& text, const QFont& font,
                                      const QPointF& position, Qt::Alignment alignment)
{
    const QString value = text.value_or(QString());
    const QFontMetricsF metrics(font, painter.device());
    const QSizeF size(metrics.horizontalAdvance(value), metrics.height());
    QPointF topLeft = position;
    if (alignment & Qt::AlignHCenter)
        topLeft.rx() -= size.width() / 2;
    else if (alignment & Qt::AlignRight)
        topLeft.rx() -= size.width();
    if (alignment & Qt::AlignVCenter)
        topLeft.ry() -= size.height() / 2;
    else if (alignment & Qt::AlignBottom)
        topLeft.ry() -= size.height();
    painter.setFont(font);
    painter.setPen(QPen(Qt::black));
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), value);
}

void PdfDrawingExtensions::DrawString(QPainter& painter, const NText& text, const QFont& font,
                                      const QRectF& rectangle, Qt::Alignment alignment)
{
    painter.setFont(font);
    painter.setPen(QPen(Qt::black));
    painter.drawText(rectangle, int(alignment) | Qt::TextDontClip, text.value_or(QString()));
}

QRectF PdfDrawingExtensions::CreateRect(const QPointF& corner, double width, double height)
{
    if (width < 0 || height < 0)
        throw ArgumentError(QStringLiteral("WidthAndHeightCannotBeNegative"));
    return QRectF(corner, QSizeF(width, height));
}

QRectF PdfDrawingExtensions::CreateRect(const QPointF& corner, const QVector2D& size)
{
    return CreateRect(corner, double(size.x()), double(size.y()));
}

void PdfDrawingExtensions::SetProducer(PdfDocumentInfo& info, const QString& text)
{
    info.Producer = text;
}

void PdfDrawingExtensions::SetVanrikMetadata(PdfDocumentInfo& info, IAppSettings& settings,
                                             const IProjectRepository* projects)
{
    const QString creator = settings.Get(QStringLiteral("CreatorName"), NText()).value_or(QString());
    info.Author = creator.isEmpty() ? QStringLiteral("vanrik") : creator;
    const std::shared_ptr<Project> project = projects ? projects->Project() : nullptr;
    info.Subject = project ? project->ObjectName().value_or(QString()) : QString();
    info.Creator = QStringLiteral("vanrik");
    SetProducer(info, QStringLiteral("vanrik"));
}

} // namespace vanrik
