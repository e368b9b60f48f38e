#pragma once

#include "data/database/ProjectFileTestSupport.h"

#include <QTemporaryDir>

namespace vanrik::test {

// A project file opened the way a project is opened, shared with the services under test, in a new folder under
// parent (the temporary folder when none is given). q() reads or writes the file from another process, once the
// edits asked for so far are in the file.
struct OpenProjectFile
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Plant.vanrik"));
    std::shared_ptr<ProjectDatabase> db;

    explicit OpenProjectFile(bool createNew = true, const QString& parent = QString())
        : dir((parent.isEmpty() ? QDir::tempPath() : parent) + QStringLiteral("/vanrik-test-XXXXXX"))
    {
        open(createNew);
    }

    void open(bool createNew)
    {
        if (db)
            db->Dispose();
        db = openProjectDatabase(path, nullptr, {.createNew = createNew});
    }
    // Closes and opens the file again, as an existing project.
    void reopen() { open(false); }

    QString q(const QString& sql) const
    {
        if (db && db->IsOpen())
            runSync(db->WhenWritten());
        return sqliteCli(path, sql);
    }
    void exec(const QString& sql) const { db->ExecuteQueryRaw(sql); }
};

} // namespace vanrik::test
