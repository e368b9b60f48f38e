#include "data/service/CreateZoneService.h"

#include "data/model/Comment.h"
#include "data/model/CommentType.h"
#include "data/model/PlanElement.h"
#include "data/model/Zone.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/CreateElementService.h"
#include "data/service/IProjectInfo.h"
#include "data/settings/IAppSettings.h"
#include "utility/CaptureFailure.h"
#include "utility/Errors.h"
#include "utility/LinqExtensions.h"

#include <QRandomGenerator>
#include <algorithm>
#include <limits>

namespace vanrik {

CreateZoneService::CreateZoneService(std::shared_ptr<IElementRepository> elements,
                                     std::shared_ptr<IZoneRepository> zones, std::shared_ptr<IProjectInfo> projectInfo,
                                     std::shared_ptr<IAppSettings> settings,
                                     std::shared_ptr<ICommentRepository> comments)
    : m_elements(std::move(elements)), m_zones(std::move(zones)), m_projectInfo(std::move(projectInfo)),
      m_settings(std::move(settings)), m_comments(std::move(comments))
{
    if (!m_zones)
        throw ArgumentNullError(QStringLiteral("zoneRepository"));
}

void CreateZoneService::refuseInViewerMode() const
{
    if (m_projectInfo && m_projectInfo->InViewerMode())
        throw InvalidOperationError(QStringLiteral("The project is open for viewing only."));
}

QString CreateZoneService::GenerateNewName() const
{
    const auto zones = m_zones->GetList(nullptr);
    if (zones.isEmpty())
        return QStringLiteral("1");
    qint64 largest = std::numeric_limits<qint64>::min();
    // A name without a number counts as 1, so the next zone after "Foyer" is 2.
    for (const auto& zone : zones)
        largest = std::max(largest, CreateElementService::FirstNumber(zone->Name()).value_or(1));
    return QString::number(largest == std::numeric_limits<qint64>::max() ? largest : largest + 1);
}

VanrikColor CreateZoneService::RandomColor() const
{
    const QList<VanrikColor> palette = m_palette.GetSemiTransparentColors();
    if (palette.isEmpty())
        return VanrikColor(0xFF, 0xFF, 0xFF, 0xFF);
    QList<VanrikColor> free;
    for (const VanrikColor& c : palette)
        if (!free.contains(c))
            free.append(c);
    for (const auto& zone : m_zones->GetList(nullptr))
        free.removeOne(zone->ZoneColor());
    QRandomGenerator random(QRandomGenerator::global()->generate());
    return LinqExtensions::RandomElement(free.isEmpty() ? palette : free, &random);
}

QCoro::Task<std::shared_ptr<Zone>> CreateZoneService::CreateZone(QVector2D point, std::shared_ptr<Floor> floor)
{
    if (!floor)
        throw ArgumentNullError(QStringLiteral("f"));
    refuseInViewerMode();
    VanrikColor color = RandomColor();
    if (m_settings) {
        if (const auto chosen = m_settings->OverrideNewZoneColor()) {
            color = *chosen;
            color.A = 0x40;
        }
    }
    auto zone = std::make_shared<Zone>(point, floor, QString());
    zone->SetZoneColor(color);
    zone->SetName(GenerateNewName());
    co_await m_zones->AddZone(zone);
    co_return zone;
}

QCoro::Task<void> CreateZoneService::CombineZone(std::shared_ptr<Zone> target,
                                                 std::optional<QList<std::shared_ptr<Zone>>> zones)
{
    if (!zones)
        throw ArgumentNullError(QStringLiteral("selZones"));
    if (!target)
        throw ArgumentNullError(QStringLiteral("selZone"));
    refuseInViewerMode();
    // Comments already loaded follow their rows to the target.
    std::vector<CommentPtr> moved;
    if (m_comments) {
        for (const auto& zone : *zones) {
            if (zone == target || !zone->Id())
                continue;
            const auto comments = co_await m_comments->LoadComments(*zone->Id(), CommentType::Zone);
            moved.insert(moved.end(), comments.begin(), comments.end());
        }
    }
    // Elements with zones given by hand take the target for the merged zones. The merge's own unit moves their links
    // in the file, so memory alone changes here, and takes the change back when the file refuses the merge.
    const std::shared_ptr<IElementRepository> elements = m_elements;
    std::vector<std::pair<std::shared_ptr<PlanElement>, std::vector<std::shared_ptr<Zone>>>> relinked;
    if (elements) {
        elements->ChangeInMemoryOnly([&] {
            for (const auto& element : elements->GetList()) {
                if (!element->ZonesManualOverride())
                    continue;
                for (const auto& zone : *zones) {
                    if (zone == target || !element->Zones().Contains(zone))
                        continue;
                    if (relinked.empty() || relinked.back().first != element)
                        relinked.emplace_back(element, element->Zones().items());
                    if (!element->Zones().Contains(target))
                        element->Zones().Add(target);
                    element->Zones().Remove(zone);
                }
            }
        });
    }
    std::exception_ptr refused;
    auto combining = captureFailure(m_zones->CombineZones(target, *zones), refused);
    co_await std::move(combining);
    if (refused) {
        if (elements) {
            elements->ChangeInMemoryOnly([&] {
                for (const auto& [element, stored] : relinked) {
                    element->Zones().Clear();
                    for (const auto& zone : stored)
                        element->Zones().Add(zone);
                }
            });
        }
        std::rethrow_exception(refused);
    }
    for (const CommentPtr& comment : moved) {
        comment->setElementId(target->Id().value_or(0));
        comment->setTarget(target);
    }
}

} // namespace vanrik
