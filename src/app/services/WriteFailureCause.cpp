#include "app/services/WriteFailureCause.h"

#include "sqlite/SQLiteApi.h"
#include "sqlite/SQLiteException.h"

namespace vanrik {

QString WriteFailureCause::Text(const SQLiteException& failure)
{
    return Text(failure.SqlLiteErrorCode());
}

QString WriteFailureCause::Text(int resultCode)
{
    // The primary code names the kind; the extended bits above it only refine it.
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return qtTrId("WriteFailureCause_Busy");
    case SQLITE_NOMEM:
        return qtTrId("WriteFailureCause_NoMemory");
    case SQLITE_READONLY:
        return qtTrId("WriteFailureCause_ReadOnly");
    case SQLITE_IOERR:
        return qtTrId("WriteFailureCause_DiskError");
    case kSQLiteCorruptCode:
    case SQLITE_NOTADB:
        return qtTrId("WriteFailureCause_Damaged");
    case SQLITE_FULL:
        return qtTrId("WriteFailureCause_DiskFull");
    case SQLITE_CANTOPEN:
        return qtTrId("WriteFailureCause_CannotOpen");
    case kSQLiteConstraintCode:
        return qtTrId("WriteFailureCause_Constraint");
    default:
        return qtTrId("WriteFailureCause_Other").replace(QStringLiteral("{0}"), QString::number(resultCode));
    }
}

} // namespace vanrik
