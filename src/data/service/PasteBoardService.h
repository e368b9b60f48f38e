#pragma once

#include "data/model/Comment.h"
#include "data/service/IPasteBoardService.h"

#include <QByteArray>
#include <vector>

namespace vanrik {

class IAttachmentRepository;
class ICommentRepository;
class IElementRepository;
class IPolicySettingsService;
class IProjectInfo;
class ITagRepository;
class IVanrikAnalytics;
class IVanrikSelectionService;
class IZoneRepository;
class ElementTag;
class Sensor;

class PasteBoardService : public IPasteBoardService
{
public:
    PasteBoardService(std::shared_ptr<IElementRepository> elemRepo, std::shared_ptr<IZoneRepository> zoneRepo,
                      std::shared_ptr<ICommentRepository> comments, std::shared_ptr<IProjectInfo> projectInfo,
                      std::shared_ptr<ITagRepository> tags, std::shared_ptr<IVanrikSelectionService> selection,
                      std::shared_ptr<IVanrikAnalytics> analytics, std::shared_ptr<IAttachmentRepository> attachments = nullptr,
                      std::shared_ptr<IPolicySettingsService> policies = nullptr);

    QCoro::Task<void> Copy(std::shared_ptr<PlanElement> elem) override;
    QCoro::Task<void> Copy(std::shared_ptr<Zone> zone) override;
    QCoro::Task<void> Cut(std::shared_ptr<PlanElement> elem) override;
    QCoro::Task<void> Cut(std::shared_ptr<Zone> zone) override;
    QCoro::Task<std::shared_ptr<ISelectable>> Paste(std::shared_ptr<Floor> floor) override;
    QCoro::Task<std::shared_ptr<ISelectable>> PasteAtPosition(std::shared_ptr<Floor> floor, QVector2D point,
                                                              bool centre) override;
    void Clear() override;
    bool CanPaste() const override;

private:
    // An attachment as it was when copied, bytes included.
    struct AttachmentCopy
    {
        QString title;
        NText fileName;
        QString mimeType;
        bool isPrimary = false;
        std::optional<QByteArray> data;
    };

    bool inViewerMode() const;
    void track(const QString& eventName) const;
    void emptySnapshot();
    QCoro::Task<void> snapshotElement(std::shared_ptr<PlanElement> elem);
    QCoro::Task<void> snapshotZone(std::shared_ptr<Zone> zone);
    QCoro::Task<void> snapshotAttachments(std::shared_ptr<ISelectable> owner);
    QCoro::Task<std::shared_ptr<ISelectable>> pasteElement(std::shared_ptr<Floor> floor, QVector2D point);
    QCoro::Task<std::shared_ptr<ISelectable>> pasteZone(std::shared_ptr<Floor> floor, QVector2D point, bool centre);
    QCoro::Task<void> addNotes(std::shared_ptr<ISelectable> owner, CommentType commentType, qint64 ownerId);

    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IZoneRepository> m_zones;
    std::shared_ptr<ICommentRepository> m_comments;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<ITagRepository> m_tags;
    std::shared_ptr<IVanrikSelectionService> m_selection;
    std::shared_ptr<IVanrikAnalytics> m_analytics;
    std::shared_ptr<IAttachmentRepository> m_attachments;
    std::shared_ptr<IPolicySettingsService> m_policies;

    // Who triggered the copied actuator or one of its alarm states. The alarm state is kept by value: a cut
    // deletes the source, and its children need not stay as they were.
    struct IncomingConnection
    {
        std::shared_ptr<Sensor> sensor;
        bool toMainElement = false;
        NText alarmState;
        NText alarmStateAbbreviation;
    };
    std::vector<IncomingConnection> m_connections;
    std::vector<std::shared_ptr<ElementTag>> m_tagsCopy;
    QList<std::shared_ptr<Zone>> m_zonesCopy;
    std::vector<CommentPtr> m_commentsCopy;
    std::vector<AttachmentCopy> m_attachmentsCopy;
    std::shared_ptr<PlanElement> m_copiedElement;
    std::shared_ptr<PlanElement> m_sourceElement;
    std::shared_ptr<Zone> m_copiedZone;
    std::shared_ptr<Zone> m_sourceZone;
};

} // namespace vanrik
