#pragma once

#include "utility/ILogger.h"

#include <QString>
#include <memory>

namespace vanrik {

// The logger a service receives for its category type T: the container registers one singleton
// per category, named by the category text given at registration ("Vanrik.Dudaza.App").
template <typename T>
class CategoryLogger final : public ILogger
{
public:
    explicit CategoryLogger(std::shared_ptr<ILogger> inner) : m_inner(inner ? std::move(inner) : nullLogger()) {}

    bool IsEnabled(LogLevel level) const override { return m_inner->IsEnabled(level); }
    void Log(LogLevel level, const QString& eventName, const QString& messageTemplate, const QVariantList& args,
             const std::exception* error) override
    {
        m_inner->Log(level, eventName, messageTemplate, args, error);
    }

private:
    std::shared_ptr<ILogger> m_inner;
};

} // namespace vanrik
