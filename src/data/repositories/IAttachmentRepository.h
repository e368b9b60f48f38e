#pragma once

#include "data/model/Attachment.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

namespace vanrik {

class IAttachmentDatabaseService;
class PlanElement;
class PlanFlag;
class Zone;

using AttachmentList = std::vector<AttachmentPtr>;
using AttachmentListPtr = std::shared_ptr<AttachmentList>;

struct AttachmentChangedEventArgs
{
    AttachmentPtr Attachment;
    QString PropertyName;
};

// The attachments of the open project, loaded per owner on first request and kept newest first. Each attachment
// is bound to its owner object and every change of its title, primary mark or deletion time is written through.
class IAttachmentRepository
{
public:
    virtual ~IAttachmentRepository() = default;

    Signal<const AttachmentPtr&> AttachmentAdded;
    Signal<const AttachmentPtr&> AttachmentDeleted;
    Signal<const AttachmentChangedEventArgs&> AttachmentChanged;

    // Reads and writes the bytes of attachments (Attachment::LoadData, Attachment::SetAttachmentData).
    virtual IAttachmentDatabaseService& AttachmentDatabaseService() = 0;

    // The owner's list, newest first: the same list object for every request, kept up to date by the
    // repository. With elementId -2 a new list of every attachment of the project, oldest first.
    virtual QCoro::Task<AttachmentListPtr> LoadAttachmentsInternal(qint64 elementId, AttachmentType type) = 0;
    // The owner's list for an element (kind 0), zone (1) or plan flag (4); a system's list is asked for with its
    // SystemId and kind 2.
    virtual QCoro::Task<AttachmentListPtr> LoadAttachmentsForElement(std::shared_ptr<PlanElement> element) = 0;
    virtual QCoro::Task<AttachmentListPtr> LoadAttachmentsForZone(std::shared_ptr<Zone> zone) = 0;
    virtual QCoro::Task<AttachmentListPtr> LoadAttachmentsForPlanFlag(std::shared_ptr<PlanFlag> flag) = 0;
    virtual QCoro::Task<AttachmentListPtr> LoadAllAttachments() = 0;
    // Stores the row (and the bytes when they are set, in the same transaction), then announces the attachment.
    virtual QCoro::Task<AttachmentPtr> AddAttachment(AttachmentPtr attachment) = 0;
    // Writes the attachment when the property is stored (title, primary mark, deletion time), then announces it.
    virtual QCoro::Task<void> UpdateAttachment(AttachmentPtr attachment, QString propertyName) = 0;
    // Makes the change and awaits its write, so a failed write reaches the caller; after a failure the title,
    // primary mark and deletion time are as they were before (and as the file still holds them). A change made
    // by a plain setter is written in the background as before.
    virtual QCoro::Task<void> ChangeAttachment(AttachmentPtr attachment, std::function<void(Attachment&)> change) = 0;
    // The final delete; an attachment without id is ignored.
    virtual QCoro::Task<void> DeleteAttachment(AttachmentPtr attachment) = 0;
    virtual QCoro::Task<void> RemoveAttachment(QString id) = 0;
    virtual std::shared_ptr<ISelectable> GetTarget(const Attachment& attachment) = 0;
};

} // namespace vanrik
