#pragma once

#include "data/model/ActorCategory.h"
#include "utility/NText.h"

#include <memory>

namespace vanrik {

enum class CategoryChangeType { Added = 0, PropertyUpdate = 1, Deleted = 2 };

// A category was added, changed or deleted. A property update names the property; the other kinds carry none.
class CategoryChangedEventArgs
{
public:
    // PropertyUpdate with a missing or empty name fails with ArgumentError.
    CategoryChangedEventArgs(std::shared_ptr<ActorCategory> category, CategoryChangeType typeOfChange,
                             NText propertyName = std::nullopt);

    const std::shared_ptr<ActorCategory>& Category() const noexcept { return m_category; }
    CategoryChangeType TypeOfChange() const noexcept { return m_typeOfChange; }
    const NText& PropertyName() const noexcept { return m_propertyName; }

private:
    std::shared_ptr<ActorCategory> m_category;
    CategoryChangeType m_typeOfChange;
    NText m_propertyName;
};

} // namespace vanrik
