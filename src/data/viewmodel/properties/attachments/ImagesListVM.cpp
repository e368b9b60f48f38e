#include "data/viewmodel/properties/attachments/ImagesListVM.h"

#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"
#include "utility/Guid.h"

#include <algorithm>
#include <exception>

namespace vanrik {

namespace {

QCoro::Task<void> logFailures(QCoro::Task<void> task, std::shared_ptr<ILogger> logger)
{
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        logger->LogError(QStringLiteral("Images list could not follow an attachment change"), {}, &e);
    } catch (...) {
        logger->LogError(QStringLiteral("Images list could not follow an attachment change"));
    }
}

} // namespace

ImagesListVM::ImagesListVM(std::shared_ptr<IAttachmentRepository> attachmentRepository,
                           std::shared_ptr<IMessageBoxService> messageBoxService,
                           std::shared_ptr<IProjectInfo> projectInfo, std::shared_ptr<ILogger> logger,
                           std::shared_ptr<IClock> clock)
    : m_repository(std::move(attachmentRepository)), m_messageBoxService(std::move(messageBoxService)),
      m_projectInfo(std::move(projectInfo)), m_logger(logger ? std::move(logger) : nullLogger()),
      m_clock(clock ? std::move(clock) : systemClock())
{
    if (!m_repository)
        throw ArgumentNullError(QStringLiteral("attachmentRepository"));
    Enable();
}

ImagesListVM::~ImagesListVM()
{
    m_alive.reset();
    Disable();
}

int ImagesListVM::WindowNumberOf(vanrik::AttachmentType type) noexcept
{
    switch (type) {
    case vanrik::AttachmentType::Element:
        return kElementWindow;
    case vanrik::AttachmentType::Zone:
        return kZoneWindow;
    case vanrik::AttachmentType::System:
        return kSystemWindow;
    case vanrik::AttachmentType::Flag:
        return kFlagWindow;
    case vanrik::AttachmentType::General:
        break;
    }
    return 0;
}

void ImagesListVM::SetElementId(qint64 value)
{
    Set(m_elementId, value, ElementIdProperty);
    OnPropertyChanged(MessageBoxTargetWindowIdProperty);
}

void ImagesListVM::SetPreviewImage(VanrikImagePtr value)
{
    Set(m_previewImage, std::move(value), PreviewImageProperty);
    OnPropertyChanged(ImageSelectedProperty);
}

void ImagesListVM::SetFileName(NText value)
{
    Set(m_fileName, std::move(value), FileNameProperty);
    OnPropertyChanged(ImageSelectedProperty);
}

void ImagesListVM::SetImageWithoutFile(VanrikImagePtr image)
{
    NText name;
    if (image)
        name = QStringLiteral("vanrik_") + Guid::newGuid().toString() + u'.' + image->GetFileExtensionGuess();
    SetFileName(std::move(name));
    SetPreviewImage(std::move(image));
}

void ImagesListVM::SetImageTitle(NText value)
{
    Set(m_imageTitle, std::move(value), ImageTitleProperty);
}

void ImagesListVM::SetSelectedAttachment(ImageAttachmentVMPtr value)
{
    Set(m_selectedAttachment, std::move(value), SelectedAttachmentProperty);
}

void ImagesListVM::setPrimaryData(VanrikImagePtr value)
{
    Set(m_primaryData, std::move(value), PrimaryDataProperty);
}

bool ImagesListVM::ImageSelected() const
{
    return m_previewImage || (m_fileName && !m_fileName->isEmpty());
}

bool ImagesListVM::IsReadOnly() const
{
    return m_projectInfo && m_projectInfo->InViewerMode();
}

bool ImagesListVM::IsEmpty() const
{
    return m_attachments.Count() == 0 && !IsReadOnly();
}

bool ImagesListVM::IsPrimaryMode() const
{
    return m_deleted.empty() || m_deleted.front()->IsPrimary();
}

VanrikWindowId ImagesListVM::MessageBoxTargetWindowId() const
{
    // The whole id, as the properties windows register under it: ids beyond 32 bits keep their own window.
    return VanrikWindowId{m_windowNumber, m_elementId};
}

void ImagesListVM::Enable()
{
    if (m_enabled)
        return;
    m_enabled = true;
    m_addedListener = m_repository->AttachmentAdded.connect(
        [this](const AttachmentPtr& a) { runListener(AttachmentRepository_AttachmentAdded(a)); });
    m_changedListener = m_repository->AttachmentChanged.connect(
        [this](const AttachmentChangedEventArgs& e) { runListener(AttachmentRepository_AttachmentChanged(e)); });
    m_deletedListener = m_repository->AttachmentDeleted.connect(
        [this](const AttachmentPtr& a) { AttachmentRepository_AttachmentDeleted(a); });
    m_collectionListener = m_attachments.CollectionChanged.connect(
        [this](const CollectionChange<ImageAttachmentVMPtr>&) { OnPropertyChanged(IsEmptyProperty); });
}

void ImagesListVM::Disable()
{
    if (!m_enabled)
        return;
    m_enabled = false;
    m_addedListener.disconnect();
    m_changedListener.disconnect();
    m_deletedListener.disconnect();
    m_collectionListener.disconnect();
}

void ImagesListVM::runListener(QCoro::Task<void>&& task)
{
    [[maybe_unused]] auto running = logFailures(std::move(task), m_logger);
}

bool ImagesListVM::belongs(const Attachment& attachment) const
{
    return attachment.ElementId() == m_elementId && attachment.AttachmentType() == m_attachmentType
        && attachment.IsImage();
}

int ImagesListVM::indexOfItem(const Attachment& attachment) const
{
    for (int i = 0; i < m_attachments.Count(); ++i)
        if (m_attachments[i]->Attachment()->Id() == attachment.Id())
            return i;
    return -1;
}

void ImagesListVM::removeFromDeleted(const Attachment& attachment)
{
    std::erase_if(m_deleted, [&](const AttachmentPtr& a) { return a.get() == &attachment || a->Id() == attachment.Id(); });
}

QCoro::Task<void> ImagesListVM::LoadAttachments()
{
    // A second load started while one waits (a target change) must not fill the list twice.
    const int generation = ++m_loadGeneration;
    const std::weak_ptr<bool> alive = m_alive;
    const auto repository = m_repository;
    m_attachments.Clear();
    // The previous target's picture must not stay with a target that has none.
    setPrimaryData(nullptr);
    const AttachmentListPtr list = co_await repository->LoadAttachmentsInternal(m_elementId, m_attachmentType);
    if (alive.expired() || generation != m_loadGeneration)
        co_return;
    // A copy: the repository keeps the list and changes it while the bytes load.
    std::vector<AttachmentPtr> images;
    if (list)
        for (const AttachmentPtr& a : *list)
            if (a && a->IsImage())
                images.push_back(a);

    m_deleted.clear();
    for (const AttachmentPtr& a : images)
        if (a->IsDeleted())
            m_deleted.push_back(a);
    std::stable_sort(m_deleted.begin(), m_deleted.end(), [](const AttachmentPtr& l, const AttachmentPtr& r) {
        return l->IsDeleted()->ticks() > r->IsDeleted()->ticks();
    });

    for (const AttachmentPtr& a : images) {
        if (a->IsDeleted())
            continue;
        co_await a->LoadData(*repository);
        if (alive.expired() || generation != m_loadGeneration)
            co_return;
        m_attachments.Add(std::make_shared<ImageAttachmentVM>(m_projectInfo, a));
        if (a->IsPrimary() && a->Data())
            setPrimaryData(a->ImageData());
    }
    OnPropertyChanged(IsEmptyProperty);
    OnPropertyChanged(HasDeletedAttachmentsProperty);
}

QCoro::Task<void> ImagesListVM::AddImageAttachment()
{
    if (!ImageSelected() || !m_fileName || !m_previewImage)
        co_return;
    const std::weak_ptr<bool> alive = m_alive;
    const auto repository = m_repository;
    const auto messages = m_messageBoxService;
    const auto logger = m_logger;
    const qint64 windowKey = MessageBoxTargetWindowId().Key();
    const VanrikImagePtr image = m_previewImage;
    bool failed = false;
    try {
        const NText mimeType = image->GetMimeTypeGuess(true);
        if (!mimeType) {
            logger->LogWarning(QStringLiteral("Image of unknown type not added: {FileName}"), {*m_fileName});
            failed = true;
        } else {
            auto attachment = std::make_shared<Attachment>(m_attachmentType, m_elementId, m_clock->utcNow(),
                                                           m_imageTitle.value_or(QString()));
            attachment->setFileName(m_fileName);
            attachment->setMimeType(*mimeType);
            // The bytes go in with the row, so the list's own listener finds them in place.
            attachment->setData(image->RawData());
            const bool primary = m_attachments.Count() == 0 && IsPrimaryMode();
            if (primary)
                attachment->setIsPrimary(true);
            co_await repository->AddAttachment(attachment);
            if (alive.expired())
                co_return;
            if (primary)
                setPrimaryData(image);
            SetPreviewImage(nullptr);
            SetFileName(std::nullopt);
            SetImageTitle(std::nullopt);
        }
    } catch (const std::exception& e) {
        logger->LogError(QStringLiteral("Adding image failed"), {}, &e);
        failed = true;
    }
    if (failed && messages)
        co_await messages->Show(Resources::Text(u"ImagesListVM_AddImageError"), std::nullopt, {}, windowKey);
}

void ImagesListVM::logChangeError(const char* what) const
{
    try {
        throw;
    } catch (const std::exception& e) {
        m_logger->LogError(QStringLiteral("Changing image failed: {Operation}"), {QString::fromLatin1(what)}, &e);
    } catch (...) {
        m_logger->LogError(QStringLiteral("Changing image failed: {Operation}"), {QString::fromLatin1(what)});
    }
}

QCoro::Task<void> ImagesListVM::showChangeError()
{
    const auto messages = m_messageBoxService;
    if (messages)
        co_await messages->Show(Resources::Text(u"ImagesListVM_ChangeImageError"), std::nullopt, {},
                                MessageBoxTargetWindowId().Key());
}

QCoro::Task<void> ImagesListVM::SoftDeleteImage(AttachmentPtr attachment)
{
    if (!attachment)
        co_return;
    const std::weak_ptr<bool> alive = m_alive;
    const auto messages = m_messageBoxService;
    const qint64 windowKey = MessageBoxTargetWindowId().Key();
    bool failed = false;
    try {
        MessageBoxResult answer = MessageBoxResult::OK;
        if (messages)
            answer = co_await messages->ShowOkCancel(Resources::Text(u"ImagesListVM_DeleteConfirm"),
                                                     Resources::Text(u"ImagesListVM_DeleteTitle"),
                                                     Resources::Text(u"ImagesListVM_DeleteButton"), std::nullopt, {},
                                                     windowKey);
        if (alive.expired() || answer != MessageBoxResult::OK)
            co_return;
        const auto repository = m_repository;
        if (attachment->IsPrimary()) {
            AttachmentPtr heir;
            for (const ImageAttachmentVMPtr& item : m_attachments) {
                if (item->Attachment() != attachment) {
                    heir = item->Attachment();
                    break;
                }
            }
            if (heir) {
                auto mark = repository->ChangeAttachment(heir, [](Attachment& a) { a.setIsPrimary(true); });
                co_await std::move(mark);
            }
            if (alive.expired())
                co_return;
        }
        const DateTime now = m_clock->utcNow();
        // Awaited, so a write that fails is told here rather than lost in the background.
        auto remove = repository->ChangeAttachment(attachment, [now](Attachment& a) { a.setIsDeleted(now); });
        co_await std::move(remove);
    } catch (...) {
        logChangeError("delete");
        failed = true;
    }
    if (failed && !alive.expired())
        co_await showChangeError();
}

QCoro::Task<void> ImagesListVM::RestoreLastDeletedAttachment()
{
    if (m_deleted.empty())
        co_return;
    const std::weak_ptr<bool> alive = m_alive;
    bool failed = false;
    try {
        const AttachmentPtr last = m_deleted.front();
        const auto repository = m_repository;
        auto restore = repository->ChangeAttachment(last, [](Attachment& a) { a.setIsDeleted(std::nullopt); });
        co_await std::move(restore);
    } catch (...) {
        logChangeError("restore");
        failed = true;
    }
    if (failed && !alive.expired())
        co_await showChangeError();
}

QCoro::Task<void> ImagesListVM::AttachmentRepository_AttachmentAdded(AttachmentPtr attachment)
{
    if (!attachment || !belongs(*attachment))
        co_return;
    const std::weak_ptr<bool> alive = m_alive;
    co_await attachment->LoadData(*m_repository);
    if (alive.expired() || indexOfItem(*attachment) >= 0)
        co_return;
    m_attachments.Insert(0, std::make_shared<ImageAttachmentVM>(m_projectInfo, attachment));
}

QCoro::Task<void> ImagesListVM::AttachmentRepository_AttachmentChanged(AttachmentChangedEventArgs args)
{
    if (!args.Attachment || !belongs(*args.Attachment))
        co_return;
    if (args.PropertyName == QLatin1String(Attachment::IsPrimaryProperty))
        HandlePrimaryChange(args.Attachment);
    else if (args.PropertyName == QLatin1String(Attachment::IsDeletedProperty))
        co_await HandleDeletionChange(args.Attachment);
}

void ImagesListVM::AttachmentRepository_AttachmentDeleted(const AttachmentPtr& attachment)
{
    if (!attachment)
        return;
    const auto before = m_deleted.size();
    removeFromDeleted(*attachment);
    if (m_deleted.size() != before)
        OnPropertyChanged(HasDeletedAttachmentsProperty);
}

void ImagesListVM::HandlePrimaryChange(const AttachmentPtr& attachment)
{
    if (attachment->IsPrimary()) {
        // Collected first: each cleared mark is written and announced while the loop would still run.
        std::vector<AttachmentPtr> others;
        for (const ImageAttachmentVMPtr& item : m_attachments)
            if (item->Attachment()->Id() != attachment->Id() && item->Attachment()->IsPrimary())
                others.push_back(item->Attachment());
        for (const AttachmentPtr& other : others)
            other->setIsPrimary(false);
        setPrimaryData(attachment->ImageData());
        return;
    }
    for (const ImageAttachmentVMPtr& item : m_attachments)
        if (item->Attachment()->IsPrimary())
            return;
    setPrimaryData(nullptr);
}

QCoro::Task<void> ImagesListVM::HandleDeletionChange(AttachmentPtr attachment)
{
    const std::weak_ptr<bool> alive = m_alive;
    if (attachment->IsDeleted()) {
        const int index = indexOfItem(*attachment);
        if (index >= 0)
            m_attachments.RemoveAt(index);
        if (attachment->IsPrimary())
            setPrimaryData(nullptr);
        const bool known = std::any_of(m_deleted.begin(), m_deleted.end(),
                                       [&](const AttachmentPtr& a) { return a == attachment; });
        if (!known)
            m_deleted.insert(m_deleted.begin(), attachment);
    } else if (indexOfItem(*attachment) >= 0) {
        removeFromDeleted(*attachment);
    } else {
        co_await attachment->LoadData(*m_repository);
        if (alive.expired())
            co_return;
        if (m_attachments.Count() != 0 || !IsPrimaryMode()) {
            attachment->setIsPrimary(false);
        } else {
            attachment->setIsPrimary(true);
            if (attachment->Data())
                setPrimaryData(attachment->ImageData());
        }
        int position = 0;
        while (position < m_attachments.Count()
               && m_attachments[position]->Attachment()->Created().ticks() >= attachment->Created().ticks())
            ++position;
        m_attachments.Insert(position, std::make_shared<ImageAttachmentVM>(m_projectInfo, attachment));
        removeFromDeleted(*attachment);
    }
    OnPropertyChanged(IsEmptyProperty);
    OnPropertyChanged(HasDeletedAttachmentsProperty);
}

} // namespace vanrik
