#pragma once

#include "data/database/ProjectFileTestSupport.h"

#include <QTemporaryDir>

namespace vanrik::test {

// A project file opened the way a project is opened, shared with the services under test. q() reads the file
// from the outside.
struct OpenProjectFile
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Plant.vanrik"));
    std::shared_ptr<ProjectDatabase> db;

    explicit OpenProjectFile(bool createNew = true) { open(createNew); }

    void open(bool createNew)
    {
        if (db)
            db->Dispose();
        db = openProjectDatabase(path, nullptr, {.createNew = createNew});
    }
    // Closes and opens the file again, as an existing project.
    void reopen() { open(false); }

    QString q(const QString& sql) const { return sqliteCli(path, sql); }
    void exec(const QString& sql) const { db->ExecuteQueryRaw(sql); }
};

} // namespace vanrik::test
