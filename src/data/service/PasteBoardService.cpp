#include "data/service/PasteBoardService.h"

#include "data/model/Actor.h"
#include "data/model/Attachment.h"
#include "data/model/ElementTag.h"
#include "data/model/Floor.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikSelectionService.h"
#include "platform/IPolicySettingsService.h"
#include "utility/ConvexHull.h"
#include "utility/Errors.h"
#include "utility/PointCalculations.h"

namespace vanrik {

namespace {
// How far a copy lands from a source that is still there, in canvas units.
const QVector2D kElementOffset(30, 30);
const QVector2D kZoneOffset(90, 90);
} // namespace

PasteBoardService::PasteBoardService(std::shared_ptr<IElementRepository> elemRepo,
                                     std::shared_ptr<IZoneRepository> zoneRepo,
                                     std::shared_ptr<ICommentRepository> comments,
                                     std::shared_ptr<IProjectInfo> projectInfo, std::shared_ptr<ITagRepository> tags,
                                     std::shared_ptr<IVanrikSelectionService> selection,
                                     std::shared_ptr<IVanrikAnalytics> analytics,
                                     std::shared_ptr<IAttachmentRepository> attachments,
                                     std::shared_ptr<IPolicySettingsService> policies)
    : m_elements(std::move(elemRepo)), m_zones(std::move(zoneRepo)), m_comments(std::move(comments)),
      m_projectInfo(std::move(projectInfo)), m_tags(std::move(tags)), m_selection(std::move(selection)),
      m_analytics(std::move(analytics)), m_attachments(std::move(attachments)), m_policies(std::move(policies))
{
    if (!m_zones)
        throw ArgumentNullError(QStringLiteral("zoneRepo"));
    if (!m_elements)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
}

bool PasteBoardService::inViewerMode() const { return m_projectInfo && m_projectInfo->InViewerMode(); }

void PasteBoardService::track(const QString& eventName) const
{
    if (m_policies && !m_policies->IsTelemetryEnabled())
        return;
    if (m_analytics)
        m_analytics->TrackEvent(eventName);
}

bool PasteBoardService::CanPaste() const { return (m_copiedElement || m_copiedZone) && !inViewerMode(); }

void PasteBoardService::Clear()
{
    m_copiedElement.reset();
    m_commentsCopy.clear();
    m_attachmentsCopy.clear();
    m_copiedZone.reset();
    OnPropertyChanged(CanPasteProperty);
}

void PasteBoardService::emptySnapshot()
{
    m_connections.clear();
    m_tagsCopy.clear();
    m_zonesCopy.clear();
    m_commentsCopy.clear();
    m_attachmentsCopy.clear();
    m_copiedElement.reset();
    m_sourceElement.reset();
    m_copiedZone.reset();
    m_sourceZone.reset();
}

QCoro::Task<void> PasteBoardService::Copy(std::shared_ptr<PlanElement> elem)
{
    if (!elem)
        throw ArgumentNullError(QStringLiteral("elem"));
    co_await snapshotElement(std::move(elem));
    OnPropertyChanged(CanPasteProperty);
}

QCoro::Task<void> PasteBoardService::Copy(std::shared_ptr<Zone> zone)
{
    if (!zone)
        throw ArgumentNullError(QStringLiteral("zone"));
    co_await snapshotZone(std::move(zone));
    OnPropertyChanged(CanPasteProperty);
}

QCoro::Task<void> PasteBoardService::Cut(std::shared_ptr<PlanElement> elem)
{
    if (!elem)
        throw ArgumentNullError(QStringLiteral("elem"));
    if (inViewerMode())
        co_return;
    co_await Copy(std::move(elem));
}

QCoro::Task<void> PasteBoardService::Cut(std::shared_ptr<Zone> zone)
{
    if (!zone)
        throw ArgumentNullError(QStringLiteral("zone"));
    if (inViewerMode())
        co_return;
    co_await Copy(std::move(zone));
}

QCoro::Task<void> PasteBoardService::snapshotElement(std::shared_ptr<PlanElement> elem)
{
    emptySnapshot();
    m_copiedElement = elem->CloneElement(false);
    m_sourceElement = elem;
    if (std::dynamic_pointer_cast<Actor>(elem)) {
        const auto actuators = elem->SelfAndChildren();
        for (const auto& sensor : m_elements->GetListOfSensors()) {
            for (const auto& alarmState : sensor->GetChildrenAndSelf()) {
                for (const auto& actuator : actuators) {
                    if (alarmState->IsConnected({actuator}))
                        m_connections.push_back(IncomingConnection{alarmState, actuator == elem, actuator->AlarmState(),
                                                                   actuator->AlarmStateAbbreviation()});
                }
            }
        }
    }
    m_tagsCopy = elem->Tags().items();
    if (elem->ZonesManualOverride()) {
        for (const auto& zone : elem->Zones().items())
            m_zonesCopy.append(zone);
    }
    if (m_comments) {
        for (const auto& comment : co_await m_comments->LoadCommentsForElement(elem))
            m_commentsCopy.push_back(comment->Clone());
    }
    co_await snapshotAttachments(elem);
}

QCoro::Task<void> PasteBoardService::snapshotZone(std::shared_ptr<Zone> zone)
{
    emptySnapshot();
    m_copiedZone = zone->Clone(nullptr);
    m_sourceZone = zone;
    if (m_comments && zone->Id()) {
        for (const auto& comment : co_await m_comments->LoadComments(*zone->Id(), CommentType::Zone))
            m_commentsCopy.push_back(comment->Clone());
    }
    co_await snapshotAttachments(zone);
}

QCoro::Task<void> PasteBoardService::snapshotAttachments(std::shared_ptr<ISelectable> owner)
{
    // Attachments travel with their owner like its comments: a cut and paste keeps the pictures.
    if (!m_attachments)
        co_return;
    AttachmentListPtr list;
    if (auto element = std::dynamic_pointer_cast<PlanElement>(owner)) {
        if (!element->PlanElementId())
            co_return;
        list = co_await m_attachments->LoadAttachmentsForElement(element);
    } else if (auto zone = std::dynamic_pointer_cast<Zone>(owner)) {
        if (!zone->Id())
            co_return;
        list = co_await m_attachments->LoadAttachmentsForZone(zone);
    }
    if (!list)
        co_return;
    const AttachmentList attachments = *list;
    for (const auto& attachment : attachments) {
        if (attachment->IsDeleted())
            continue;
        co_await attachment->LoadData(*m_attachments);
        m_attachmentsCopy.push_back(AttachmentCopy{attachment->Title(), attachment->FileName(), attachment->MimeType(),
                                                   attachment->IsPrimary(), attachment->Data()});
    }
}

QCoro::Task<std::shared_ptr<ISelectable>> PasteBoardService::Paste(std::shared_ptr<Floor> floor)
{
    if (inViewerMode() || !floor)
        co_return std::shared_ptr<ISelectable>();
    if (m_copiedElement) {
        const auto floors = m_sourceElement->GetFloors();
        if (floors.isEmpty())
            co_return std::shared_ptr<ISelectable>();
        const auto& first = floors.first();
        QVector2D point = first->StorageToCanvas(m_sourceElement->GetPosition(first.get()));
        if (first == floor && m_elements->Contains(m_sourceElement.get()))
            point += kElementOffset;
        co_return co_await PasteAtPosition(floor, point, false);
    }
    if (m_copiedZone) {
        const auto& source = m_sourceZone->IsOnNoFloor() ? m_copiedZone : m_sourceZone;
        QVector2D point = source->GetFirstZoneArea(nullptr)->Origin();
        if (m_sourceZone->IsOnFloor(floor.get()) && m_zones->GetList(nullptr).contains(m_sourceZone))
            point += kZoneOffset;
        co_return co_await PasteAtPosition(floor, point, false);
    }
    co_return std::shared_ptr<ISelectable>();
}

QCoro::Task<std::shared_ptr<ISelectable>> PasteBoardService::PasteAtPosition(std::shared_ptr<Floor> floor,
                                                                              QVector2D point, bool centre)
{
    if (inViewerMode() || !floor)
        co_return std::shared_ptr<ISelectable>();
    if (m_copiedElement)
        co_return co_await pasteElement(floor, point);
    if (m_copiedZone)
        co_return co_await pasteZone(floor, point, centre);
    co_return std::shared_ptr<ISelectable>();
}

QCoro::Task<std::shared_ptr<ISelectable>> PasteBoardService::pasteElement(std::shared_ptr<Floor> floor, QVector2D point)
{
    std::shared_ptr<PlanElement> pasted = m_copiedElement->CloneElement(false);
    const auto copiedZones = m_copiedElement->Zones().items();
    pasted->SetPosition(floor, floor->ScreenToStorage(point), m_zones.get(), false,
                        QList<std::shared_ptr<Zone>>(copiedZones.begin(), copiedZones.end()));
    if (auto sensor = std::dynamic_pointer_cast<Sensor>(pasted)) {
        // Connections to actuators deleted since the copy are dropped.
        for (const auto& alarmState : sensor->GetChildrenAndSelf()) {
            for (const auto& actuator : alarmState->RelatedElements().toVector()) {
                if (!m_elements->Contains(actuator.get()))
                    alarmState->RemoveRelatedElement(actuator);
            }
        }
        track(QStringLiteral("PasteSensor"));
    }
    if (m_selection)
        m_selection->SetSelectedElement(nullptr);
    // A copy makes no default connections, but in a Quillet project it gets its system as a placed element does.
    co_await m_elements->AddElement(pasted, true, false);
    if (std::dynamic_pointer_cast<Actor>(pasted)) {
        track(QStringLiteral("PasteActuator"));
        const auto alarmStates = pasted->SelfAndChildren();
        for (const auto& [sensor, toMainElement, alarmState, abbreviation] : m_connections) {
            std::shared_ptr<PlanElement> target;
            if (toMainElement) {
                target = pasted;
            } else {
                for (const auto& child : pasted->Children().items()) {
                    if (child->AlarmState() == alarmState && child->AlarmStateAbbreviation() == abbreviation) {
                        target = child;
                        break;
                    }
                }
            }
            if (target && m_elements->Contains(sensor.get()))
                sensor->AddRelatedElement(target);
        }
    }
    if (pasted->PlanElementId())
        co_await addNotes(pasted, CommentType::Element, *pasted->PlanElementId());
    const bool quillet = m_projectInfo && m_projectInfo->InQuilletMode();
    for (const auto& tag : m_tagsCopy) {
        if (quillet && std::dynamic_pointer_cast<VanrikSystem>(tag))
            continue;
        pasted->AddTag(tag);
    }
    if (pasted->ZonesManualOverride()) {
        for (const auto& zone : m_zonesCopy)
            if (!pasted->Zones().Contains(zone))
                pasted->Zones().Add(zone);
    }
    co_return pasted;
}

QCoro::Task<std::shared_ptr<ISelectable>> PasteBoardService::pasteZone(std::shared_ptr<Floor> floor, QVector2D point,
                                                                       bool centre)
{
    const auto first = m_copiedZone->GetFirstZoneArea(nullptr);
    if (first->StoragePoints().size() < 3)
        co_return std::shared_ptr<ISelectable>();
    std::shared_ptr<Zone> pasted = m_copiedZone->Clone(floor);
    track(QStringLiteral("PasteZone"));
    const QVector2D firstOrigin = pasted->GetFirstZoneArea(nullptr)->Origin();
    QVector2D shift(0, 0);
    if (centre) {
        QList<QVector2D> points = first->GetPoints();
        shift = PointCalculations::Center(ConvexHull::ComputeConvexHull(points, false));
    }
    for (const auto& area : pasted->GetZoneAreas(floor.get()))
        area->SetOriginStorage(floor->ScreenToStorage(area->Origin() - firstOrigin + (point - shift)));
    if (m_selection)
        m_selection->SetSelectedElement(nullptr);
    co_await m_zones->AddZone(pasted);
    if (pasted->Id())
        co_await addNotes(pasted, CommentType::Zone, *pasted->Id());
    m_elements->UpdateZones();
    co_return pasted;
}

QCoro::Task<void> PasteBoardService::addNotes(std::shared_ptr<ISelectable> owner, CommentType commentType, qint64 ownerId)
{
    if (m_comments) {
        for (const auto& copy : m_commentsCopy) {
            auto comment = copy->Clone();
            comment->setType(commentType);
            comment->setTarget(owner);
            comment->setElementId(ownerId);
            co_await m_comments->AddComment(comment);
        }
    }
    if (m_attachments) {
        const auto type = commentType == CommentType::Zone ? AttachmentType::Zone : AttachmentType::Element;
        for (const auto& copy : m_attachmentsCopy) {
            auto attachment = std::make_shared<Attachment>(type, ownerId, std::nullopt, copy.title);
            attachment->setFileName(copy.fileName);
            attachment->setMimeType(copy.mimeType);
            attachment->setIsPrimary(copy.isPrimary);
            attachment->setTarget(owner);
            co_await m_attachments->AddAttachment(attachment);
            if (copy.data)
                co_await attachment->SetAttachmentData(*m_attachments, *copy.data, copy.mimeType);
        }
    }
}

} // namespace vanrik
