#include "data/repositories/OwnerLookup.h"

#include "data/model/PlanElement.h"
#include "data/model/PlanFlag.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"

namespace vanrik {

static_assert(int(CommentType::Element) == int(AttachmentType::Element)
              && int(CommentType::Zone) == int(AttachmentType::Zone)
              && int(CommentType::System) == int(AttachmentType::System)
              && int(CommentType::General) == int(AttachmentType::General)
              && int(CommentType::Flag) == int(AttachmentType::Flag));

std::optional<std::pair<qint64, AttachmentType>> OwnerLookup::OwnerOf(const ISelectable* target)
{
    if (const auto* e = dynamic_cast<const PlanElement*>(target)) {
        if (e->PlanElementId())
            return std::make_pair(*e->PlanElementId(), AttachmentType::Element);
    } else if (const auto* z = dynamic_cast<const Zone*>(target)) {
        if (z->Id())
            return std::make_pair(*z->Id(), AttachmentType::Zone);
    } else if (const auto* s = dynamic_cast<const VanrikSystem*>(target)) {
        return std::make_pair(s->SystemId(), AttachmentType::System);
    } else if (const auto* f = dynamic_cast<const PlanFlag*>(target)) {
        if (f->PlanFlagId())
            return std::make_pair(*f->PlanFlagId(), AttachmentType::Flag);
    }
    return std::nullopt;
}

std::shared_ptr<ISelectable> OwnerLookup::Find(qint64 id, AttachmentType kind) const
{
    const int type = int(kind);
    m_logger.LogDebug(QStringLiteral("getTarget: {ElementId} type: {Type}"), {id, type});
    switch (kind) {
    case AttachmentType::Element: {
        std::shared_ptr<ISelectable> target;
        if (m_elements)
            target = m_elements->GetElementById(id);
        m_logger.LogDebug(QStringLiteral("{ElementId} {Type} {Target}"),
                          {id, type, target ? target->Name() : QStringLiteral("null")});
        return target;
    }
    case AttachmentType::Zone:
        return m_zones ? m_zones->GetById(id) : nullptr;
    case AttachmentType::System:
        if (m_tags)
            for (const auto& tag : m_tags->GetTags())
                if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag); system && system->SystemId() == id)
                    return system;
        return nullptr;
    case AttachmentType::Flag:
        return m_flags ? m_flags->GetFlagById(id) : nullptr;
    default:
        return nullptr;
    }
}

} // namespace vanrik
