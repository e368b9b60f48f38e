#pragma once

#include <QIODevice>

namespace vanrik {

// Reads what an SQLite file's header says without opening it as a database.
class DatabaseFileAnalyzer
{
public:
    // The user_version field (big-endian, offset 60); 0 for a stream of 64 bytes or less.
    static int GetDBVersionFromStream(QIODevice& stream);
};

} // namespace vanrik
