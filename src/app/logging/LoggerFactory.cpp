#include "app/logging/LoggerFactory.h"

namespace vanrik {

namespace {
class FanOutLogger final : public ILogger
{
public:
    explicit FanOutLogger(std::vector<std::shared_ptr<ILogger>> loggers) : m_loggers(std::move(loggers)) {}

    bool IsEnabled(LogLevel level) const override
    {
        for (const auto& l : m_loggers)
            if (l->IsEnabled(level))
                return true;
        return false;
    }
    void Log(LogLevel level, const QString& eventName, const QString& messageTemplate, const QVariantList& args,
             const std::exception* error) override
    {
        for (const auto& l : m_loggers)
            if (l->IsEnabled(level))
                l->Log(level, eventName, messageTemplate, args, error);
    }

private:
    std::vector<std::shared_ptr<ILogger>> m_loggers;
};
} // namespace

LoggerFactory::LoggerFactory(std::shared_ptr<ServiceArray<ILoggerProvider>> providers)
{
    if (providers)
        m_providers = *providers;
}

std::shared_ptr<ILogger> LoggerFactory::CreateLogger(const QString& category)
{
    if (m_providers.empty())
        return nullLogger();
    if (m_providers.size() == 1)
        return m_providers.front()->CreateLogger(category);
    std::vector<std::shared_ptr<ILogger>> loggers;
    for (const auto& p : m_providers)
        loggers.push_back(p->CreateLogger(category));
    return std::make_shared<FanOutLogger>(std::move(loggers));
}

} // namespace vanrik
