#pragma once

#include "app/logging/ILoggerProvider.h"
#include "app/services/IServiceProvider.h"
#include "utility/ILogger.h"

#include <memory>

namespace vanrik {

// Hands out category loggers that write to every provider.
class LoggerFactory final : public ILoggerFactory
{
public:
    explicit LoggerFactory(std::shared_ptr<ServiceArray<ILoggerProvider>> providers);

    std::shared_ptr<ILogger> CreateLogger(const QString& category) override;

private:
    ServiceArray<ILoggerProvider> m_providers;
};

} // namespace vanrik
