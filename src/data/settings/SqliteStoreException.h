#pragma once

#include "utility/Errors.h"

namespace vanrik {

// A failure of the settings or cache database; carries SQLite's primary result code when there is one.
class SqliteStoreException : public VanrikError
{
public:
    explicit SqliteStoreException(const QString& message, int resultCode = 0)
        : VanrikError(message), m_resultCode(resultCode) {}
    int ResultCode() const noexcept { return m_resultCode; }

private:
    int m_resultCode;
};

} // namespace vanrik
