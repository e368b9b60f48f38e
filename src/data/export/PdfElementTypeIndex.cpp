#include "data/export/PdfElementTypeIndex.h"

#include "data/export/PdfDrawingExtensions.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanElementType.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/ModelSnapshot.h"
#include "data/service/IProjectInfo.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"
#include "utility/PoolWork.h"

#include <QCollator>
#include <QFontMetricsF>
#include <QSet>
#include <algorithm>

namespace vanrik {

PdfElementTypeIndex::PdfElementTypeIndex(std::shared_ptr<IAppSettings> settings,
                                         std::shared_ptr<IProjectRepository> projects, std::shared_ptr<IClock> clock,
                                         std::shared_ptr<PdfZoneIndex> zoneIndex,
                                         std::shared_ptr<IElementRepository> elements,
                                         std::shared_ptr<IProjectInfo> projectInfo)
    : PdfIndex(std::move(settings), std::move(projects), std::move(clock)),
      m_zoneIndex(std::move(zoneIndex)),
      m_elements(std::move(elements)),
      m_projectInfo(std::move(projectInfo))
{
}

QString PdfElementTypeIndex::GetNamePlusAbb(const PlanElementType& type)
{
    const QString name = type.Name().value_or(QString());
    const QString abbreviation = type.Abbreviation().value_or(QString());
    if (name == abbreviation)
        return name;
    return QStringLiteral("%1 (%2)").arg(name, abbreviation);
}

namespace {

// Kept out of the coroutine: g++ mishandles lambdas with captures in coroutine frames.
QCoro::Task<QByteArray> renderOnPool(std::shared_ptr<PdfElementTypeIndex> legend)
{
    return PoolWork::Run([legend] { return legend->Render(); });
}

} // namespace

std::shared_ptr<PdfElementTypeIndex> PdfElementTypeIndex::CopyOverSnapshot() const
{
    ModelSnapshot::Sources sources;
    sources.elements = m_elements.get();
    sources.project = m_projects.get();
    if (m_zoneIndex) {
        sources.zones = m_zoneIndex->m_zones.get();
        sources.floors = m_zoneIndex->m_floors.get();
    }
    const auto snapshot = ModelSnapshot::Take(sources);
    auto zones = std::make_shared<PdfZoneIndex>(m_settings, snapshot->Project(), m_clock, snapshot->Zones(),
                                                snapshot->Floors());
    auto copy = std::make_shared<PdfElementTypeIndex>(m_settings, snapshot->Project(), m_clock, std::move(zones),
                                                      snapshot->Elements(), nullptr);
    copy->m_inQuilletMode = m_projectInfo && m_projectInfo->InQuilletMode();
    copy->m_documentInfo = DocumentInfo();
    return copy;
}

QCoro::Task<bool> PdfElementTypeIndex::RenderIndex(QIODevice* outputStream)
{
    if (!outputStream)
        throw ArgumentNullError(QStringLiteral("outputStream"));
    auto rendering = renderOnPool(CopyOverSnapshot());
    const QByteArray pdf = co_await std::move(rendering);
    if (outputStream->write(pdf) != pdf.size())
        throw IOError(QStringLiteral("The legend could not be written: %1").arg(outputStream->errorString()));
    co_return true;
}

QByteArray PdfElementTypeIndex::Render()
{
    std::vector<std::shared_ptr<PlanElementType>> types;
    QSet<const PlanElementType*> seen;
    for (const auto& element : m_elements->GetList()) {
        const auto& type = element->ElementType();
        if (type && !seen.contains(type.get())) {
            seen.insert(type.get());
            types.push_back(type);
        }
    }
    QCollator collator{QLocale()};
    std::stable_sort(types.begin(), types.end(), [&collator](const auto& a, const auto& b) {
        return collator.compare(a->Name().value_or(QString()), b->Name().value_or(QString())) < 0;
    });

    // The page numbers need the page count, which only the finished layout knows: lay out twice when numbered.
    m_pageCount = 0;
    m_zoneIndex->AddPageNumbers(0);
    std::unique_ptr<PdfDocument> document = Layout(types);
    if (document->PageCount() >= 2) {
        const int count = document->PageCount();
        m_pageCount = count;
        m_zoneIndex->AddPageNumbers(count);
        document = Layout(types);
    }
    return document->Finish();
}

std::unique_ptr<PdfDocument> PdfElementTypeIndex::Layout(const std::vector<std::shared_ptr<PlanElementType>>& types)
{
    std::unique_ptr<PdfDocument> document = CreateDocument();
    const int pages = std::max(1, int((types.size() + kTypesPerPage - 1) / kTypesPerPage));
    const QString title = Resources::Text(u"PdfElementTypeIndex_HeaderIndex");
    const bool quillet = m_inQuilletMode ? *m_inQuilletMode : m_projectInfo && m_projectInfo->InQuilletMode();
    const QString subtitle = Resources::Text(quillet
                                                 ? u"PdfElementTypeIndex_HeaderSensorAndActuatorQuillet"
                                                 : u"PdfElementTypeIndex_HeaderSensorAndActuator");
    double end = 0;
    for (int i = 0; i < pages; ++i) {
        QPainter& painter = CreateNewA4PortraitPage(*document);
        const double y0 = PrintHeader(i, painter, title, subtitle, 0, true);
        end = y0;
        if (types.empty()) {
            PdfDrawingExtensions::DrawString(painter, Resources::Text(u"PdfElementTypeIndex_None"), Font(),
                                             QPointF(30, y0));
            end = y0 + 20;
        }
        const QFontMetricsF metrics(Font(), painter.device());
        int column = 0;
        int row = 0;
        const size_t last = std::min(types.size(), size_t(i + 1) * kTypesPerPage);
        for (size_t t = size_t(i) * kTypesPerPage; t < last; ++t) {
            const PlanElementType& type = *types[t];
            const QPointF e(column * 275.0, y0 + row * 30.0);
            auto icon = m_icons.find(&type);
            if (icon == m_icons.end())
                icon = m_icons.insert(&type, LoadIcon(type));
            DrawIcon(painter, *icon, e + QPointF(30, 0));
            const QString name = GetNamePlusAbb(type);
            const QFont& nameFont = metrics.horizontalAdvance(name) > 240 ? FontSmall() : Font();
            const QString info = type.InfoText().value_or(QString());
            const auto [line1, line2] = SplitIntoTwoLines(FontSmall(), painter, info, 220);
            const auto at = [&](double dx, double dy) { return QRectF(e + QPointF(dx, dy), QSizeF(230, 30)); };
            if (info == type.Name().value_or(QString()) || info == type.Abbreviation().value_or(QString())) {
                PdfDrawingExtensions::DrawString(painter, name, nameFont, at(60, 5));
            } else if (line2.isEmpty()) {
                PdfDrawingExtensions::DrawString(painter, name, nameFont, at(60, 2));
                PdfDrawingExtensions::DrawString(painter, info, FontSmall(), at(60, 14));
            } else {
                PdfDrawingExtensions::DrawString(painter, name, nameFont, at(60, -1));
                PdfDrawingExtensions::DrawString(painter, line1, FontSmall(), at(60, 10));
                PdfDrawingExtensions::DrawString(painter, line2, FontSmall(), at(60, 17));
            }
            if (++column == 2) {
                column = 0;
                ++row;
            }
            end = y0 + row * 30.0;
        }
    }
    m_zoneIndex->PrintIndexPageContent(document.get(), &document->Painter(), end + 40, false);
    return document;
}

} // namespace vanrik
