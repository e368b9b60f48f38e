#pragma once

#include "sqlite/SQLiteApi.h"
#include "utility/Errors.h"

#include <QString>

namespace vanrik {

// Lets callers single out corrupt files and constraint violations.
enum class SQLiteExceptionSubType { SQLITE_GENERAL = 0, SQLITE_CORRUPT = 1, SQLITE_CONSTRAINT = 2 };

QString subTypeName(SQLiteExceptionSubType subType);

// A failure reported by SQLite, with its result codes and the statement that failed.
class SQLiteException : public VanrikError
{
public:
    SQLiteException(const QString& message, SQLiteExceptionSubType subType, int errorCode = 0, int extendedErrorCode = 0,
                    const QString& sql = QString());

    SQLiteExceptionSubType SubType() const noexcept { return m_subType; }
    // The primary result code of a failed statement; 0 for failures of opening and of the backup interface.
    int SqlLiteErrorCode() const noexcept { return m_errorCode; }
    int ExtendedErrorCode() const noexcept { return m_extendedErrorCode; }
    // The code of any failure: the statement's primary code, else the extended code opening and backups carry.
    int ResultCode() const noexcept { return m_errorCode != 0 ? m_errorCode : m_extendedErrorCode; }
    const QString& Sql() const noexcept { return m_sql; }

    // The message followed by "(SubType: <name>)".
    QString toString() const;
    // SQLite's own words for the result code and the code ("database or disk is full (13)"), for the user.
    QString Cause() const;
    // Set once the failure has been shown to the user where it happened; whoever catches it later need not again.
    bool Reported() const noexcept { return m_reported; }
    void MarkReported() noexcept { m_reported = true; }

    // Builds the exception for a failed statement: corrupt and constraint failures get texts of their own,
    // everything else "<prefix>, ResultCode: <code> Msg: <message> ExtendedError: <extended>".
    static SQLiteException Create(int resultCode, const QString& prefix, const QString& sql, sqlite3* connection);
    // For failures of opening and of the backup interface; the codes are read from the connection.
    [[noreturn]] static void ThrowSqliteError(sqlite3* connection, const QString& prefix);
    static QString GetErrorMessage(sqlite3* connection);

private:
    SQLiteExceptionSubType m_subType;
    int m_errorCode;
    int m_extendedErrorCode;
    QString m_sql;
    bool m_reported = false;
};

} // namespace vanrik
