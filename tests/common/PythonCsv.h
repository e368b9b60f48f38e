#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace vanrik::test {

using CsvRows = std::vector<std::vector<QString>>;

// The records of a CSV file as python's csv module reads them: how another program sees the file.
inline CsvRows readCsvFileWithPython(const QString& path, const QString& encoding = QStringLiteral("utf-8"),
                                     QChar delimiter = u',')
{
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import csv, json, sys\n"
                            "with open(sys.argv[1], encoding=sys.argv[2], newline='') as f:\n"
                            "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[3]))))\n"),
             path, encoding, QString(delimiter)});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    CsvRows rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        std::vector<QString> cells;
        for (const QJsonValue& cell : row.toArray())
            cells.push_back(cell.toString());
        rows.push_back(cells);
    }
    return rows;
}

} // namespace vanrik::test
