#pragma once

#include "data/model/Attachment.h"
#include "data/model/AttachmentType.h"
#include "data/model/VanrikImage.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/service/VanrikWindowId.h"
#include "data/viewmodel/properties/attachments/ImageAttachmentVM.h"
#include "utility/IClock.h"
#include "utility/ILogger.h"
#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QCoroTask>
#include <memory>
#include <vector>

namespace vanrik {

class IMessageBoxService;
class IProjectInfo;

// The pictures of one plan element, zone, system or plan flag: the visible ones newest first, the soft-deleted
// ones latest deletion first, the picture waiting to be added and the picture of the one primary attachment.
// Follows the repository's events, so its own writes and those made elsewhere reach the lists the same way.
class ImagesListVM : public ViewModelBase
{
public:
    static constexpr const char* ElementIdProperty = "ElementId";
    static constexpr const char* MessageBoxTargetWindowIdProperty = "MessageBoxTargetWindowId";
    static constexpr const char* PreviewImageProperty = "PreviewImage";
    static constexpr const char* FileNameProperty = "FileName";
    static constexpr const char* ImageTitleProperty = "ImageTitle";
    static constexpr const char* ImageSelectedProperty = "ImageSelected";
    static constexpr const char* SelectedAttachmentProperty = "SelectedAttachment";
    static constexpr const char* PrimaryDataProperty = "PrimaryData";
    static constexpr const char* IsEmptyProperty = "IsEmpty";
    static constexpr const char* HasDeletedAttachmentsProperty = "HasDeletedAttachments";

    // The window numbers under which the properties windows of the four target kinds register.
    static constexpr int kElementWindow = 97231;
    static constexpr int kZoneWindow = 98231;
    static constexpr int kSystemWindow = 98233;
    static constexpr int kFlagWindow = 97235;

    // Attaches the listeners at once.
    ImagesListVM(std::shared_ptr<IAttachmentRepository> attachmentRepository,
                 std::shared_ptr<IMessageBoxService> messageBoxService, std::shared_ptr<IProjectInfo> projectInfo,
                 std::shared_ptr<ILogger> logger, std::shared_ptr<IClock> clock = systemClock());
    ~ImagesListVM() override;

    qint64 ElementId() const noexcept { return m_elementId; }
    // Always announces MessageBoxTargetWindowId as well.
    void SetElementId(qint64 value);
    // The target kind; set before ElementId, without notification.
    vanrik::AttachmentType AttachmentType() const noexcept { return m_attachmentType; }
    void SetAttachmentType(vanrik::AttachmentType value) noexcept { m_attachmentType = value; }
    int WindowNumber() const noexcept { return m_windowNumber; }
    void SetWindowNumber(int value) noexcept { m_windowNumber = value; }
    // The window number that belongs to a target kind (0 for a kind without window).
    static int WindowNumberOf(vanrik::AttachmentType type) noexcept;

    const ObservableCollection<ImageAttachmentVMPtr>& Attachments() const noexcept { return m_attachments; }
    const std::vector<AttachmentPtr>& DeletedAttachments() const noexcept { return m_deleted; }

    const VanrikImagePtr& PreviewImage() const noexcept { return m_previewImage; }
    void SetPreviewImage(VanrikImagePtr value);
    const NText& FileName() const noexcept { return m_fileName; }
    void SetFileName(NText value);
    // A picture without a file (pasted or dropped bytes): it gets a name of its own, "vanrik_", a new GUID and
    // the extension of its bytes, so an earlier file's name is never stored with other bytes.
    void SetImageWithoutFile(VanrikImagePtr image);
    const NText& ImageTitle() const noexcept { return m_imageTitle; }
    void SetImageTitle(NText value);
    const ImageAttachmentVMPtr& SelectedAttachment() const noexcept { return m_selectedAttachment; }
    void SetSelectedAttachment(ImageAttachmentVMPtr value);
    const VanrikImagePtr& PrimaryData() const noexcept { return m_primaryData; }

    bool ImageSelected() const;
    bool IsReadOnly() const;
    bool IsEmpty() const;
    bool HasDeletedAttachments() const noexcept { return !m_deleted.empty(); }
    // Whether a picture that enters an empty list becomes primary: no deleted picture, or the latest deleted one
    // still carries the mark.
    bool IsPrimaryMode() const;
    VanrikWindowId MessageBoxTargetWindowId() const;
    bool IsEnabled() const noexcept { return m_enabled; }

    void Enable();
    void Disable();

    // Reloads both lists for the current target.
    QCoro::Task<void> LoadAttachments();
    // Stores the pending picture as a new attachment of the target; a picture neither PNG nor JPEG, or a failed
    // write, is reported in the target's window and the picture stays pending.
    QCoro::Task<void> AddImageAttachment();
    // Asks first; a soft delete, restorable.
    QCoro::Task<void> SoftDeleteImage(AttachmentPtr attachment);
    QCoro::Task<void> RestoreLastDeletedAttachment();

    QCoro::Task<void> AttachmentRepository_AttachmentAdded(AttachmentPtr attachment);
    QCoro::Task<void> AttachmentRepository_AttachmentChanged(AttachmentChangedEventArgs args);
    void AttachmentRepository_AttachmentDeleted(const AttachmentPtr& attachment);

    void HandlePrimaryChange(const AttachmentPtr& attachment);
    QCoro::Task<void> HandleDeletionChange(AttachmentPtr attachment);

private:
    bool belongs(const Attachment& attachment) const;
    void setPrimaryData(VanrikImagePtr value);
    int indexOfItem(const Attachment& attachment) const;
    void removeFromDeleted(const Attachment& attachment);
    // Runs a listener's work; a failure is logged, never handed back to the repository that announced.
    void runListener(QCoro::Task<void>&& task);
    // Inside a catch block: logs the failure being handled.
    void logChangeError(const char* what) const;
    QCoro::Task<void> showChangeError();

    std::shared_ptr<IAttachmentRepository> m_repository;
    std::shared_ptr<IMessageBoxService> m_messageBoxService;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IClock> m_clock;

    qint64 m_elementId = 0;
    vanrik::AttachmentType m_attachmentType = vanrik::AttachmentType::Element;
    int m_windowNumber = kElementWindow;
    ObservableCollection<ImageAttachmentVMPtr> m_attachments;
    std::vector<AttachmentPtr> m_deleted;
    VanrikImagePtr m_previewImage;
    NText m_fileName;
    NText m_imageTitle;
    ImageAttachmentVMPtr m_selectedAttachment;
    VanrikImagePtr m_primaryData;
    bool m_enabled = false;
    int m_loadGeneration = 0;

    ScopedConnection m_addedListener;
    ScopedConnection m_changedListener;
    ScopedConnection m_deletedListener;
    ScopedConnection m_collectionListener;
    // Continuations that resume after the model is gone check it first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik
