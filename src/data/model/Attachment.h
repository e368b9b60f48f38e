#pragma once

#include "data/model/AttachmentType.h"
#include "data/model/ISelectable.h"
#include "data/model/VanrikImage.h"
#include "utility/DateTime.h"
#include "utility/NText.h"
#include "utility/ViewModelBase.h"

#include <QByteArray>
#include <QCoroTask>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace vanrik {

class IAttachmentRepository;

// A stored file (as a rule an image) attached to an element, zone, system or plan flag. The bytes are read and
// written apart from the other fields: lists of attachments are loaded without them, and LoadData fetches them
// when the attachment is shown.
class Attachment : public ViewModelBase, public std::enable_shared_from_this<Attachment>
{
public:
    static constexpr const char* TitleProperty = "Title";
    static constexpr const char* IsImageProperty = "IsImage";
    static constexpr const char* ImageDataProperty = "ImageData";
    static constexpr const char* TargetProperty = "Target";
    static constexpr const char* IsPrimaryProperty = "IsPrimary";
    static constexpr const char* IsDeletedProperty = "IsDeleted";

    // Without a creation time, Created is the default time.
    Attachment(vanrik::AttachmentType type, qint64 elementId, std::optional<DateTime> created, QString title);

    // A GUID text; empty until stored.
    const NText& Id() const noexcept { return m_id; }
    void setId(NText value) { m_id = std::move(value); }

    vanrik::AttachmentType AttachmentType() const noexcept { return m_type; }
    // The owner's row id in the owner kind's numbering.
    qint64 ElementId() const noexcept { return m_elementId; }

    const QString& Title() const noexcept { return m_title; }
    void setTitle(QString value) { Set(m_title, std::move(value), TitleProperty); }

    const NText& FileName() const noexcept { return m_fileName; }
    void setFileName(NText value) { m_fileName = std::move(value); }

    const QString& MimeType() const noexcept { return m_mimeType; }
    // A different type raises IsImage and ImageData (not MimeType).
    void setMimeType(QString value);

    // The file content; absent until loaded.
    const std::optional<QByteArray>& Data() const noexcept { return m_data; }
    // Another array (not merely equal bytes) raises ImageData.
    void setData(std::optional<QByteArray> value);

    const std::shared_ptr<ISelectable>& Target() const noexcept { return m_target; }
    void setTarget(std::shared_ptr<ISelectable> value) { Set(m_target, std::move(value), TargetProperty); }

    // The image shown for the owner.
    bool IsPrimary() const noexcept { return m_isPrimary; }
    void setIsPrimary(bool value) { Set(m_isPrimary, value, IsPrimaryProperty); }

    // Soft-delete time.
    const std::optional<DateTime>& IsDeleted() const noexcept { return m_isDeleted; }
    void setIsDeleted(std::optional<DateTime> value) { Set(m_isDeleted, value, IsDeletedProperty); }

    const DateTime& Created() const noexcept { return m_created; }
    void setCreated(DateTime value) noexcept { m_created = value; }

    // The media type starts with "image/" (letter case counts).
    bool IsImage() const noexcept { return m_mimeType.startsWith(u"image/", Qt::CaseSensitive); }
    // A new image value over the loaded bytes of an image; null otherwise.
    VanrikImagePtr ImageData() const;

    // Reads the bytes through the repository's database service unless they are loaded already.
    QCoro::Task<void> LoadData(IAttachmentRepository& attachRepo);
    // LoadData, then ImageData.
    QCoro::Task<VanrikImagePtr> GetImageData(IAttachmentRepository& attachRepo);
    // Takes the bytes (and a non-empty media type that differs), then stores bytes and media type.
    QCoro::Task<void> SetAttachmentData(IAttachmentRepository& attachRepo, QByteArray bytes, QString mimeType);

private:
    NText m_id;
    vanrik::AttachmentType m_type;
    qint64 m_elementId;
    QString m_title;
    NText m_fileName;
    QString m_mimeType;
    std::optional<QByteArray> m_data;
    std::shared_ptr<ISelectable> m_target;
    bool m_isPrimary = false;
    std::optional<DateTime> m_isDeleted;
    DateTime m_created;
};

using AttachmentPtr = std::shared_ptr<Attachment>;

} // namespace vanrik
