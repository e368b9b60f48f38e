#pragma once

// The SQLite C interface for this layer. sqlite3.h defines SQLITE_CORRUPT and SQLITE_CONSTRAINT as
// macros, which would clash with the members of SQLiteExceptionSubType; their values are kept here
// under other names and the macros removed. Include this header instead of <sqlite3.h>.
#include <sqlite3.h>

namespace vanrik {
constexpr int kSQLiteCorruptCode = SQLITE_CORRUPT;
constexpr int kSQLiteConstraintCode = SQLITE_CONSTRAINT;
} // namespace vanrik

#undef SQLITE_CORRUPT
#undef SQLITE_CONSTRAINT
