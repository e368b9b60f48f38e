#pragma once

#include "utility/Errors.h"

#include <exception>

namespace vanrik {

// The settings file was corrupt or not a database: it was moved aside and the settings start empty.
class AppSettingsResetException : public VanrikError
{
public:
    AppSettingsResetException(const QString& message, std::exception_ptr inner)
        : VanrikError(message), m_inner(std::move(inner)) {}
    const std::exception_ptr& InnerException() const noexcept { return m_inner; }

private:
    std::exception_ptr m_inner;
};

} // namespace vanrik
