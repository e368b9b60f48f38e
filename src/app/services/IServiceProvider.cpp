#include "app/services/IServiceProvider.h"

#include "utility/TypeNames.h"

namespace vanrik {

QString serviceTypeName(std::type_index type)
{
    return qualifiedTypeName(type);
}

std::shared_ptr<void> getRequiredService(IServiceProvider* provider, std::type_index type)
{
    if (!provider)
        throw ArgumentNullError(QStringLiteral("provider"));
    auto service = provider->GetService(type);
    if (!service)
        throw InvalidOperationError(
            QStringLiteral("No service for type '%1' has been registered.").arg(serviceTypeName(type)));
    return service;
}

} // namespace vanrik
