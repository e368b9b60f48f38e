#pragma once

#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace vanrik::test {

// Reads a database file from the outside, the way another program would: the sqlite3 command line.
inline QString sqliteCli(const QString& path, const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-noheader"), path, sql});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace vanrik::test
