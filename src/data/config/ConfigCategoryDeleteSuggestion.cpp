#include "data/config/ConfigCategoryDeleteSuggestion.h"

#include "data/repositories/IElementTypeRepository.h"
#include "utility/Errors.h"

namespace vanrik {

ConfigCategoryDeleteSuggestion::ConfigCategoryDeleteSuggestion(std::shared_ptr<ActorCategory> category)
    : m_category(std::move(category))
{
    if (!m_category)
        throw ArgumentNullError(QStringLiteral("category"));
}

QCoro::Task<void> ConfigCategoryDeleteSuggestion::Apply(IElementTypeRepository& repository)
{
    if (m_alreadyApplied || !repository.ActorCategories().Contains(m_category))
        co_return;
    co_await repository.DeleteCategory(m_category);
    setAlreadyApplied(true);
}

} // namespace vanrik
