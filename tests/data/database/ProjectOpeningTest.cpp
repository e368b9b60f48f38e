#include "ProjectFileTestSupport.h"

#include "data/database/DatabaseFileAnalyzer.h"
#include "data/database/ProjectFileErrors.h"
#include "platform/FileHold.h"
#include "platform/FileIdentity.h"
#include "sqlite/DatabaseErrors.h"
#include "sqlite/SQLiteException.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <grp.h>
#include <map>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {
QString makeCurrentFile(const QTemporaryDir& dir, const QString& name = QStringLiteral("Plant.vanrik"))
{
    const QString path = dir.filePath(name);
    makeProjectFile(path, 305, {QStringLiteral("INSERT INTO Floors (ShortName) VALUES ('EG');")});
    return path;
}

QStringList filesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// The current schema with one more migration that fails half-way.
class SchemaWithBrokenMigration final : public IDatabaseSchema
{
public:
    std::vector<DBMigration> GetMigrations() const override
    {
        auto m = DatabaseSchema().GetMigrations();
        m.emplace_back(306, QStringList{QStringLiteral("CREATE TABLE Extra (x);"), QStringLiteral("INSERT INTO Nowhere VALUES (1);")},
                       true);
        return m;
    }
};
} // namespace

TEST(ProjectOpening, TheLockFileLivesWhileTheProjectIsOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("New.vanrik"));
    ProjectFile project(path, false, true);
    EXPECT_EQ(project.initialize(), 0);
    runSync(project.db->CompleteCreation());

    const QString lockPath = dir.filePath(QStringLiteral("~$New.vanrik.lock"));
    EXPECT_EQ(project.db->LockFilePath(), lockPath);
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    // The time, the machine, and which file it is (device and inode), so another name of it meets this lock.
    const FileIdentity identity = FileIdentity::Of(path);
    EXPECT_EQ(QString::fromUtf8(lock.readAll()), QStringLiteral("01/01/2025 13:00:00\n") + QSysInfo::machineHostName()
                                                     + u'\n' + QString::number(quint64(identity.device)) + u' '
                                                     + QString::number(quint64(identity.inode)) + u'\n');
    EXPECT_EQ(filesIn(dir), (QStringList{QStringLiteral("New.vanrik"), QStringLiteral("~$New.vanrik.lock")})); // no backup
    EXPECT_EQ(project.db->Name(), QStringLiteral("New"));

    project.db->Dispose();
    EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("New.vanrik")});
}

TEST(ProjectOpening, VersionGates)
{
    const struct
    {
        int version;
        bool opens;
    } cases[] = {{307, true}, {401, false}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = makeCurrentFile(dir);
        sqliteCli(path, QStringLiteral("PRAGMA user_version = %1;").arg(c.version));
        const QByteArray before = fileHash(path);
        {
            ProjectFile project(path);
            if (c.opens)
                EXPECT_EQ(project.initialize(), c.version);
            else
                EXPECT_THROW(project.initialize(), DatabaseModifiedByNewerVersionException) << c.version;
        }
        EXPECT_EQ(fileHash(path), before) << c.version;
        EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("Plant.vanrik")}) << c.version;
    }

    const struct
    {
        int file;
        bool opens;
    } versions[] = {{0, true}, {16, true}, {213, false}, {300, true}, {305, true}, {307, true}, {401, false}};
    for (const auto& v : versions)
        EXPECT_EQ(ProjectDatabase::CanOpenDatabaseVersion(v.file, 305), v.opens) << v.file;
}

TEST(ProjectOpening, ALockedFileIsRefusedAndLeftAlone)
{
    QTemporaryDir dir;
    const QString path = makeCurrentFile(dir);
    const QString lockPath = dir.filePath(QStringLiteral("~$Plant.vanrik.lock"));
    writeFile(lockPath, "01/02/2025 08:00:00\nother-host\n");
    const QByteArray fileBefore = fileHash(path);
    const QByteArray lockBefore = fileHash(lockPath);

    for (bool createNew : {false, true}) {
        ProjectFile project(path, false, createNew);
        EXPECT_THROW(project.initialize(), DatabaseFileLockedException) << createNew;
        project.db->Dispose();
        EXPECT_EQ(fileHash(path), fileBefore) << createNew;
        EXPECT_EQ(fileHash(lockPath), lockBefore) << createNew;
    }

    // The user chose to unlock.
    {
        ProjectFile project(path);
        EXPECT_THROW(project.initialize(), DatabaseFileLockedException);
        EXPECT_TRUE(project.db->DeleteLockFile());
    }
    // A lock that an open project holds is never deleted, not even when the user asks to unlock.
    {
        ProjectFile holder(path);
        EXPECT_EQ(holder.initialize(), 305);
        ProjectFile second(path);
        EXPECT_THROW(second.initialize(), DatabaseFileLockedException);
        EXPECT_FALSE(second.db->DeleteLockFile());
        EXPECT_TRUE(QFile::exists(lockPath));
    }
    EXPECT_FALSE(QFile::exists(lockPath));
    ProjectFile again(path);
    EXPECT_EQ(again.initialize(), 305);
}

TEST(ProjectOpening, MissingForeignAndBrokenFiles)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("Missing.vanrik"));
    {
        ProjectFile project(missing);
        EXPECT_THROW(project.initialize(), FileNotFoundError);
    }
    EXPECT_TRUE(filesIn(dir).isEmpty());

    const QString text = dir.filePath(QStringLiteral("Text.vanrik"));
    writeFile(text, QByteArray(4096, 'x'));
    {
        ProjectFile project(text);
        try {
            project.initialize();
            ADD_FAILURE();
        } catch (const SQLiteException& e) {
            EXPECT_EQ(e.SqlLiteErrorCode(), 26);
            EXPECT_EQ(e.SubType(), SQLiteExceptionSubType::SQLITE_GENERAL);
            EXPECT_TRUE(e.message().contains(QStringLiteral("file is not a database")));
        }
    }
    EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("Text.vanrik")});

    const QString foreign = dir.filePath(QStringLiteral("Foreign.vanrik"));
    makeProjectFile(foreign, 305);
    sqliteCli(foreign, QStringLiteral("PRAGMA application_id = 42;"));
    {
        ProjectFile project(foreign);
        EXPECT_THROW(project.initialize(), DatabaseModifiedWithUnsupportedException);
    }
    ProjectFile accepted(foreign);
    EXPECT_EQ(accepted.initialize(true), 305);
}

TEST(ProjectOpening, ReadOnlyFiles)
{
    TempXdg xdg;
    QTemporaryDir dir;
    const QString current = makeCurrentFile(dir);
    {
        ProjectFile project(current, true);
        int readOnlyCalls = 0;
        EXPECT_EQ(project.initialize(false, [&] { ++readOnlyCalls; }), 305);
        EXPECT_EQ(project.db->Path(), current);
        EXPECT_TRUE(project.db->LockFilePath().isEmpty());
        EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("Plant.vanrik")});
        EXPECT_THROW(project.db->ExecuteQueryRaw(QStringLiteral("DELETE FROM Floors;")), SQLiteException);
        EXPECT_EQ(readOnlyCalls, 1);
    }

    // An older file opens as a migrated copy in the viewer folder; the original is not touched.
    const QString older = dir.filePath(QStringLiteral("Older.vanrik"));
    makeProjectFile(older, 213, {QStringLiteral("INSERT INTO Floors (ShortName) VALUES ('EG');")});
    const QByteArray before = fileHash(older);
    const QByteArray hash = QCryptographicHash::hash(older.toUpper().toUtf8(), QCryptographicHash::Sha256);
    const QString copy = xdg.path() + QStringLiteral("/data/vanrik/ViewerProjects/")
        + QString::fromLatin1(hash.toBase64()).replace(u'/', u'_') + QStringLiteral(".vanrik");
    for (int open = 0; open < 2; ++open) { // a second open replaces the copy
        ProjectFile project(older, true);
        EXPECT_EQ(project.initialize(), 305);
        EXPECT_EQ(project.db->Path(), copy);
        EXPECT_EQ(project.db->ExecuteStringQuery(QStringLiteral("SELECT ShortName FROM Floors;")), NText(QStringLiteral("EG")));
        EXPECT_EQ(project.db->Name(), QStringLiteral("Older"));
    }
    EXPECT_EQ(fileHash(older), before);
    EXPECT_EQ(sqliteCli(copy, QStringLiteral("PRAGMA user_version;")), QStringLiteral("305"));
    EXPECT_EQ(filesIn(dir), (QStringList{QStringLiteral("Older.vanrik"), QStringLiteral("Plant.vanrik")}));
}

TEST(ProjectOpening, UnsupportedFeaturesAreRefusedBeforeAnythingIsWritten)
{
    const struct
    {
        int version;
        QStringList rows;
        bool refused;
    } cases[] = {
        {213, {QStringLiteral("INSERT INTO Project (Property, Value) VALUES ('ProjectFrozen', 'yes');")}, true},
        {305, {QStringLiteral("INSERT INTO Project (Property, Value) VALUES ('ProjectFrozen', '');")}, false},
        {305,
         {QStringLiteral("INSERT INTO Floors (Id) VALUES (1), (2);"), QStringLiteral("INSERT INTO PlanElements (Id) VALUES (1);"),
          QStringLiteral("INSERT INTO PlanElementLocation (PlanElementId, FloorId) VALUES (1, 1), (1, 2);")},
         true},
        // Two rows of the same floor: no move of that element could be stored.
        {305,
         {QStringLiteral("INSERT INTO Floors (Id) VALUES (1), (2);"), QStringLiteral("INSERT INTO PlanElements (Id) VALUES (1), (2);"),
          QStringLiteral("INSERT INTO PlanElementLocation (PlanElementId, FloorId) VALUES (1, 2), (1, 2), (2, 1);")},
         true},
        // One place each is what every project has.
        {305,
         {QStringLiteral("INSERT INTO Floors (Id) VALUES (1), (2);"), QStringLiteral("INSERT INTO PlanElements (Id) VALUES (1), (2);"),
          QStringLiteral("INSERT INTO PlanElementLocation (PlanElementId, FloorId) VALUES (1, 2), (2, 2);")},
         false},
        // A position on a floor that is not there is a dangling row the load skips, not a second floor.
        {305,
         {QStringLiteral("PRAGMA foreign_keys = OFF;"), QStringLiteral("INSERT INTO Floors (Id) VALUES (1);"),
          QStringLiteral("INSERT INTO PlanElements (Id) VALUES (1);"),
          QStringLiteral("INSERT INTO PlanElementLocation (PlanElementId, FloorId) VALUES (1, 1), (1, 77);")},
         false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("P.vanrik"));
        makeProjectFile(path, c.version, c.rows);
        const QByteArray before = fileHash(path);
        {
            ProjectFile project(path);
            if (c.refused)
                EXPECT_THROW(project.initialize(), DatabaseContainsUnsupportedFeaturesException) << c.rows.join(u' ').toStdString();
            else
                EXPECT_EQ(project.initialize(), c.version);
        }
        if (c.refused) {
            EXPECT_EQ(fileHash(path), before);
            EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("P.vanrik")}); // no backup either
        }
    }
}

// The refusal comes first also when the file would fail a later check: a table of its version is missing, its
// integrity check fails, or it holds many free pages (which an open compacts).
TEST(ProjectOpening, ARefusalComesBeforeTheLaterChecksOfTheFile)
{
    const QStringList twoFloors{QStringLiteral("INSERT INTO Floors (Id) VALUES (1), (2);"),
                                QStringLiteral("INSERT INTO PlanElements (Id) VALUES (1);"),
                                QStringLiteral("INSERT INTO PlanElementLocation (PlanElementId, FloorId) VALUES (1, 1), (1, 2);")};
    const struct
    {
        const char* name;
        QStringList damage;
    } cases[] = {
        {"a table missing", {QStringLiteral("DROP TABLE Comments;")}},
        {"a failing integrity check",
         {QStringLiteral("CREATE TABLE t(a, b);"), QStringLiteral("CREATE INDEX ia ON t(a);"),
          QStringLiteral("CREATE INDEX ib ON t(b);"),
          QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                         "INSERT INTO t SELECT i, 100 - i FROM n;"),
          QStringLiteral("PRAGMA writable_schema = ON;"),
          QStringLiteral("UPDATE sqlite_master SET sql = CASE name WHEN 'ia' THEN 'CREATE INDEX ia ON t(b)' "
                         "ELSE 'CREATE INDEX ib ON t(a)' END WHERE name IN ('ia', 'ib');")}},
        {"many free pages",
         {QStringLiteral("CREATE TABLE big(x);"),
          QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                         "INSERT INTO big SELECT randomblob(4000) FROM n;"),
          QStringLiteral("DROP TABLE big;")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("P.vanrik"));
        makeProjectFile(path, 305, twoFloors + c.damage);
        const QByteArray before = fileHash(path);
        {
            ProjectFile project(path);
            EXPECT_THROW(project.initialize(), DatabaseContainsUnsupportedFeaturesException);
            EXPECT_FALSE(project.db->InTransaction());
        }
        EXPECT_EQ(fileHash(path), before);
        EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("P.vanrik")});
    }
}

TEST(ProjectOpening, AFailedMigrationLeavesTheFileAtItsVersion)
{
    QTemporaryDir dir;
    const QString path = makeCurrentFile(dir);
    auto db = std::make_unique<ProjectDatabase>(std::make_shared<SchemaWithBrokenMigration>(), nullptr);
    db->Configure(path, true, -1, false, true, false, {}, QStringLiteral(".vanrik"), kProjectExtensions);
    EXPECT_THROW(runSync(db->Initialize()), ProjectFileDamagedException);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(db->ExecuteCountQuery(QStringLiteral("PRAGMA foreign_keys;")), 1);
    db.reset();
    EXPECT_EQ(sqliteCli(path, QStringLiteral("PRAGMA user_version; SELECT count(*) FROM sqlite_master WHERE name = 'Extra';")),
              QStringLiteral("305\n0"));
}

TEST(ProjectOpening, ACorruptFileFailsTheIntegrityCheck)
{
    QTemporaryDir dir;
    const QString path = makeCurrentFile(dir);
    sqliteCli(path, QStringLiteral(
        "CREATE TABLE t(a, b); CREATE INDEX ia ON t(a); CREATE INDEX ib ON t(b); "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) INSERT INTO t SELECT i, 100 - i FROM n; "
        "PRAGMA writable_schema = ON; "
        "UPDATE sqlite_master SET sql = CASE name WHEN 'ia' THEN 'CREATE INDEX ia ON t(b)' ELSE 'CREATE INDEX ib ON t(a)' END "
        "WHERE name IN ('ia', 'ib');"));
    ProjectFile project(path);
    EXPECT_THROW(project.initialize(), CorruptDatabaseFileException);
    EXPECT_FALSE(project.db->InTransaction());
}

TEST(ProjectOpening, ConfigureRules)
{
    ProjectDatabase db(std::make_shared<DatabaseSchema>(), nullptr);
    try {
        db.Configure(QStringLiteral("/p/a.vanrik"), true, -1, true, false, true, {}, QStringLiteral(".vanrik"), {});
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Incompatible: createNew and readOnly"));
    }
    db.Configure(QStringLiteral("/p/a.b.vanrik"), true, -1, false, false, false, {}, QStringLiteral(".vanrik"), {});
    EXPECT_EQ(db.Name(), QStringLiteral("a.b"));
    EXPECT_EQ(db.AllowedExtensions(), (QStringList{QStringLiteral(".db"), QStringLiteral(".sqlite")})); // kept when none given
    try {
        db.Configure(QStringLiteral("/p/a.vanrik"), true, -1, true, false, true, {}, QStringLiteral(".vanrik"), {});
        ADD_FAILURE();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Database already configured"));
    }

    ProjectDatabase unconfigured(std::make_shared<DatabaseSchema>(), nullptr);
    EXPECT_THROW(runSync(unconfigured.Initialize()), InvalidOperationError);
}

TEST(DatabaseFileAnalyzer, ReadsTheVersionFromTheHeader)
{
    QByteArray header(100, '\0');
    header[60] = 0x00;
    header[61] = 0x00;
    header[62] = 0x01;
    header[63] = 0x31; // 305
    QBuffer full(&header);
    full.open(QIODevice::ReadOnly);
    EXPECT_EQ(DatabaseFileAnalyzer::GetDBVersionFromStream(full), 305);

    QByteArray shortHeader = header.left(64);
    QBuffer tooShort(&shortHeader);
    tooShort.open(QIODevice::ReadOnly);
    EXPECT_EQ(DatabaseFileAnalyzer::GetDBVersionFromStream(tooShort), 0);
}

// A new project is built beside its path, over an existing file or where none is; it takes the path only by
// CompleteCreation, and a creation given up before leaves the old file as it was (or no file) with nothing beside it.
TEST(ProjectOpening, ANewProjectReplacesAFileOnlyWhenComplete)
{
    for (const bool existing : {true, false})
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(std::string(existing ? "over a file, " : "where no file is, ") + (complete ? "completed" : "given up"));
        QTemporaryDir disk(QDir::current().filePath(QStringLiteral("disk-XXXXXX")));
        const QString path = existing ? makeCurrentFile(disk) : disk.filePath(QStringLiteral("Plant.vanrik"));
        const QByteArray before = existing ? fileHash(path) : QByteArray();
        {
            ProjectFile project(path, false, true);
            EXPECT_EQ(project.initialize(), 0);
            EXPECT_TRUE(project.db->CreationPending());
            if (existing)
                EXPECT_EQ(fileHash(path), before);
            else
                EXPECT_FALSE(QFileInfo::exists(path));
            EXPECT_NE(project.db->Path(), path);
            EXPECT_EQ(QFileInfo(project.db->Path()).absolutePath(), QFileInfo(path).absolutePath());
            if (complete) {
                runSync(project.db->CompleteCreation());
                EXPECT_FALSE(project.db->CreationPending());
                EXPECT_EQ(project.db->Path(), path);
                // The connection now writes to the file at the path.
                project.db->ExecuteQueryRaw(QStringLiteral("INSERT INTO Floors (ShortName) VALUES ('OG');"));
                EXPECT_EQ(sqliteCli(path, QStringLiteral("SELECT group_concat(ShortName) FROM Floors;")), QStringLiteral("OG"));
                EXPECT_EQ(filesIn(disk), (QStringList{QStringLiteral("Plant.vanrik"), QStringLiteral("~$Plant.vanrik.lock")}));
            }
        }
        EXPECT_EQ(filesIn(disk), existing || complete ? QStringList{QStringLiteral("Plant.vanrik")} : QStringList());
        if (complete)
            EXPECT_NE(fileHash(path), before);
        else if (existing)
            EXPECT_EQ(fileHash(path), before);
    }
}

namespace {
// A database of another application: its own tables, written by the SQLite shell.
void makeForeignDatabase(const QString& path, const QString& extra = QString())
{
    sqliteCli(path, QStringLiteral("CREATE TABLE Kunden (Id INTEGER PRIMARY KEY, Name TEXT); "
                                   "INSERT INTO Kunden (Name) VALUES ('Meier'); ") + extra);
}
} // namespace

// Nothing of the project schema goes into a file that holds no project: an empty file, an SQLite database without
// tables, another application's database (also one whose version and id say something else). It is refused as
// not a project file, also when the user chose to continue with a foreign file, and stays as it was, no backup made.
TEST(ProjectOpening, FilesThatHoldNoProjectAreRefusedAndLeftAlone)
{
    const struct
    {
        const char* name;
        std::function<void(const QString&)> make;
    } cases[] = {
        {"empty file", [](const QString& path) { writeFile(path, QByteArray()); }},
        {"database without tables", [](const QString& path) { sqliteCli(path, QStringLiteral("CREATE TABLE x (a); DROP TABLE x;")); }},
        {"another application's database", [](const QString& path) { makeForeignDatabase(path); }},
        {"another application's database with a version",
         [](const QString& path) { makeForeignDatabase(path, QStringLiteral("PRAGMA user_version = 7; PRAGMA application_id = 99;")); }},
    };
    for (const auto& c : cases) {
        for (const bool continued : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (continued ? ", continued" : ""));
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("Fremd.vanrik"));
            c.make(path);
            const QByteArray before = fileHash(path);
            {
                ProjectFile project(path);
                EXPECT_THROW(project.initialize(continued), NotAProjectFileException);
            }
            {
                ProjectFile viewer(path, true);
                EXPECT_THROW(viewer.initialize(continued), NotAProjectFileException);
            }
            EXPECT_EQ(fileHash(path), before);
            EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("Fremd.vanrik")});
        }
    }
}

// A project file touched by another tool (its application id changed) still opens once the user continues.
TEST(ProjectOpening, AProjectWithAForeignIdOpensWhenContinued)
{
    QTemporaryDir dir;
    const QString path = makeCurrentFile(dir);
    sqliteCli(path, QStringLiteral("PRAGMA application_id = 42; CREATE TABLE Notizen (x);"));
    {
        ProjectFile project(path);
        EXPECT_THROW(project.initialize(), DatabaseModifiedWithUnsupportedException);
    }
    ProjectFile project(path);
    EXPECT_EQ(project.initialize(true), 305);
}

// A backup never replaces another: a second one in the same second, or one whose name a kill left reserved, gets a
// name of its own; the newest one beside a file is the one with the latest time stamp and number.
TEST(ProjectOpening, BackupsGetNamesOfTheirOwn)
{
    QTemporaryDir dir;
    const QString path = makeCurrentFile(dir);
    ProjectFile project(path);
    project.clock->setUtc(DateTime(2025, 3, 1, 9, 0, 0, 0, DateTimeKind::Utc));
    ASSERT_EQ(project.initialize(), 305);
    const QString first = runSync(project.db->Backup());
    EXPECT_EQ(first, dir.filePath(QStringLiteral("Plant 2025-03-01 10-00-00.vanrik")));
    const QByteArray firstContent = fileHash(first);
    project.db->ExecuteQueryRaw(QStringLiteral("INSERT INTO Floors (ShortName) VALUES ('OG');"));
    const QString second = runSync(project.db->Backup());
    EXPECT_EQ(second, dir.filePath(QStringLiteral("Plant 2025-03-01 10-00-00 (2).vanrik")));
    EXPECT_EQ(fileHash(first), firstContent);
    EXPECT_EQ(sqliteCli(second, QStringLiteral("SELECT count(*) FROM Floors;")), QStringLiteral("2"));
    EXPECT_EQ(project.db->NewestBackupOf(path), second);
    // An older stamp with a higher number, and an empty file, are not the newest.
    writeFile(dir.filePath(QStringLiteral("Plant 2025-02-01 10-00-00 (5).vanrik")), "SQLite");
    writeFile(dir.filePath(QStringLiteral("Plant 2026-01-01 10-00-00.vanrik")), QByteArray());
    EXPECT_EQ(project.db->NewestBackupOf(path), second);
}

// A migration either reaches the current version whole or leaves the file exactly as it was; the failure says the
// file is damaged and names the newest backup there was before. A failing step, a step that leaves rows pointing
// nowhere, and a file that lacks a table its steps never touch all end so, and neither a copy nor the backup made for
// the migration that did not happen is left behind: the file itself holds what that backup would.
TEST(ProjectOpening, AMigrationCompletesOrLeavesTheFileAsItWas)
{
    const struct
    {
        const char* name;
        int version;
        QStringList damage;
        bool olderBackup;
    } cases[] = {
        {"a sensor of no element", 111,
         {QStringLiteral("PRAGMA foreign_keys = OFF;"),
          QStringLiteral("INSERT INTO Sensors (Id, PlanElementId) VALUES (4242, 99999);")},
         false},
        {"no sensor table, with an older backup", 111,
         {QStringLiteral("PRAGMA foreign_keys = OFF;"), QStringLiteral("DROP TABLE Sensors;")}, true},
        {"a column a step removes is gone", 16, {QStringLiteral("ALTER TABLE Actors DROP COLUMN TriggerDelay;")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir disk(QDir::current().filePath(QStringLiteral("disk-XXXXXX")));
        const QString path = disk.filePath(QStringLiteral("Alt.vanrik"));
        makeProjectFile(path, c.version, QStringList{QStringLiteral("INSERT INTO Floors (ShortName) VALUES ('EG');")} + c.damage);
        const QString older = disk.filePath(QStringLiteral("Alt 2024-06-01 08-00-00.vanrik"));
        if (c.olderBackup)
            ASSERT_TRUE(QFile::copy(path, older));
        const QByteArray before = fileHash(path);
        QString backup = QStringLiteral("none named");
        for (int attempt = 0; attempt < 2; ++attempt) {
            ProjectFile project(path);
            try {
                project.initialize();
                ADD_FAILURE() << "opened";
            } catch (const ProjectFileDamagedException& e) {
                backup = e.BackupPath();
            }
            EXPECT_FALSE(project.db->InTransaction());
        }
        EXPECT_EQ(fileHash(path), before);
        EXPECT_EQ(backup, c.olderBackup ? older : QString());
        EXPECT_EQ(filesIn(disk), c.olderBackup ? (QStringList{QFileInfo(older).fileName(), QStringLiteral("Alt.vanrik")})
                                               : QStringList{QStringLiteral("Alt.vanrik")});
    }
}

// A current file that lacks a table or column of its version is damaged, and the newest backup beside it is named.
TEST(ProjectOpening, AFileMissingPartsOfItsVersionIsDamaged)
{
    QTemporaryDir dir;
    const QString path = makeCurrentFile(dir);
    ASSERT_TRUE(QFile::copy(path, dir.filePath(QStringLiteral("Plant 2025-03-01 10-00-00.vanrik"))));
    sqliteCli(path, QStringLiteral("PRAGMA foreign_keys = OFF; ALTER TABLE Zones DROP COLUMN AdditionalDescription; "
                                   "DROP TABLE Comments;"));
    const QByteArray before = fileHash(path);
    ProjectFile project(path);
    try {
        project.initialize();
        ADD_FAILURE() << "opened";
    } catch (const ProjectFileDamagedException& e) {
        EXPECT_EQ(e.BackupPath(), dir.filePath(QStringLiteral("Plant 2025-03-01 10-00-00.vanrik")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("comments"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("zones.additionaldescription"))) << e.message().toStdString();
    }
    project.db->Dispose();
    EXPECT_EQ(fileHash(path), before);
}

namespace {
// The mode and group of every file whose name matches, as often as the event loop turns while something runs beside
// it: the files that live only while a backup or a migration runs are seen too.
class FilesSeen
{
public:
    FilesSeen(QString folder, QStringList patterns) : m_folder(std::move(folder)), m_patterns(std::move(patterns))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(0);
    }
    void look()
    {
        for (const QString& name : QDir(m_folder).entryList(m_patterns, QDir::Files | QDir::Hidden | QDir::System)) {
            struct stat info {};
            if (::stat(QFile::encodeName(QDir(m_folder).filePath(name)).constData(), &info) == 0)
                seen[name] = {info.st_mode & 07777, info.st_gid};
        }
    }
    std::map<QString, std::pair<mode_t, gid_t>> seen;

private:
    QString m_folder;
    QStringList m_patterns;
    QTimer m_timer;
};
} // namespace

// Every file that holds a copy of a project (a backup asked for, the backup and the working copy of a migration, and
// their journals and partial copies while they are written) takes the project's mode and group, whatever the
// umask would give it: nobody reads a copy who may not read the project.
TEST(ProjectOpening, BackupsAndTheirTemporariesTakeTheProjectsModeAndGroup)
{
    const passwd* nobody = ::getpwnam("nobody");
    const group* nogroup = ::getgrnam("nogroup");
    const gid_t projectGroup = ::geteuid() == 0 && nogroup ? nogroup->gr_gid : ::getegid();
    const struct
    {
        const char* name;
        int version;
        mode_t mode;
        bool anotherUsers;
    } cases[] = {
        {"a private project backed up", 305, 0600, false},
        {"a private project of another user, migrated", 111, 0600, true},
        {"a project its group may read, migrated", 111, 0640, false},
    };
    const mode_t umaskBefore = ::umask(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir disk(QDir::current().filePath(QStringLiteral("disk-XXXXXX")));
        const QString path = disk.filePath(QStringLiteral("Plant.vanrik"));
        // Some megabytes: the copies are written in many steps, with the event loop turning between them.
        makeProjectFile(path, c.version, {QStringLiteral(
            "INSERT INTO PlanElements(Name, InfoText) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
            "WHERE i < 2000) SELECT 'Filler' || i, hex(randomblob(700)) FROM n;")});
        const uid_t owner = c.anotherUsers && ::geteuid() == 0 && nobody ? nobody->pw_uid : ::geteuid();
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), owner, projectGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
        FilesSeen files(disk.path(), {QStringLiteral("~$*"), QStringLiteral("Plant *")});
        {
            ProjectFile project(path);
            project.initialize();
            if (c.version == 305)
                runSync(project.db->Backup());
        }
        files.look();
        int copies = 0;
        int temporaries = 0;
        for (const auto& [name, access] : files.seen) {
            if (name.endsWith(QStringLiteral(".lock")))
                continue;
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(access.first, c.mode);
            EXPECT_EQ(access.second, projectGroup);
            ++(name.startsWith(QStringLiteral("~$")) ? temporaries : copies);
        }
        // The backup, and what was seen of it and of the working copy while they were written.
        EXPECT_EQ(copies, 1);
        EXPECT_GE(temporaries, c.version == 305 ? 1 : 2);
    }
    ::umask(umaskBefore);
}

// The open of a project removes what backups and creations of it that ended without finishing (killed) left beside
// it, their journals too, but nothing a live process holds, and nothing of another project.
TEST(ProjectOpening, TheOpenRemovesWhatEndedBackupsAndCreationsLeftButNothingHeld)
{
    QTemporaryDir disk(QDir::current().filePath(QStringLiteral("disk-XXXXXX")));
    const QString path = makeCurrentFile(disk);
    const QStringList left{
        QStringLiteral("~$Plant 2025-03-01 10-00-00.vanrik.1f2e.partial"),
        QStringLiteral("~$Plant 2025-03-01 10-00-00.vanrik.1f2e.partial-journal"),
        QStringLiteral("~$Plant 2025-03-01 10-00-00 (2).vanrik.9a.partial"),
        QStringLiteral("~$Plant 2025-03-02 10-00-00.vanrik.77.partial-journal"),
        QStringLiteral("~$Plant.vanrik.3c4d.new"),
        QStringLiteral("~$Plant.vanrik.3c4d.new-journal"),
    };
    const QStringList kept{
        QStringLiteral("Plant 2025-03-01 10-00-00.vanrik"),
        QStringLiteral("~$Other 2025-03-01 10-00-00.vanrik.12.partial"),
        QStringLiteral("~$Plant 2025-03-03 10-00-00.vanrik.5c.partial"),
    };
    for (const QString& name : left + kept)
        writeFile(disk.filePath(name), "SQLite format 3");
    // A backup running in a live process holds its partial copy.
    const int held = ::open(QFile::encodeName(disk.filePath(kept.last())).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_TRUE(FileHold::Take(held));
    {
        ProjectFile project(path);
        EXPECT_EQ(project.initialize(), 305);
        QStringList expected = kept + QStringList{QStringLiteral("Plant.vanrik"), QStringLiteral("~$Plant.vanrik.lock")};
        expected.sort();
        EXPECT_EQ(filesIn(disk), expected);
    }
    ::close(held);
}
