#include "app/services/IServiceProvider.h"

#include <cxxabi.h>
#include <cstdlib>

namespace vanrik {

QString serviceTypeName(std::type_index type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    return name;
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
