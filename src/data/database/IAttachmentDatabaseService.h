#pragma once

#include "data/model/Attachment.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace vanrik {

// Stores the attachments of the open project in the table Attachments. The bytes of an attachment lie in its
// row but are read and written apart from its other columns. Statements run on the calling thread.
class IAttachmentDatabaseService
{
public:
    virtual ~IAttachmentDatabaseService() = default;

    // Inserts the row, with its bytes when they are set, in one transaction; an attachment without id gets a new
    // lower-case GUID text first.
    virtual QCoro::Task<AttachmentPtr> InsertAttachment(AttachmentPtr attachment) = 0;
    // Writes title, primary mark and soft-deletion time; nothing for an attachment without id.
    virtual QCoro::Task<AttachmentPtr> Update(AttachmentPtr attachment) = 0;
    // After a refused write: sets title, primary mark and soft-deletion time back to what the file holds; writes
    // nothing.
    virtual void ShowStored(Attachment& attachment) { (void)attachment; }
    // Sets the attachment's media type, then stores bytes and media type.
    virtual QCoro::Task<void> UpdateData(AttachmentPtr a, QByteArray data, QString mimeType) = 0;
    // The stored bytes, or nothing when the row has none.
    virtual QCoro::Task<std::optional<QByteArray>> LoadData(AttachmentPtr attachment) = 0;
    // Deletes the row (the final delete); true whether or not a row matched.
    virtual QCoro::Task<bool> RemoveAttachment(NText id) = 0;
    // New attachment objects without bytes, soft-deleted ones included, oldest first; elementId -2 means every
    // attachment of the project.
    virtual QCoro::Task<std::vector<AttachmentPtr>> LoadAttachmentsInternal(qint64 elementId, AttachmentType type) = 0;
};

} // namespace vanrik
