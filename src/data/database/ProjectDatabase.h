#pragma once

#include "data/database/HeldProjectEntry.h"
#include "data/database/ProjectLockFile.h"
#include "platform/FileIdentity.h"
#include "sqlite/Database.h"

#include <QString>
#include <QStringList>
#include <utility>

namespace vanrik {

// The project file as a file: configured once, then initialised once. A writable open holds the
// lock file "~$<file name>.lock" beside the project until Dispose; a file of an older version is
// backed up beside itself ("<name> yyyy-MM-dd HH-mm-ss<ext>", marked as final) and migrated; a
// read-only file of another version is copied to the viewer folder, migrated there and opened
// read-only. A new project is built in a file of its own beside its path and takes the path by CompleteCreation;
// until then (and when it never comes) nothing is at the path, or the file it replaces stays as it was. Backups and
// their temporaries take the project's mode and group; a writable open removes what killed backups and creations of
// the project left beside it, unless a live process holds it. Failures of opening are the kinds in
// ProjectFileErrors.h, FileNotFoundError for a missing file, or SQLiteException.
//
//     ProjectDatabase db(std::make_shared<DatabaseSchema>(), logger);
//     db.Configure(path, true, -1, readOnly, false, createNew, telemetry, ".vanrik", {".vanrik", ".vanrik-quillet"});
//     db.setViewerProjectsFolder(ProjectDatabase::DefaultViewerProjectsFolder());
//     const int storedVersion = co_await db.Initialize(false, skipApplicationIdCheck, onReadOnly);
class ProjectDatabase final : public Database
{
public:
    // What the file system says about a write the file refused.
    enum class WriteFailureCause { Other, FileGone, FolderReadOnly };

    ProjectDatabase(std::shared_ptr<IDatabaseSchema> schema, std::shared_ptr<ILogger> logger,
                    std::shared_ptr<IDelay> delay = nullptr);
    ~ProjectDatabase() override;

    // Fails with "Database already configured" on a second call and "Incompatible: createNew and readOnly".
    void Configure(const QString& path, bool foreignKeys, int targetVersion, bool readOnly, bool skipBackup,
                   bool createNew, DatabaseTelemetry telemetry, const QString& defaultExtension,
                   const QStringList& allowedExtensions);
    // Opens, checks and migrates the file; returns its user_version as found when opened (0 for a new file).
    QCoro::Task<int> Initialize(bool skipChecks = false, bool ignoreApplicationId = false,
                                std::function<void()> readOnlyErrorCallback = {});

    // Moves a new project that was built beside its path to that path (over a file it replaces), once the project is
    // complete; Path() is that path afterwards. Does nothing for any other open. IOError when the move fails (a
    // replaced file is then untouched and the new project stays where it was built).
    QCoro::Task<void> CompleteCreation();
    // Whether a new project waits for CompleteCreation to take its place.
    bool CreationPending() const { return !m_creationTarget.isEmpty(); }

    // The backup beside the file, holding the row ('MarkedAsFinal', ticks of local now). Its name is new: a second
    // backup in the same second gets " (2)" after the time stamp, and so on.
    QCoro::Task<QString> Backup() override;
    // The backup beside the file at `path` with the latest time stamp in its name; empty when there is none.
    QString NewestBackupOf(const QString& path) const;
    // Gives the complete copy at `complete` the name `path`, or the first of "<name> (2)<ext>", "<name> (3)<ext>"...
    // where no file is and that is not open anywhere; returns that name.
    static QString PublishBackup(const QString& complete, const QString& path);
    // Where a file is migrated before it takes the place of the file at `path`.
    static QString WorkingCopyPathFor(const QString& path);
    // Deletes the lock file: the own one, or one that a process ended without closing left behind (when the user
    // chose to unlock). False when no lock file applies, when a live process holds it, or when it cannot be deleted.
    bool DeleteLockFile();
    bool DoesDatabaseContainUnsupportedFeatures();
    // FileGone when the open file is no longer at its path (moved, deleted, its folder removed); FolderReadOnly when
    // no file can be made in its folder (where SQLite keeps the journal of a write); else Other.
    WriteFailureCause DiagnoseWriteFailure() const;

    static bool CanOpenDatabaseVersion(int fileVersion, int currentVersion);
    // Whether the header's version equals the current version, and the header's version.
    std::pair<bool, int> CheckFileCompatibility(const QString& path) const;
    // The migrated copy's path: SHA-256 of the upper-cased full path, Base64 with "_" for "/", plus
    // the default extension.
    QString GeneratePathForViewerProject(const QString& folder, const QString& path) const;
    // Migrates a file on a connection of its own, without lock or checks (the viewer copy).
    static void ManuallyApplyDatabaseMigrations(int version, const QString& path, const IDatabaseSchema& schema);
    static void ApplyMigrationManually(sqlite3* connection, const DBMigration& migration);
    static QString LockFilePathFor(const QString& path);
    // The path with symbolic links, "." and ".." resolved; for a missing file, its folder resolved and its name
    // kept; without such a folder, the cleaned absolute path.
    static QString CanonicalProjectPath(const QString& path);
    // $XDG_DATA_HOME/vanrik/ViewerProjects, created when missing.
    static QString DefaultViewerProjectsFolder();

    void setViewerProjectsFolder(const QString& folder) { m_viewerProjectsFolder = folder; }
    QString ViewerProjectsFolder() const { return m_viewerProjectsFolder; }
    QString LockFilePath() const { return m_lockFilePath; }
    bool OwnsLockFile() const { return m_lockFile.Held(); }
    bool ReadOnly() const { return m_readOnly; }
    bool CreateNew() const { return m_createNew; }
    bool SkipBackup() const { return m_skipBackup; }
    int TargetVersion() const { return m_targetVersion; }
    bool Configured() const { return m_configured; }

protected:
    void OnDisposing() override;

private:
    void takeLockFile(const QString& projectPath);
    QByteArray lockFileContent(const QString& projectPath) const;
    void discardUnfinishedCreation() noexcept;
    bool tableExists(const QString& name);
    void setForeignKeysPragma();
    // Whether the file holds any table that a version of the project schema has.
    bool holdsProjectTables(sqlite3* connection) const;
    // ProjectFileDamagedException naming the backup when a table or column of the version is missing.
    void verifyTables(int version, const QString& backupPath);
    // Runs the migrations after `running` on the open connection, up to the target version; the version reached.
    QCoro::Task<int> applyMigrations(std::vector<DBMigration> migrations, int running);
    // Deletes what killed backups of the file at `path` (their partial copies) and killed creations of it (their new
    // files) left beside it, with their journals, unless a live process holds them.
    void removeLeftoversBeside(const QString& path) const;
    // The name of the backups of the file at `path` before and after their time stamps.
    std::pair<QString, QString> backupNameParts(const QString& path) const;
    // Migrates a copy of the file and puts it in the file's place; the version reached.
    QCoro::Task<int> migrateCopy(std::vector<DBMigration> migrations, int running);

    QString m_lockFilePath;
    // The lock file's lines before the project file's identity.
    QByteArray m_lockFileHead;
    QString m_viewerProjectsFolder;
    // The path a new project takes once it is complete; empty when nothing waits.
    QString m_creationTarget;
    int m_targetVersion = -1;
    bool m_readOnly = false;
    bool m_skipBackup = false;
    bool m_createNew = false;
    bool m_configured = false;
    ProjectLockFile m_lockFile;
    HeldProjectEntry m_held;
    // The file the connection has open, as it was when opened.
    FileIdentity m_openedIdentity;
};

} // namespace vanrik
