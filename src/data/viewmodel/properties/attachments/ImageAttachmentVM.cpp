#include "data/viewmodel/properties/attachments/ImageAttachmentVM.h"

#include "data/service/IProjectInfo.h"
#include "utility/Errors.h"

namespace vanrik {

ImageAttachmentVM::ImageAttachmentVM(std::shared_ptr<IProjectInfo> projectInfo, AttachmentPtr attachment)
    : m_projectInfo(std::move(projectInfo)), m_attachment(std::move(attachment))
{
    if (!m_attachment)
        throw ArgumentNullError(QStringLiteral("attachment"));
}

bool ImageAttachmentVM::InViewerMode() const
{
    return m_projectInfo && m_projectInfo->InViewerMode();
}

} // namespace vanrik
