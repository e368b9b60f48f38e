#include "data/database/ProjectDatabase.h"

#include "data/database/DatabaseFileAnalyzer.h"
#include "data/database/DatabaseSchema.h"
#include "data/database/ProjectFileErrors.h"
#include "sqlite/DatabaseErrors.h"
#include "sqlite/SQLiteException.h"
#include "platform/FileHold.h"
#include "platform/XdgPaths.h"
#include "sqlite/SQLiteApi.h"
#include "sqlite/SQLiteCommand.h"
#include "utility/Errors.h"
#include "utility/InvariantCase.h"
#include "utility/PoolWork.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <typeindex>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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

// The tables of a project file of one version, as the schema's own migrations build them, and every table name any
// version of the schema has had.
struct ProjectTableReference
{
    std::map<QString, QStringList> columnsByTable; // names lower-cased
    std::set<QString> everyTableName;
};

QStringList lowerNamesOf(sqlite3* connection, const QString& sql, const SQLiteParameters& parameters = {})
{
    QStringList names;
    SQLiteReader r = SQLiteCommand(connection, sql, parameters).ExecuteReader();
    while (r.Read())
        names.append(r.GetString(0).value_or(QString()).toLower());
    return names;
}

const QString kProjectTablesSql = QStringLiteral(
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name;");
const QString kProjectColumnsSql = QStringLiteral("SELECT name FROM pragma_table_info(@table);");

// Built once per schema and version on a database in memory. A migration that cannot run there ends the names
// collected (a schema under test may end in a broken one).
const ProjectTableReference& projectTableReference(const IDatabaseSchema& schema, int version)
{
    static std::mutex mutex;
    static std::map<std::pair<std::type_index, int>, ProjectTableReference> built;
    std::lock_guard guard(mutex);
    const auto key = std::pair(std::type_index(typeid(schema)), version);
    if (const auto it = built.find(key); it != built.end())
        return it->second;
    ProjectTableReference reference;
    sqlite3* memory = Database::OpenConnection(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    bool taken = false;
    const auto takeColumns = [&] {
        for (const QString& table : lowerNamesOf(memory, kProjectTablesSql))
            reference.columnsByTable[table] = lowerNamesOf(memory, kProjectColumnsSql, {{"@table", table}});
        taken = true;
    };
    try {
        for (const DBMigration& migration : schema.GetMigrations()) {
            if (migration.VersionNumber > version && !taken)
                takeColumns();
            ProjectDatabase::ApplyMigrationManually(memory, migration);
            for (const QString& table : lowerNamesOf(memory, kProjectTablesSql))
                reference.everyTableName.insert(table);
        }
    } catch (const VanrikError&) {
    }
    try {
        if (!taken)
            takeColumns();
    } catch (...) {
        sqlite3_close_v2(memory);
        throw;
    }
    sqlite3_close_v2(memory);
    return built.emplace(key, std::move(reference)).first->second;
}

// Failures of the surroundings rather than of the file's content: a full disk, a folder that refuses the copy.
bool failedAroundTheFile(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const SQLiteException& e) {
        switch (e.ResultCode() & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
        }
    } catch (const ProjectFileDamagedException&) {
        return false;
    } catch (const ForeignKeyConstraintViolationException&) {
        return false;
    } catch (const VanrikError&) {
        // Time-outs, a closed database, file errors of the copy.
        return true;
    } catch (...) {
        return true;
    }
}

QString failureText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ForeignKeyConstraintViolationException&) {
        return QStringLiteral("rows refer to rows that are not there");
    } catch (const VanrikError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

// The files SQLite keeps beside a database, named after it.
const QStringList& journalSuffixes()
{
    static const QStringList suffixes{QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
    return suffixes;
}

void removeWithJournal(const QString& path)
{
    ::unlink(QFile::encodeName(path).constData());
    for (const QString& suffix : journalSuffixes())
        ::unlink(QFile::encodeName(path + suffix).constData());
}

// A write that failed on the disk (a full one) leaves its changes in the file and the old pages in a hot journal,
// which only the next reader rolls back: it is rolled back now, so the file is as it was before anyone is told.
void rollBackFailedWrite(const QString& file) noexcept
{
    sqlite3* connection = nullptr;
    try {
        connection = Database::OpenConnection(file, SQLITE_OPEN_READWRITE);
        sqlite3_busy_timeout(connection, Database::kBusyTimeoutMs);
        SQLiteReader r = SQLiteCommand(connection, QStringLiteral("SELECT count(*) FROM sqlite_master;")).ExecuteReader();
        r.Read();
    } catch (...) {
        // The next open rolls it back.
    }
    sqlite3_close_v2(connection);
}

// Writes the migrated copy into the file itself and removes the copy.
void writeBack(const QString& copy, const QString& file)
{
    sqlite3* source = Database::OpenConnection(copy, SQLITE_OPEN_READONLY);
    sqlite3* target = nullptr;
    try {
        target = Database::OpenConnection(file, SQLITE_OPEN_READWRITE);
        sqlite3_busy_timeout(target, Database::kBusyTimeoutMs);
        Database::CopyPages(source, target);
    } catch (...) {
        sqlite3_close_v2(target);
        sqlite3_close_v2(source);
        rollBackFailedWrite(file);
        throw;
    }
    sqlite3_close_v2(source);
    if (sqlite3_close_v2(target) != SQLITE_OK)
        throw SQLiteException(QStringLiteral("Could not close database"), SQLiteExceptionSubType::SQLITE_GENERAL);
    removeWithJournal(copy);
}

// The mode and group of a project file, which every file holding a copy of it takes: never more than it allows.
// Without a project file to follow (a new project), a file gets the mode SQLite gives a new database.
struct ProjectAccess
{
    bool known = false;
    mode_t mode = 0644;
    gid_t group = gid_t(-1);

    static ProjectAccess Of(const QString& path)
    {
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return {};
        return {true, mode_t(info.st_mode & 0666), info.st_gid};
    }

    // Gives the open file (made 0600) this mode and group; where the group cannot be given, the file's own group gets
    // no access.
    void giveTo(int handle) const
    {
        mode_t given = mode;
        if (group != gid_t(-1) && ::fchown(handle, uid_t(-1), group) != 0)
            given &= ~mode_t(0070);
        (void)::fchmod(handle, given);
    }
};

// A new, empty file at `path` with the given access; -1 and errno when it cannot be made (EEXIST: a file is there).
int createWithAccess(const QString& path, const ProjectAccess& access)
{
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                              access.known ? 0600 : access.mode);
    if (handle >= 0 && access.known)
        access.giveTo(handle);
    return handle;
}

// A file made beside a project, held (FileHold) until this object goes: the open's clean-up removes only what nobody
// holds.
class HeldBesideFile
{
public:
    HeldBesideFile(QString path, int handle) : m_path(std::move(path)), m_handle(handle) {}
    ~HeldBesideFile()
    {
        if (m_handle >= 0)
            ::close(m_handle);
    }
    HeldBesideFile(const HeldBesideFile&) = delete;
    HeldBesideFile& operator=(const HeldBesideFile&) = delete;
    const QString& path() const { return m_path; }

private:
    QString m_path;
    int m_handle;
};

// An empty file of a new, unique name beside `path` ("~$<file name>.<hex><suffix>"), where SQLite then builds a new
// project or a backup, with the given access.
HeldBesideFile createBesideFile(const QString& path, const QString& suffix, const ProjectAccess& access)
{
    const QFileInfo info(path);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = QStringLiteral("~$") + info.fileName() + u'.'
            + QString::number(QRandomGenerator::global()->generate(), 16) + suffix;
        const QString candidate = info.absoluteDir().filePath(name);
        const int handle = createWithAccess(candidate, access);
        if (handle < 0) {
            if (errno == EEXIST)
                continue;
            throw IOError(QStringLiteral("Could not create a file beside '%1': %2")
                              .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        }
        // A clean-up that took the new file for a leftover holds it or has deleted it: another name is made. Where
        // the file system keeps no such locks, nothing is held and nothing is cleaned up either.
        const bool heldElsewhere = !FileHold::Take(handle) && (errno == EAGAIN || errno == EACCES);
        if (heldElsewhere || !FileHold::HandleIsNamed(handle, QFile::encodeName(candidate))) {
            ::close(handle);
            continue;
        }
        return HeldBesideFile(candidate, handle);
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
    // The same file under a name in another folder (a hard link) has a lock file of its own there.
    try {
        m_held.Take(projectPath);
    } catch (...) {
        m_lockFile.Release();
        throw;
    }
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
    if (ProjectLockFile::HeldUnderAnotherName(m_lockFilePath, ProjectLockFile::IdentityLine(Path()))
        || HeldProjectEntry::HeldByAnyone(Path()))
        return false;
    return ProjectLockFile::DeleteStale(m_lockFilePath);
}

void ProjectDatabase::discardUnfinishedCreation() noexcept
{
    if (m_creationTarget.isEmpty())
        return;
    // The new project never took the old one's place: what was built of it goes, the old file stays.
    removeWithJournal(Path());
    m_creationTarget.clear();
}

void ProjectDatabase::OnDisposing()
{
    discardUnfinishedCreation();
    m_held.Release();
    m_lockFile.Release();
}

QCoro::Task<void> ProjectDatabase::CompleteCreation()
{
    if (m_creationTarget.isEmpty())
        co_return;
    const QString built = Path();
    const QString target = m_creationTarget;
    QCoro::Task<void> reopening = Reopen(target, [&built, &target] {
        // One step that replaces the old file whole: a reader sees either the old project or the new one.
        if (std::rename(QFile::encodeName(built).constData(), QFile::encodeName(target).constData()) != 0)
            throw IOError(QStringLiteral("Could not replace '%1': %2")
                              .arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    });
    co_await std::move(reopening);
    m_creationTarget.clear();
    setForeignKeysPragma();
    // The file at the path is the new one now.
    m_held.Move(Path());
    m_openedIdentity = FileIdentity::Of(Path());
}

ProjectDatabase::WriteFailureCause ProjectDatabase::DiagnoseWriteFailure() const
{
    if (Path().isEmpty() || Path() == QStringLiteral(":memory:"))
        return WriteFailureCause::Other;
    if (m_openedIdentity.exists && !(FileIdentity::Of(Path()) == m_openedIdentity))
        return WriteFailureCause::FileGone;
    const QFileInfo info(Path());
    const QString probe = info.absolutePath() + QStringLiteral("/~$") + info.fileName() + QStringLiteral(".probe-")
        + QString::number(QCoreApplication::applicationPid());
    const QByteArray name = QFile::encodeName(probe);
    const int handle = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (handle < 0) {
        if (errno == ENOENT)
            return WriteFailureCause::FileGone;
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return WriteFailureCause::FolderReadOnly;
        return WriteFailureCause::Other;
    }
    ::close(handle);
    ::unlink(name.constData());
    return WriteFailureCause::Other;
}

void ProjectDatabase::setForeignKeysPragma()
{
    ExecuteQueryRaw(QStringLiteral("PRAGMA foreign_keys = %1;").arg(ForeignKeys() ? QStringLiteral("ON") : QStringLiteral("OFF")));
}

QString ProjectDatabase::WorkingCopyPathFor(const QString& path)
{
    const QFileInfo info(path);
    return info.absoluteDir().filePath(QStringLiteral("~$") + info.fileName() + QStringLiteral(".migrating"));
}

QString ProjectDatabase::PublishBackup(const QString& complete, const QString& path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QString stem = info.completeBaseName();
    const QString extension = info.fileName().mid(stem.size());
    const QByteArray from = QFile::encodeName(complete);
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = n == 1 ? path : QDir(folder).filePath(stem + QStringLiteral(" (%1)").arg(n) + extension);
        if (QFileInfo::exists(LockFilePathFor(candidate)))
            continue;
        const QByteArray to = QFile::encodeName(candidate);
        // A link is made only where no file is: another backup in the same second, in this or another process, has
        // taken the name, and the next is tried.
        if (::link(from.constData(), to.constData()) == 0) {
            ::unlink(from.constData());
            return candidate;
        }
        if (errno == EEXIST)
            continue;
        // A file system without hard links: the name is taken exclusively, then the copy moved over it at once.
        const int handle = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (handle < 0) {
            if (errno == EEXIST)
                continue;
            throw IOError(QStringLiteral("Could not create the backup '%1': %2")
                              .arg(candidate, QString::fromLocal8Bit(std::strerror(errno))));
        }
        ::close(handle);
        if (std::rename(from.constData(), to.constData()) != 0) {
            const int error = errno;
            ::unlink(to.constData());
            throw IOError(QStringLiteral("Could not create the backup '%1': %2")
                              .arg(candidate, QString::fromLocal8Bit(std::strerror(error))));
        }
        return candidate;
    }
    throw IOError(QStringLiteral("Could not find a free name for the backup of '%1'.").arg(path));
}

std::pair<QString, QString> ProjectDatabase::backupNameParts(const QString& path) const
{
    const QString sample = QFileInfo(BuildBackupPath(QFileInfo(path).absoluteFilePath(), DateTime(2000, 1, 1, 0, 0, 0))).fileName();
    const QString stamp = QStringLiteral(" 2000-01-01 00-00-00");
    const qsizetype at = sample.lastIndexOf(stamp);
    if (at < 0)
        return {};
    return {sample.left(at), sample.mid(at + stamp.size())};
}

void ProjectDatabase::removeLeftoversBeside(const QString& path) const
{
    const QFileInfo project(path);
    const auto [stem, extension] = backupNameParts(path);
    if (stem.isEmpty())
        return;
    // "~$<backup name>.<hex>.partial" and "~$<file name>.<hex>.new", as createBesideFile names them.
    const QRegularExpression leftover(
        QStringLiteral("^~\\$(?:%1 \\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2}(?: \\(\\d+\\))?%2\\.[0-9a-f]+\\.partial"
                       "|%3\\.[0-9a-f]+\\.new)$")
            .arg(QRegularExpression::escape(stem), QRegularExpression::escape(extension),
                 QRegularExpression::escape(project.fileName())));
    const QStringList& journals = journalSuffixes();
    const QDir folder = project.absoluteDir();
    for (const QString& name : folder.entryList({QStringLiteral("~$*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        QString copy = name;
        for (const QString& journal : journals)
            if (copy.endsWith(journal)) {
                copy.chop(journal.size());
                break;
            }
        if (!leftover.match(copy).hasMatch())
            continue;
        if (copy == name) {
            if (FileHold::RemoveUnlessHeld(folder.filePath(name), journals) && logger())
                logger()->LogInformation(QStringLiteral("Removed {Name}, left by a backup or creation that ended"), {name});
        } else if (!QFileInfo::exists(folder.filePath(copy))) {
            // A journal whose copy is gone: its owner deleted the copy under its hold, so it has ended.
            ::unlink(QFile::encodeName(folder.filePath(name)).constData());
        }
    }
}

QString ProjectDatabase::NewestBackupOf(const QString& path) const
{
    const QFileInfo project(path);
    // The name the backups of this file carry before and after their time stamps.
    const auto [stem, extension] = backupNameParts(path);
    if (stem.isEmpty())
        return {};
    static const QRegularExpression kBackupName(QStringLiteral("^ (\\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2})(?: \\((\\d+)\\))?$"));
    QString newest;
    std::pair<QString, int> newestKey;
    const QFileInfoList candidates = project.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& candidate : candidates) {
        const QString name = candidate.fileName();
        if (!name.startsWith(stem) || !name.endsWith(extension) || candidate.size() == 0
            || candidate.absoluteFilePath() == project.absoluteFilePath())
            continue;
        const QRegularExpressionMatch m =
            kBackupName.match(name.mid(stem.size(), name.size() - stem.size() - extension.size()));
        if (!m.hasMatch())
            continue;
        const std::pair<QString, int> key(m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt());
        if (newest.isEmpty() || key > newestKey) {
            newest = candidate.absoluteFilePath();
            newestKey = key;
        }
    }
    return newest;
}

bool ProjectDatabase::holdsProjectTables(sqlite3* connection) const
{
    const ProjectTableReference& reference = projectTableReference(*Schema(), CurrentDatabaseVersion());
    for (const QString& table : lowerNamesOf(connection, kProjectTablesSql))
        if (reference.everyTableName.contains(table))
            return true;
    return false;
}

void ProjectDatabase::verifyTables(int version, const QString& backupPath)
{
    const ProjectTableReference& reference = projectTableReference(*Schema(), version);
    QStringList missing;
    for (const auto& [table, columns] : reference.columnsByTable) {
        const QStringList present = lowerNamesOf(connectionHandle(), kProjectColumnsSql, {{"@table", table}});
        if (present.isEmpty()) {
            missing.append(table);
            continue;
        }
        for (const QString& column : columns)
            if (!present.contains(column))
                missing.append(table + u'.' + column);
    }
    if (!missing.isEmpty())
        throw ProjectFileDamagedException(QStringLiteral("missing in version %1: %2").arg(version).arg(missing.join(QStringLiteral(", "))),
                                          backupPath);
}

QCoro::Task<int> ProjectDatabase::applyMigrations(std::vector<DBMigration> migrations, int running)
{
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
    co_return running;
}

QCoro::Task<int> ProjectDatabase::migrateCopy(std::vector<DBMigration> migrations, int running)
{
    // The migrations run on a copy beside the real file (a symbolic link resolved). Only a copy that took every
    // migration and holds every table of its version is written back into the file, in one transaction of the
    // file's own journal: the file stays the same file, so every link to it, its owner, group and mode are kept, and
    // a failure or a kill leaves it as it was.
    const QString original = Path();
    const QString working = WorkingCopyPathFor(CanonicalProjectPath(original));
    removeWithJournal(working); // left by a process killed while migrating
    std::exception_ptr failure;
    try {
        // The copy holds the project: it takes the file's mode and group.
        const int handle = createWithAccess(working, ProjectAccess::Of(original));
        if (handle < 0)
            throw IOError(QStringLiteral("Could not create '%1': %2").arg(working, QString::fromLocal8Bit(std::strerror(errno))));
        ::close(handle);
        QCoro::Task<void> copying = BackupTo(working);
        co_await std::move(copying);
        QCoro::Task<void> reopening = Reopen(working, {});
        co_await std::move(reopening);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A full disk or a folder that takes no file: the file was not touched.
        removeWithJournal(working);
        std::rethrow_exception(failure);
    }
    setForeignKeysPragma();
    try {
        QCoro::Task<int> applying = applyMigrations(migrations, running);
        running = co_await std::move(applying);
        verifyTables(running, QString());
    } catch (...) {
        failure = std::current_exception();
    }
    bool replaced = false;
    if (!failure) {
        try {
            QCoro::Task<void> replacing = Reopen(original, [&working, &original] { writeBack(working, original); });
            co_await std::move(replacing);
            replaced = true;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!replaced) {
        // Back to the file as it was; the copy goes.
        if (Path() != original) {
            QCoro::Task<void> back = Reopen(original, [&working] { removeWithJournal(working); });
            co_await std::move(back);
        } else {
            removeWithJournal(working);
        }
        setForeignKeysPragma();
        if (failedAroundTheFile(failure))
            std::rethrow_exception(failure);
        try {
            std::rethrow_exception(failure);
        } catch (const ProjectFileDamagedException&) {
            throw;
        } catch (...) {
        }
        throw ProjectFileDamagedException(QStringLiteral("migrating it to version %1 failed: %2")
                                              .arg(CurrentDatabaseVersion())
                                              .arg(failureText(failure)),
                                          QString());
    }
    setForeignKeysPragma();
    co_return running;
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
    // Older files may not have these tables yet; they cannot hold such data either. A position whose element or
    // floor is not there is a dangling row the load skips, not a second place of the element.
    if (tableExists(QStringLiteral("PlanElementLocation")) && tableExists(QStringLiteral("Floors"))
        && tableExists(QStringLiteral("PlanElements"))) {
        // More than one place of an element: on two floors, or twice on one floor, where every later move of the
        // element would find two rows to update and fail.
        SQLiteReader multiFloor = ExecuteSelectQuery(QStringLiteral(
            "SELECT 1 FROM PlanElementLocation WHERE FloorId IN (SELECT Id FROM Floors) GROUP BY PlanElementId "
            "HAVING count(FloorId) > 1 AND PlanElementId IN (SELECT Id FROM PlanElements) LIMIT 1;"));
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
    const QString name = BuildBackupPath(Path(), now);
    // Written under a name of its own and given a backup name only once complete: a full disk or a kill never
    // leaves a part of a copy under a backup name.
    // It takes the project's mode and group, and is held while the backup runs.
    const HeldBesideFile held = createBesideFile(name, QStringLiteral(".partial"), ProjectAccess::Of(Path()));
    const QString partial = held.path();
    std::function<void(sqlite3*)> markAsFinal = [ticks = now.ticks()](sqlite3* copy) {
        // Files before the project table (versions 2 and 3) have nowhere to hold the mark.
        if (!connectionHasTable(copy, QStringLiteral("project")))
            return;
        InternalExecuteQuery(copy, QStringLiteral("INSERT OR REPLACE INTO project VALUES('MarkedAsFinal', @value);"),
                             {{"@value", qint64(ticks)}});
    };
    std::exception_ptr failure;
    QString destination;
    try {
        QCoro::Task<void> copying = BackupTo(partial, std::move(markAsFinal));
        co_await std::move(copying);
        destination = PublishBackup(partial, name);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        removeWithJournal(partial);
        std::rethrow_exception(failure);
    }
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

    const QString requestedPath = Path();
    // The tables an existing file must hold come from a run of every migration in memory, once per process. That
    // run costs as much as a good part of the open, so it goes on a worker while the file is opened and looked at.
    // Only the shipped schema is known to be safe to read from another thread.
    std::optional<QFuture<void>> reference;
    const IDatabaseSchema* shipped = Schema().get();
    if (!inMemory && !m_createNew && shipped && typeid(*shipped) == typeid(DatabaseSchema))
        reference = PoolWork::Start(
            [schema = Schema(), version = CurrentDatabaseVersion()] {
                try {
                    projectTableReference(*schema, version);
                } catch (...) {
                    // The open's own look-up meets the failure again and reports it.
                }
            },
            &reference);
    SQLiteOpenMode mode = SQLiteOpenMode::ReadOnly;
    if (m_readOnly) {
        if (!inMemory && !QFileInfo::exists(Path()))
            throwFileNotFound(Path());
        const auto [current, headerVersion] = CheckFileCompatibility(Path());
        // An empty file, or a database no version of the program wrote, is not migrated into a project.
        if (!inMemory && (QFileInfo(Path()).size() == 0 || headerVersion == 0))
            throw NotAProjectFileException();
        if (!inMemory && !current) {
            sqlite3* source = OpenConnection(Path(), SQLITE_OPEN_READONLY);
            bool project = false;
            try {
                project = holdsProjectTables(source);
            } catch (...) {
                sqlite3_close_v2(source);
                throw;
            }
            sqlite3_close_v2(source);
            if (!project)
                throw NotAProjectFileException();
        }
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
        // What a killed creation or backup of this project left is nobody's now.
        if (usesLockFile)
            removeLeftoversBeside(Path());
        // The new project is built beside its path and takes its name once complete (CompleteCreation): an
        // existing file stays as it is until then, and a kill never leaves a part of a project under the name.
        if (!inMemory) {
            const QString target = Path();
            // A file it replaces hands on its mode and group.
            setPath(createBesideFile(target, QStringLiteral(".new"), ProjectAccess::Of(target)).path());
            m_creationTarget = target;
        }
        mode = SQLiteOpenMode::ReadWriteCreate;
    } else {
        if (!inMemory && !QFileInfo::exists(Path()))
            throwFileNotFound(Path());
        mode = SQLiteOpenMode::ReadWrite;
    }

    Open(Path(), mode);
    m_openedIdentity = FileIdentity::Of(Path());
    if (usesLockFile && !m_createNew) {
        takeLockFile(Path());
        // A migration killed after it wrote the file back left its copy; nobody else migrates a file held here.
        removeWithJournal(WorkingCopyPathFor(CanonicalProjectPath(Path())));
        removeLeftoversBeside(Path());
    }
    // The new file is there now (also when it is built beside the old one: the move keeps it the same file).
    if (usesLockFile && m_createNew) {
        m_lockFile.Rewrite(lockFileContent(Path()));
        if (!m_held.Held())
            m_held.Take(Path());
    }

    setForeignKeysPragma();
    ExecuteQueryRaw(QStringLiteral("PRAGMA encoding = \"UTF-8\";"));
    const int version = ExecuteCountQuery(QStringLiteral("PRAGMA user_version;"));
    int running = version;
    const int applicationId = ExecuteCountQuery(QStringLiteral("PRAGMA application_id;"));
    // Nothing of the schema goes into an empty file or into a database no version of the program wrote (the pragmas
    // above write nothing).
    if (!m_createNew && !inMemory && (version == 0 || QFileInfo(Path()).size() == 0))
        throw NotAProjectFileException();
    // Files at versions 1 to 5 predate the stamp of migration 6.
    const bool unstampedOldFile = version >= 1 && version <= 5 && applicationId == 0;
    if (!m_createNew && applicationId != DatabaseSchema::kApplicationId && !unstampedOldFile) {
        // Another application's database, whatever its version says, is not offered to be continued with.
        if (!holdsProjectTables(connectionHandle()))
            throw NotAProjectFileException();
        if (!ignoreApplicationId)
            throw DatabaseModifiedWithUnsupportedException();
    }

    const std::vector<DBMigration> migrations = Schema()->GetMigrations();
    const int currentVersion = migrations.empty() ? 0 : migrations.back().VersionNumber;
    if (m_readOnly && running < currentVersion)
        throw MigrationsNotPossibleBecauseReadOnlyException();
    // Refusals come before anything is written, so a refused file stays as it was.
    if (running > currentVersion && !CanOpenDatabaseVersion(running, currentVersion))
        throw DatabaseModifiedByNewerVersionException();
    if (!skipChecks) {
        // The look for more than one place of an element reads every position (tens of ms for a large project):
        // on a worker, while nothing else uses the connection yet.
        const bool unsupported = inMemory ? DoesDatabaseContainUnsupportedFeatures()
                                          : co_await PoolWork::Run([this] { return DoesDatabaseContainUnsupportedFeatures(); });
        if (unsupported)
            throw DatabaseContainsUnsupportedFeaturesException();
    }

    bool migrated = false;
    if (!m_readOnly && running < currentVersion) {
        // Every file with content is backed up before anything of it changes.
        QString backupPath;
        if (!inMemory && !m_skipBackup && QFileInfo(Path()).size() > 0) {
            QCoro::Task<QString> backup = Backup();
            backupPath = co_await std::move(backup);
        }
        if (!inMemory && !m_createNew) {
            std::exception_ptr notMigrated;
            try {
                QCoro::Task<int> migrating = migrateCopy(migrations, running);
                running = co_await std::move(migrating);
                migrated = true;
            } catch (...) {
                notMigrated = std::current_exception();
            }
            if (notMigrated) {
                // The file is as it was: the backup made for the migration holds nothing the file does not, and would
                // take the room the next try needs. A damaged file names the newest backup there is instead.
                if (!backupPath.isEmpty())
                    removeWithJournal(backupPath);
                try {
                    std::rethrow_exception(notMigrated);
                } catch (const ProjectFileDamagedException& e) {
                    throw ProjectFileDamagedException(e, NewestBackupOf(requestedPath));
                }
            }
        } else {
            // A new project, which replaces nothing until it is complete.
            QCoro::Task<int> applying = applyMigrations(migrations, running);
            running = co_await std::move(applying);
        }
    }
    if (!CanOpenDatabaseVersion(running, currentVersion))
        throw DatabaseModifiedByNewerVersionException();
    // A file that lacks tables or columns of its version cannot be used; a migrated copy was checked already.
    if (!migrated && !inMemory && !m_createNew && running <= currentVersion) {
        if (reference) {
            co_await *reference;
            PoolWork::Received(&reference);
        }
        verifyTables(running, NewestBackupOf(requestedPath));
    }
    if (!m_readOnly) {
        QCoro::Task<void> optimizing = Optimize();
        co_await std::move(optimizing);
    }
    co_return version;
}

} // namespace vanrik
