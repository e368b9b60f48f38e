#include "data/export/PdfIndex.h"

#include "data/export/PdfDrawingExtensions.h"
#include "data/export/PdfLibraryInitializer.h"
#include "data/model/Project.h"
#include "data/repositories/IProjectRepository.h"
#include "data/strings/Resources.h"
#include "utility/IClock.h"

#include <QFontMetricsF>

namespace vanrik {

PdfIndex::PdfIndex(std::shared_ptr<IAppSettings> settings, std::shared_ptr<IProjectRepository> projects,
                   std::shared_ptr<IClock> clock)
    : PdfRendererBase(std::move(settings), std::move(projects)), m_clock(std::move(clock))
{
    PdfLibraryInitializer::EnsureInitialized();
    m_fontBold = PdfDrawingExtensions::ArialFont(14, true);
    m_font = PdfDrawingExtensions::ArialFont(10, false);
    m_fontRegularBold = PdfDrawingExtensions::ArialFont(10, true);
    m_fontSmall = PdfDrawingExtensions::ArialFont(7, false);
}

QPainter& PdfIndex::CreateNewA4PortraitPage(PdfDocument& document)
{
    QPainter& painter = document.AddPage(QSizeF(kPageWidth, kPageHeight));
    if (m_pageCount >= 2)
        PrintA4PortraitPageNumber(painter, m_pageCount, document.PageCount());
    return painter;
}

double PdfIndex::PrintHeader(int pageNumber, QPainter& painter, const QString& title, const QString& subtitle,
                             double y, bool withHeader)
{
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    if (!withHeader) {
        PdfDrawingExtensions::DrawString(painter, subtitle, m_fontRegularBold, QPointF(kCentre, y + 30), centred);
        return y + 50;
    }
    if (pageNumber != 0) {
        const QString text = (Resources::Text(u"PdfIndex_Continuation") + title + u' ' + subtitle).trimmed();
        PdfDrawingExtensions::DrawString(painter, text, m_fontRegularBold, QPointF(kCentre, y + 35), centred);
        return y + 50;
    }
    const DateTime now = m_clock ? m_clock->now() : DateTime::fromQDateTime(QDateTime::currentDateTime());
    QString created = Resources::Text(u"PdfZoneIndex_CreatedAt");
    created.replace(QStringLiteral("{0:dd.MM.yyyy}"), now.toQDateTime().date().toString(QStringLiteral("dd.MM.yyyy")));
    PdfDrawingExtensions::DrawString(painter, created, m_fontSmall, QPointF(540, y + 30), Qt::AlignRight | Qt::AlignTop);
    PdfDrawingExtensions::DrawString(painter, title, m_fontBold, QPointF(kCentre, y + 45), centred);
    const std::shared_ptr<Project> project = m_projects ? m_projects->Project() : nullptr;
    QString object = Resources::Text(u"PdfIndex_ObjectHeader");
    if (project && project->ObjectName())
        object += *project->ObjectName();
    PdfDrawingExtensions::DrawString(painter, object, m_font, QPointF(kCentre, y + 65), centred);
    QString address = project ? project->ObjectAddress().value_or(QString()) : QString();
    address.replace(QStringLiteral("\r\n"), QStringLiteral(" - "))
        .replace(u'\r', QStringLiteral(" - "))
        .replace(u'\n', QStringLiteral(" - "));
    PdfDrawingExtensions::DrawString(painter, address, m_fontSmall, QPointF(kCentre, y + 80), centred);
    PdfDrawingExtensions::DrawString(painter, subtitle, m_fontRegularBold, QPointF(kCentre, y + 120), centred);
    return y + 150;
}

std::pair<QString, QString> PdfIndex::SplitIntoTwoLines(const QFont& font, QPainter& painter, const QString& text,
                                                        double maximumWidth)
{
    const QFontMetricsF metrics(font, painter.device());
    QString first = text;
    QString second;
    while (metrics.horizontalAdvance(first) > maximumWidth) {
        const qsizetype blank = first.lastIndexOf(u' ');
        if (blank < 0)
            break; // one word wider than the line: it stays whole
        second = (first.mid(blank + 1) + u' ' + second).trimmed();
        first = first.left(blank);
    }
    return {first, second};
}

void PdfIndex::PrintA4PortraitPageNumber(QPainter& painter, int pageCount, int pageNumber)
{
    QString text = Resources::Text(u"PdfIndex_PageXofY");
    text.replace(QStringLiteral("{0}"), QString::number(pageNumber)).replace(QStringLiteral("{1}"), QString::number(pageCount));
    PdfDrawingExtensions::DrawString(painter, text, m_fontSmall, QPointF(kCentre, 790), Qt::AlignHCenter | Qt::AlignTop);
}

} // namespace vanrik
