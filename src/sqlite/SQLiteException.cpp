#include "sqlite/SQLiteException.h"

#include "sqlite/SQLiteApi.h"

namespace vanrik {

QString subTypeName(SQLiteExceptionSubType subType)
{
    switch (subType) {
    case SQLiteExceptionSubType::SQLITE_GENERAL:
        return QStringLiteral("SQLITE_GENERAL");
    case SQLiteExceptionSubType::SQLITE_CORRUPT:
        return QStringLiteral("SQLITE_CORRUPT");
    case SQLiteExceptionSubType::SQLITE_CONSTRAINT:
        return QStringLiteral("SQLITE_CONSTRAINT");
    }
    return QString::number(int(subType));
}

SQLiteException::SQLiteException(const QString& message, SQLiteExceptionSubType subType, int errorCode,
                                 int extendedErrorCode, const QString& sql)
    : VanrikError(message), m_subType(subType), m_errorCode(errorCode), m_extendedErrorCode(extendedErrorCode),
      m_sql(sql)
{
}

QString SQLiteException::toString() const
{
    return QStringLiteral("SQLiteException: ") + message() + QStringLiteral("(SubType: ") + subTypeName(m_subType)
        + u')';
}

QString SQLiteException::GetErrorMessage(sqlite3* connection)
{
    return QString::fromUtf8(sqlite3_errmsg(connection));
}

SQLiteException SQLiteException::Create(int resultCode, const QString& prefix, const QString& sql, sqlite3* connection)
{
    const int extended = connection ? sqlite3_extended_errcode(connection) : resultCode;
    const QString msg = connection ? GetErrorMessage(connection) : QString::fromUtf8(sqlite3_errstr(resultCode));
    const QString tail = QStringLiteral(" ExtendedError: ") + QString::number(extended);
    switch (resultCode & 0xff) {
    case kSQLiteCorruptCode:
        return SQLiteException(QStringLiteral("Error: Database corrupt. Msg: ") + msg + tail,
                               SQLiteExceptionSubType::SQLITE_CORRUPT, resultCode, extended, sql);
    case kSQLiteConstraintCode:
        return SQLiteException(QStringLiteral("Error: Database constrained violation. Msg: ") + msg + tail,
                               SQLiteExceptionSubType::SQLITE_CONSTRAINT, resultCode, extended, sql);
    default:
        return SQLiteException(prefix + QStringLiteral(", ResultCode: ") + QString::number(resultCode)
                                   + QStringLiteral(" Msg: ") + msg + tail,
                               SQLiteExceptionSubType::SQLITE_GENERAL, resultCode, extended, sql);
    }
}

QString SQLiteException::Cause() const
{
    const int code = m_errorCode != 0 ? m_errorCode : (m_extendedErrorCode & 0xff);
    if (code == 0)
        return message();
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errstr(code))).arg(code);
}

void SQLiteException::ThrowSqliteError(sqlite3* connection, const QString& prefix)
{
    const int code = connection ? sqlite3_errcode(connection) : SQLITE_NOMEM;
    const int extended = connection ? sqlite3_extended_errcode(connection) : SQLITE_NOMEM;
    const QString msg = connection ? GetErrorMessage(connection) : QString::fromUtf8(sqlite3_errstr(SQLITE_NOMEM));
    throw SQLiteException(prefix + QStringLiteral(", ResultCode: ") + QString::number(code) + QStringLiteral(" Msg: ")
                              + msg + QStringLiteral(" ExtendedError: ") + QString::number(extended),
                          SQLiteExceptionSubType::SQLITE_GENERAL, 0, extended);
}

} // namespace vanrik
