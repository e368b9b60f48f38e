#include "data/database/ProjectDatabase.h"

#include "data/database/DatabaseFileAnalyzer.h"
#include "data/database/DatabaseSchema.h"
#include "data/database/ProjectFileErrors.h"
#include "platform/XdgPaths.h"
#include "sqlite/SQLiteApi.h"
#include "sqlite/SQLiteCommand.h"
#include "utility/Errors.h"
#include "utility/InvariantCase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vanrik {

namespace {
QString twoDigits(int v)
{
    return QString::number(v).rightJustified(2, u'0');
}

bool connectionHasTable(sqlite3* connection, const QString& name)
{
    SQLiteReader r = SQLiteCommand(connection,
                                   QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = @name COLLATE NOCASE;"),
                                   {{"@name", name}})
                         .ExecuteReader();
    return r.Read() && r.GetInt32(0) > 0;
}

[[noreturn]] void throwFileNotFound(const QString& path)
{
    throw FileNotFoundError(QStringLiteral("Could not find file '%1'.").arg(path));
}

// An empty file of a new, unique name beside `path`, where SQLite then builds the new project.
QString createBesideFile(const QString& path)
{
    const QFileInfo info(path);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = QStringLiteral("~$") + info.fileName() + u'.'
            + QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".new");
        const QString candidate = info.absoluteDir().filePath(name);
        const int handle = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (handle >= 0) {
            ::close(handle);
            return candidate;
        }
        if (errno != EEXIST)
            throw IOError(QStringLiteral("Could not create a file beside '%1': %2")
                              .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    throw IOError(QStringLiteral("Could not create a file beside '%1'.").arg(path));
}
} // namespace

ProjectDatabase::ProjectDatabase(std::shared_ptr<IDatabaseSchema> schema, std::shared_ptr<ILogger> logger,
                                 std::shared_ptr<IDelay> delay)
    : Database(std::move(schema), std::move(logger), std::move(delay))
{
}

ProjectDatabase::~ProjectDatabase()
{
    // Here, not in the base destructor, so the lock file is removed by OnDisposing.
    try {
        Dispose();
    } catch (const std::exception& e) {
        logger()->LogError(QStringLiteral("Closing the project file failed: {Message}"), {QString::fromUtf8(e.what())});
    }
}

void ProjectDatabase::Configure(const QString& path, bool foreignKeys, int targetVersion, bool readOnly,
                                bool skipBackup, bool createNew, DatabaseTelemetry telemetry,
                                const QString& defaultExtension, const QStringList& allowedExtensions)
{
    if (m_configured)
        throw InvalidOperationError(QStringLiteral("Database already configured"));
    if (createNew && readOnly)
        throw ArgumentError(QStringLiteral("Incompatible: createNew and readOnly"));
    setPath(path);
    setName(QFileInfo(path).completeBaseName());
    setForeignKeys(foreignKeys);
    m_targetVersion = targetVersion;
    m_readOnly = readOnly;
    m_skipBackup = skipBackup;
    m_createNew = createNew;
    setTelemetry(std::move(telemetry));
    setExtensions(defaultExtension, allowedExtensions);
    m_configured = true;
}

QString ProjectDatabase::LockFilePathFor(const QString& path)
{
    const QFileInfo info(path);
    return info.absoluteDir().filePath(QStringLiteral("~$") + info.fileName() + QStringLiteral(".lock"));
}

QString ProjectDatabase::DefaultViewerProjectsFolder()
{
    return XdgPaths::dataSubFolder(QStringLiteral("ViewerProjects"));
}

QString ProjectDatabase::CanonicalProjectPath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty())
        return QDir(folder).filePath(info.fileName());
    return QDir::cleanPath(info.absoluteFilePath());
}

QByteArray ProjectDatabase::lockFileContent(const QString& projectPath) const
{
    return m_lockFileHead + ProjectLockFile::IdentityLine(projectPath) + '\n';
}

void ProjectDatabase::takeLockFile(const QString& projectPath)
{
    const DateTime now = clock()->now();
    const QString opened = twoDigits(now.month()) + u'/' + twoDigits(now.day()) + u'/'
        + QString::number(now.year()).rightJustified(4, u'0') + u' ' + twoDigits(now.hour()) + u':'
        + twoDigits(now.minute()) + u':' + twoDigits(now.second());
    m_lockFileHead = (opened + u'\n' + QSysInfo::machineHostName() + u'\n').toUtf8();
    // Named after the canonical path, so a symbolic link or another spelling meets the same lock file; the
    // identity it records meets the same file under another name (a hard link).
    m_lockFilePath = LockFilePathFor(CanonicalProjectPath(projectPath));
    m_lockFile.Take(m_lockFilePath, lockFileContent(projectPath), ProjectLockFile::IdentityLine(projectPath));
}

bool ProjectDatabase::DeleteLockFile()
{
    if (m_lockFilePath.isEmpty())
        return false;
    if (m_lockFile.Held()) {
        m_lockFile.Release();
        return true;
    }
    // Open elsewhere under another name: there is nothing here to unlock.
    if (ProjectLockFile::HeldUnderAnotherName(m_lockFilePath, ProjectLockFile::IdentityLine(Path())))
        return false;
    return ProjectLockFile::DeleteStale(m_lockFilePath);
}

void ProjectDatabase::discardUnfinishedCreation() noexcept
{
    if (m_replacedPath.isEmpty())
        return;
    // The new project never took the old one's place: what was built of it goes, the old file stays.
    for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        ::unlink(QFile::encodeName(Path() + suffix).constData());
    m_replacedPath.clear();
}

void ProjectDatabase::OnDisposing()
{
    discardUnfinishedCreation();
    m_lockFile.Release();
}

QCoro::Task<void> ProjectDatabase::CompleteCreation()
{
    if (m_replacedPath.isEmpty())
        co_return;
    const QString built = Path();
    const QString target = m_replacedPath;
    QCoro::Task<void> reopening = Reopen(target, [&built, &target] {
        // One step that replaces the old file whole: a reader sees either the old project or the new one.
        if (std::rename(QFile::encodeName(built).constData(), QFile::encodeName(target).constData()) != 0)
            throw IOError(QStringLiteral("Could not replace '%1': %2")
                              .arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    });
    co_await std::move(reopening);
    m_replacedPath.clear();
    ExecuteQueryRaw(QStringLiteral("PRAGMA foreign_keys = %1;").arg(ForeignKeys() ? QStringLiteral("ON") : QStringLiteral("OFF")));
}

std::pair<bool, int> ProjectDatabase::CheckFileCompatibility(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!file.exists())
            throwFileNotFound(path);
        throw IOError(QStringLiteral("Could not read '%1': %2").arg(path, file.errorString()));
    }
    const int version = DatabaseFileAnalyzer::GetDBVersionFromStream(file);
    return {version == CurrentDatabaseVersion(), version};
}

QString ProjectDatabase::GeneratePathForViewerProject(const QString& folder, const QString& path) const
{
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    const QByteArray hash = QCryptographicHash::hash(InvariantCase::ToUpper(fullPath).toUtf8(), QCryptographicHash::Sha256);
    const QString name = QString::fromLatin1(hash.toBase64()).replace(u'/', u'_') + DefaultExtension();
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

bool ProjectDatabase::CanOpenDatabaseVersion(int fileVersion, int currentVersion)
{
    if (fileVersion < 100)
        return fileVersion <= currentVersion;
    return fileVersion / 100 == currentVersion / 100;
}

void ProjectDatabase::ApplyMigrationManually(sqlite3* connection, const DBMigration& migration)
{
    const bool foreignKeysOff = migration.DisableForeignKeysForMigration;
    if (foreignKeysOff)
        InternalExecuteQuery(connection, QStringLiteral("PRAGMA foreign_keys=OFF"));
    InternalExecuteQuery(connection, QStringLiteral("BEGIN;"));
    try {
        for (const QString& statement : *migration.Statements)
            if (!statement.trimmed().isEmpty())
                InternalExecuteQuery(connection, statement);
        InternalExecuteQuery(connection, QStringLiteral("PRAGMA user_version = ") + QString::number(migration.VersionNumber));
        InternalExecuteQuery(connection, QStringLiteral("COMMIT;"));
    } catch (...) {
        if (sqlite3_get_autocommit(connection) == 0)
            sqlite3_exec(connection, "ROLLBACK;", nullptr, nullptr, nullptr);
        throw;
    }
    if (foreignKeysOff)
        InternalExecuteQuery(connection, QStringLiteral("PRAGMA foreign_keys=ON"));
}

void ProjectDatabase::ManuallyApplyDatabaseMigrations(int version, const QString& path, const IDatabaseSchema& schema)
{
    sqlite3* connection = OpenConnection(path, SQLITE_OPEN_READWRITE);
    try {
        InternalExecuteQuery(connection, QStringLiteral("PRAGMA encoding = \"UTF-8\";"));
        for (const DBMigration& migration : schema.GetMigrations())
            if (migration.VersionNumber > version)
                ApplyMigrationManually(connection, migration);
    } catch (...) {
        sqlite3_close_v2(connection);
        throw;
    }
    sqlite3_close_v2(connection);
}

bool ProjectDatabase::tableExists(const QString& name)
{
    return ExecuteCountQuery(
               QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = @name COLLATE NOCASE;"),
               {{"@name", name}})
        > 0;
}

bool ProjectDatabase::DoesDatabaseContainUnsupportedFeatures()
{
    // Older files may not have these tables yet; they cannot hold such data either.
    if (tableExists(QStringLiteral("PlanElementLocation"))) {
        SQLiteReader multiFloor = ExecuteSelectQuery(QStringLiteral(
            "SELECT count(*) FROM PlanElementLocation GROUP BY PlanElementId HAVING count(FloorId) > 1 LIMIT 1;"));
        if (multiFloor.Read())
            return true;
    }
    if (tableExists(QStringLiteral("Project"))) {
        const NText frozen =
            ExecuteStringQuery(QStringLiteral("SELECT Value FROM Project WHERE Property = 'ProjectFrozen' LIMIT 1;"));
        return !isNullOrEmpty(frozen);
    }
    return false;
}

QCoro::Task<QString> ProjectDatabase::Backup()
{
    if (Path().isEmpty())
        throw InvalidOperationError(QStringLiteral("dbPath not set"));
    const DateTime now = clock()->now();
    const QString destination = BuildBackupPath(Path(), now);
    // A file of that name that is open somewhere is never replaced.
    if (QFileInfo::exists(LockFilePathFor(destination)))
        throw DatabaseFileLockedException();
    std::function<void(sqlite3*)> markAsFinal = [ticks = now.ticks()](sqlite3* copy) {
        // Files before the project table (versions 2 and 3) have nowhere to hold the mark.
        if (!connectionHasTable(copy, QStringLiteral("project")))
            return;
        InternalExecuteQuery(copy, QStringLiteral("INSERT OR REPLACE INTO project VALUES('MarkedAsFinal', @value);"),
                             {{"@value", qint64(ticks)}});
    };
    QCoro::Task<void> copying = BackupTo(destination, std::move(markAsFinal));
    co_await std::move(copying);
    co_return destination;
}

QCoro::Task<int> ProjectDatabase::Initialize(bool skipChecks, bool ignoreApplicationId,
                                             std::function<void()> readOnlyErrorCallback)
{
    setReadOnlyErrorCallback(std::move(readOnlyErrorCallback));
    if (Path().isEmpty())
        throw InvalidOperationError(QStringLiteral("dbPath not set"));
    const bool inMemory = Path() == QStringLiteral(":memory:");
    const bool usesLockFile = !inMemory && !m_readOnly;

    SQLiteOpenMode mode = SQLiteOpenMode::ReadOnly;
    if (m_readOnly) {
        if (!inMemory && !QFileInfo::exists(Path()))
            throwFileNotFound(Path());
        const auto [current, headerVersion] = CheckFileCompatibility(Path());
        if (!current) {
            const QString folder = m_viewerProjectsFolder.isEmpty() ? DefaultViewerProjectsFolder() : m_viewerProjectsFolder;
            const QString copy = GeneratePathForViewerProject(folder, Path());
            QFile::remove(copy);
            if (!QFile::copy(Path(), copy))
                throw IOError(QStringLiteral("Could not copy '%1' to '%2'.").arg(Path(), copy));
            QFile(copy).setPermissions(QFile(copy).permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
            ManuallyApplyDatabaseMigrations(headerVersion, copy, *Schema());
            setPath(copy);
        }
    } else if (m_createNew) {
        // The lock is taken before an existing file is looked at: a file open elsewhere is never replaced.
        if (usesLockFile)
            takeLockFile(Path());
        // An existing file stays as it is until the new project is complete (CompleteCreation).
        if (!inMemory && QFileInfo::exists(Path())) {
            const QString replaced = Path();
            setPath(createBesideFile(replaced));
            m_replacedPath = replaced;
        }
        mode = SQLiteOpenMode::ReadWriteCreate;
    } else {
        if (!inMemory && !QFileInfo::exists(Path()))
            throwFileNotFound(Path());
        mode = SQLiteOpenMode::ReadWrite;
    }

    Open(Path(), mode);
    if (usesLockFile && !m_createNew)
        takeLockFile(Path());
    // The new file is there now (also when it is built beside the old one: the move keeps it the same file).
    if (usesLockFile && m_createNew)
        m_lockFile.Rewrite(lockFileContent(Path()));

    ExecuteQueryRaw(QStringLiteral("PRAGMA foreign_keys = %1;").arg(ForeignKeys() ? QStringLiteral("ON") : QStringLiteral("OFF")));
    ExecuteQueryRaw(QStringLiteral("PRAGMA encoding = \"UTF-8\";"));
    const int version = ExecuteCountQuery(QStringLiteral("PRAGMA user_version;"));
    int running = version;
    const int applicationId = ExecuteCountQuery(QStringLiteral("PRAGMA application_id;"));
    // Files at versions 1 to 5 predate the stamp of migration 6.
    const bool unstampedOldFile = version >= 1 && version <= 5 && applicationId == 0;
    if (!m_createNew && !ignoreApplicationId && applicationId != DatabaseSchema::kApplicationId && !unstampedOldFile)
        throw DatabaseModifiedWithUnsupportedException();

    const std::vector<DBMigration> migrations = Schema()->GetMigrations();
    const int currentVersion = migrations.empty() ? 0 : migrations.back().VersionNumber;
    if (m_readOnly && running < currentVersion)
        throw MigrationsNotPossibleBecauseReadOnlyException();
    // Refusals come before anything is written, so a refused file stays as it was.
    if (running > currentVersion && !CanOpenDatabaseVersion(running, currentVersion))
        throw DatabaseModifiedByNewerVersionException();
    if (!skipChecks && DoesDatabaseContainUnsupportedFeatures())
        throw DatabaseContainsUnsupportedFeaturesException();

    if (!m_readOnly) {
        if (!inMemory && running < currentVersion && !m_skipBackup && running > 1) {
            QCoro::Task<QString> backup = Backup();
            co_await std::move(backup);
        }
        for (const DBMigration& migration : migrations) {
            if (migration.VersionNumber <= running)
                continue;
            if (Telemetry())
                Telemetry()(QStringLiteral("ApplyMigration"),
                            {{QStringLiteral("DBVersion"), QString::number(running)},
                             {QStringLiteral("MigrationVersion"), QString::number(migration.VersionNumber)}});
            QCoro::Task<void> applying = ApplyMigration(migration);
            co_await std::move(applying);
            running = migration.VersionNumber;
            if (running == m_targetVersion)
                break;
        }
    }
    if (!CanOpenDatabaseVersion(running, currentVersion))
        throw DatabaseModifiedByNewerVersionException();
    if (!m_readOnly) {
        QCoro::Task<void> optimizing = Optimize();
        co_await std::move(optimizing);
    }
    co_return version;
}

} // namespace vanrik
