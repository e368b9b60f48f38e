#include "data/repositories/CategoryChangedEventArgs.h"

#include "utility/Errors.h"

namespace vanrik {

CategoryChangedEventArgs::CategoryChangedEventArgs(std::shared_ptr<ActorCategory> category,
                                                   CategoryChangeType typeOfChange, NText propertyName)
    : m_category(std::move(category)), m_typeOfChange(typeOfChange)
{
    if (typeOfChange == CategoryChangeType::PropertyUpdate) {
        if (isNullOrEmpty(propertyName))
            throw ArgumentError(QStringLiteral("When typeOfChange is PropertyUpdate, propertyName is required"));
        m_propertyName = std::move(propertyName);
    }
}

} // namespace vanrik
