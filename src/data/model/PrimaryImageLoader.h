#pragma once

#include "data/model/AttachmentType.h"
#include "data/model/VanrikImage.h"

#include <QCoroTask>
#include <QtGlobal>
#include <optional>

namespace vanrik {

class IAttachmentRepository;

// The primary image of an owner: the image data of its first attachment that is not deleted and
// is marked primary; none when it has no such attachment.
class PrimaryImageLoader
{
public:
    static QCoro::Task<std::optional<VanrikImagePtr>> Load(IAttachmentRepository& attachRepo, qint64 ownerId,
                                                           AttachmentType ownerType);
};

} // namespace vanrik
