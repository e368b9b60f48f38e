#pragma once

#include "data/model/ActorCategory.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <memory>

namespace vanrik {

class IElementTypeRepository;

// Deletes an actuator category that no type and no system uses any more.
class ConfigCategoryDeleteSuggestion : public ViewModelBase
{
public:
    static constexpr const char* AlreadyAppliedProperty = "AlreadyApplied";

    // Throws ArgumentNullError "category" without a category.
    explicit ConfigCategoryDeleteSuggestion(std::shared_ptr<ActorCategory> category);

    const std::shared_ptr<ActorCategory>& Category() const noexcept { return m_category; }

    bool AlreadyApplied() const noexcept { return m_alreadyApplied; }
    void setAlreadyApplied(bool value) { Set(m_alreadyApplied, value, AlreadyAppliedProperty); }

    // Deletes the category once, and only while the repository still holds it.
    QCoro::Task<void> Apply(IElementTypeRepository& repository);

private:
    std::shared_ptr<ActorCategory> m_category;
    bool m_alreadyApplied = false;
};

} // namespace vanrik
