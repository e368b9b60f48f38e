#pragma once

#include "data/model/Attachment.h"
#include "utility/ViewModelBase.h"

#include <memory>

namespace vanrik {

class IProjectInfo;

// One picture of an images list: the attachment and whether the project is only shown.
class ImageAttachmentVM : public ViewModelBase
{
public:
    ImageAttachmentVM(std::shared_ptr<IProjectInfo> projectInfo, AttachmentPtr attachment);

    const AttachmentPtr& Attachment() const noexcept { return m_attachment; }
    bool InViewerMode() const;

private:
    std::shared_ptr<IProjectInfo> m_projectInfo;
    AttachmentPtr m_attachment;
};

using ImageAttachmentVMPtr = std::shared_ptr<ImageAttachmentVM>;

} // namespace vanrik
