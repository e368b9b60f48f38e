#pragma once

#include "data/model/ActorCategory.h"
#include "data/model/PlanElementType.h"

#include <memory>

namespace vanrik {

// A type of controlled installation (actuator), grouped by its category.
class Actortype : public PlanElementType
{
public:
    static constexpr const char* ActorCategoryProperty = "ActorCategory";

    Actortype() = default;
    explicit Actortype(const Guid& identifier) : PlanElementType(identifier) {}

    std::optional<qint64> ActorTypeId() const noexcept { return m_actorTypeId; }
    void setActorTypeId(std::optional<qint64> value) noexcept { m_actorTypeId = value; }

    const std::shared_ptr<vanrik::ActorCategory>& ActorCategory() const noexcept { return m_actorCategory; }
    void setActorCategory(std::shared_ptr<vanrik::ActorCategory> value)
    {
        Set(m_actorCategory, std::move(value), ActorCategoryProperty);
    }

    // The category's row id; null without category or while the category is not stored.
    std::optional<qint64> CategoryId() const
    {
        return m_actorCategory ? m_actorCategory->ActorCategoryId() : std::nullopt;
    }

    void CopyValuesFrom(const PlanElementType& source) override
    {
        PlanElementType::CopyValuesFrom(source);
        if (const auto* actorType = dynamic_cast<const Actortype*>(&source))
            m_actorTypeId = actorType->m_actorTypeId;
    }

private:
    std::optional<qint64> m_actorTypeId;
    std::shared_ptr<vanrik::ActorCategory> m_actorCategory;
};

} // namespace vanrik
