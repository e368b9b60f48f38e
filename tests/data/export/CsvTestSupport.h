#pragma once

#include "common/PythonCsv.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vanrik::test {

// The records of CSV bytes as python's csv module reads them (";" between fields, a byte-order mark skipped):
// how another program sees the file.
inline CsvRows readCsvWithPython(const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.csv"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    return readCsvFileWithPython(path, QStringLiteral("utf-8-sig"), u';');
}

} // namespace vanrik::test
