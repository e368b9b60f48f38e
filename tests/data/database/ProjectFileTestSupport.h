#pragma once

#include "common/SqliteCli.h"
#include "common/TestSupport.h"
#include "data/database/DatabaseSchema.h"
#include "data/database/ProjectDatabase.h"
#include "utility/ManualClock.h"
#include "utility/MemoryLogger.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace vanrik::test {

inline QByteArray fileHash(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A project file at an older version: the real migrations up to that version, then the given rows.
inline void makeProjectFile(const QString& path, int version, const QStringList& rows = {})
{
    Database db(std::make_shared<DatabaseSchema>(), nullptr);
    db.Open(path, SQLiteOpenMode::ReadWriteCreate);
    db.setForeignKeys(true);
    db.ExecuteQueryRaw(QStringLiteral("PRAGMA foreign_keys = ON;"));
    for (const DBMigration& m : DatabaseSchema().GetMigrations())
        if (m.VersionNumber <= version)
            runSync(db.ApplyMigration(m));
    for (const QString& sql : rows)
        db.ExecuteQueryRaw(sql);
    db.Dispose();
}

inline const QStringList kProjectExtensions{QStringLiteral(".vanrik"), QStringLiteral(".vanrik-quillet")};

struct ProjectOpenOptions
{
    bool readOnly = false;
    bool skipBackup = false;
    bool createNew = true;
    QStringList allowedExtensions = kProjectExtensions;
};

// The project databases the fixtures opened, so that a test can wait for what their write queues hold.
inline std::vector<std::weak_ptr<ProjectDatabase>>& trackedProjectDatabases()
{
    static std::vector<std::weak_ptr<ProjectDatabase>> databases;
    return databases;
}
inline void trackProjectDatabase(const std::shared_ptr<ProjectDatabase>& db)
{
    std::erase_if(trackedProjectDatabases(), [](const std::weak_ptr<ProjectDatabase>& w) { return w.expired(); });
    trackedProjectDatabases().push_back(db);
}

// Lets fire-and-forget work finish, up to the edits it asked for being in their files: their commits wait for the
// disk off this thread, and what resumes after them may ask for more.
inline void settleWrites()
{
    for (int round = 0; round < 100; ++round) {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        bool waited = false;
        const std::vector<std::weak_ptr<ProjectDatabase>> databases = trackedProjectDatabases();
        for (const std::weak_ptr<ProjectDatabase>& weak : databases) {
            const std::shared_ptr<ProjectDatabase> db = weak.lock();
            if (!db || !db->IsOpen())
                continue;
            QCoro::Task<void> written = db->WhenWritten();
            if (written.isReady())
                continue;
            waited = true;
            runSync(std::move(written));
        }
        if (!waited)
            return;
    }
}

// A project database on path, configured and initialised the way the opener opens a project.
inline std::shared_ptr<ProjectDatabase> openProjectDatabase(const QString& path, std::shared_ptr<ILogger> logger = nullptr,
                                                            const ProjectOpenOptions& options = {})
{
    auto db = std::make_shared<ProjectDatabase>(std::make_shared<DatabaseSchema>(), std::move(logger));
    db->Configure(path, true, -1, options.readOnly, options.skipBackup, options.createNew, {}, QStringLiteral(".vanrik"),
                  options.allowedExtensions);
    runSync(db->Initialize());
    // A new project takes its name once complete, as the open completes it.
    if (db->CreationPending())
        runSync(db->CompleteCreation());
    trackProjectDatabase(db);
    return db;
}

// A project database as the opener configures it, on a fixed clock.
struct ProjectFile
{
    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    QList<QPair<QString, QMap<QString, QString>>> events;
    std::unique_ptr<ProjectDatabase> db;

    ProjectFile(const QString& path, bool readOnly = false, bool createNew = false, int targetVersion = -1)
    {
        db = std::make_unique<ProjectDatabase>(std::make_shared<DatabaseSchema>(), logger);
        db->setClock(clock);
        db->Configure(path, true, targetVersion, readOnly, false, createNew,
                      [this](const QString& name, const QMap<QString, QString>& data) { events.append({name, data}); },
                      QStringLiteral(".vanrik"), kProjectExtensions);
    }
    int initialize(bool ignoreApplicationId = false, std::function<void()> onReadOnly = {})
    {
        return runSync(db->Initialize(false, ignoreApplicationId, std::move(onReadOnly)));
    }
};

} // namespace vanrik::test
