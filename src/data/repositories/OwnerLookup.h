#pragma once

#include "data/model/AttachmentType.h"
#include "data/model/CommentType.h"
#include "data/model/ISelectable.h"
#include "utility/ILogger.h"

#include <QtGlobal>
#include <memory>
#include <optional>
#include <utility>

namespace vanrik {

class IElementRepository;
class IPlanFlagRepository;
class ITagRepository;
class IZoneRepository;

// Finds the plan object a comment or attachment belongs to by its owner's id and kind, among what the
// repositories hold. Any repository may be missing; an owner that is not loaded, and a general item, give null.
class OwnerLookup
{
public:
    OwnerLookup(IElementRepository* elements, IZoneRepository* zones, ITagRepository* tags,
                IPlanFlagRepository* flags, ILogger& logger) noexcept
        : m_elements(elements), m_zones(zones), m_tags(tags), m_flags(flags), m_logger(logger)
    {
    }

    std::shared_ptr<ISelectable> Find(qint64 id, AttachmentType kind) const;
    // Comments name their owners with the same numbers as attachments.
    std::shared_ptr<ISelectable> Find(qint64 id, CommentType kind) const { return Find(id, AttachmentType(int(kind))); }

    // The other way round: the id and kind under which an element, zone, system or plan flag owns its comments and
    // attachments; none for other objects and for one not stored yet.
    static std::optional<std::pair<qint64, AttachmentType>> OwnerOf(const ISelectable* target);

private:
    IElementRepository* m_elements;
    IZoneRepository* m_zones;
    ITagRepository* m_tags;
    IPlanFlagRepository* m_flags;
    ILogger& m_logger;
};

} // namespace vanrik
