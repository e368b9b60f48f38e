#pragma once

#include <QString>

namespace vanrik {

class SQLiteException;

// Why a write to the project file failed, in the interface language, from SQLite's result code. SQLite's own
// English text is for the log.
class WriteFailureCause
{
public:
    static QString Text(const SQLiteException& failure);
    static QString Text(int resultCode);
};

} // namespace vanrik
