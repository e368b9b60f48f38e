#include "ProjectFileTestSupport.h"

#include "data/database/DatabaseFileAnalyzer.h"
#include "data/database/ProjectFileErrors.h"
#include "platform/FileIdentity.h"
#include "sqlite/DatabaseErrors.h"
#include "sqlite/SQLiteException.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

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

TEST(ProjectOpening, AFailedMigrationLeavesTheFileAtItsVersion)
{
    QTemporaryDir dir;
    const QString path = makeCurrentFile(dir);
    auto db = std::make_unique<ProjectDatabase>(std::make_shared<SchemaWithBrokenMigration>(), nullptr);
    db->Configure(path, true, -1, false, true, false, {}, QStringLiteral(".vanrik"), kProjectExtensions);
    EXPECT_THROW(runSync(db->Initialize()), SQLiteException);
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

// A new project over an existing file is built beside it; the old file is replaced only by CompleteCreation, and a
// creation given up before leaves it as it was with nothing beside it.
TEST(ProjectOpening, ANewProjectReplacesAFileOnlyWhenComplete)
{
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completed" : "given up");
        QTemporaryDir disk(QDir::current().filePath(QStringLiteral("disk-XXXXXX")));
        const QString path = makeCurrentFile(disk);
        const QByteArray before = fileHash(path);
        {
            ProjectFile project(path, false, true);
            EXPECT_EQ(project.initialize(), 0);
            EXPECT_TRUE(project.db->CreationPending());
            EXPECT_EQ(fileHash(path), before);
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
        EXPECT_EQ(filesIn(disk), QStringList{QStringLiteral("Plant.vanrik")});
        if (complete)
            EXPECT_NE(fileHash(path), before);
        else
            EXPECT_EQ(fileHash(path), before);
    }
}
