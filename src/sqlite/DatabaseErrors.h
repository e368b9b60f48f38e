#pragma once

#include "utility/Errors.h"

namespace vanrik {

// The integrity check did not answer "ok".
class CorruptDatabaseFileException : public VanrikError
{
public:
    CorruptDatabaseFileException() : VanrikError(QStringLiteral("Integrity check failed")) {}
};

// A migration run with foreign keys off left violations behind; it was not committed.
class ForeignKeyConstraintViolationException : public VanrikError
{
public:
    ForeignKeyConstraintViolationException()
        : VanrikError(QStringLiteral("Exception of type 'ForeignKeyConstraintViolationException' was thrown."))
    {
    }
};

} // namespace vanrik
