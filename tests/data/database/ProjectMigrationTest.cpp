#include "ProjectFileTestSupport.h"

#include "platform/FileIdentity.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {
// Rows of a version-16 file, with the last ids of elements, zones, floors and actuator types
// deleted, so a rebuild that forgot the sequence would hand those ids out again.
const QStringList kRowsAt16{
    QStringLiteral("INSERT INTO Floors (Id, ShortName, Background, SortIndex, PlanHash) VALUES "
                   "(1, 'EG', x'89504E47', 1, 'h1'), (2, 'OG', NULL, 2, 'h2'), (3, 'UG', NULL, 3, NULL);"),
    QStringLiteral("DELETE FROM Floors WHERE Id = 3;"),
    QStringLiteral("INSERT INTO Zones (Name, Color, Origin, Points, Description) VALUES "
                   "('Z1', '#FF0000FF', '', '', 'd1'), ('Z2', '#00FF00FF', '', '', NULL), ('Z3', NULL, '', '', NULL);"),
    QStringLiteral("DELETE FROM Zones WHERE Id = 3;"),
    QStringLiteral("INSERT INTO Zones_Floors (Floor, Zone, Origin, Points) VALUES (1, 1, '1;2', '0;0 1;1'), (2, 2, NULL, NULL);"),
    QStringLiteral("INSERT INTO PlanElements (Id, Name, InfoText, AlarmState, PositionInRoom, ConnectedBy, Koppelpunkt, "
                   "ConnectionWiring, StandbyState) VALUES (1, 'RM 1', 'info', 'A', 2, 1, 'K1', 3, 'dropped');"),
    QStringLiteral("INSERT INTO PlanElements (Id, Name, Parent) VALUES (2, 'child', 1);"),
    QStringLiteral("INSERT INTO PlanElements (Id, Name) VALUES (5, 'valve'), (6, 'gone');"),
    QStringLiteral("DELETE FROM PlanElements WHERE Id = 6;"),
    QStringLiteral("INSERT INTO Sensors (Id, PlanElementId, Type, DetectorType) VALUES (1, 1, 'RM', 4);"),
    QStringLiteral("INSERT INTO Actors (Id, PlanElementId, Type, TriggerDelay) VALUES (1, 5, 'BSK', '10s');"),
    QStringLiteral("INSERT INTO Sensor_Actor_Connections (Sensor, Actor) VALUES (1, 1);"),
    QStringLiteral("INSERT INTO PlanElementLocation (PlanElementId, FloorId, Point) VALUES (1, 1, '10;20'), (5, 2, '30;40');"),
    QStringLiteral("INSERT INTO PlanElements_Zones_Connections (PlanElement, Zone) VALUES (1, 1);"),
    QStringLiteral("INSERT INTO project (property, value) VALUES ('Name', 'Plant A');"),
    QStringLiteral("INSERT INTO Brandabschnitt (Id, Name) VALUES (1, 'BA');"),
    QStringLiteral("INSERT INTO PlanElementType (Id, Abbreviation, Identifier, Name, Global, Hidden, BuiltIn) VALUES "
                   "(1, 'RM', 'id-rm', 'Rauchmelder', 1, 0, 1), (2, 'BSK', 'id-bsk', 'Klappe', 0, 0, 1);"),
    QStringLiteral("INSERT INTO ActorCategory (Name, SortIndex) VALUES ('Lüftung', 1);"),
    QStringLiteral("INSERT INTO Actortype (ActortypeId, PlanElementTypeId, ActorCategoryId) VALUES (1, 2, 1), (2, 2, 1);"),
    QStringLiteral("DELETE FROM Actortype WHERE ActortypeId = 2;"),
    QStringLiteral("INSERT INTO SensorType (IsWaterRelated, DetectorType, PlanElementTypeId) VALUES (0, 4, 1);"),
};
} // namespace

TEST(ProjectMigration, AVersion16FileReachesTheCurrentVersionWithItsContent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Plant.vanrik"));
    makeProjectFile(path, 16, kRowsAt16);

    ProjectFile project(path);
    EXPECT_EQ(project.initialize(), 16);
    project.db->Dispose();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("~$Plant.vanrik.lock"))));

    const auto q = [&](const char* sql) { return sqliteCli(path, QString::fromUtf8(sql)); };
    EXPECT_EQ(q("PRAGMA user_version;"), QStringLiteral("305"));
    EXPECT_EQ(q("SELECT Id, ShortName, hex(Background), SortIndex, PlanHash, FloorType, Deleted FROM Floors ORDER BY Id;"),
              QStringLiteral("1|EG|89504E47|1|h1|0|\n2|OG||2|h2|0|"));
    EXPECT_EQ(q("SELECT Id, Name, Color, Description, Deleted, IsSensorless FROM Zones ORDER BY Id;"),
              QStringLiteral("1|Z1|#FF0000FF|d1||0\n2|Z2|#00FF00FF|||0"));
    EXPECT_EQ(q("SELECT Id, Floor, Zone, Origin, Points FROM Zones_Floors ORDER BY Id;"),
              QStringLiteral("1|1|1|1;2|0;0 1;1\n2|2|2||"));
    EXPECT_EQ(q("SELECT Id, Name, InfoText, AlarmState, PositionInRoom, ConnectedBy, Koppelpunkt, ConnectionWiring, Parent "
                "FROM PlanElements ORDER BY Id;"),
              QStringLiteral("1|RM 1|info|A|2|1|K1|3|\n2|child|||||||1\n5|valve|||||||"));
    EXPECT_EQ(q("SELECT Id, PlanElementId, Type, DetectorType FROM Sensors;"), QStringLiteral("1|1|RM|4"));
    EXPECT_EQ(q("SELECT Id, PlanElementId, Type, IsAutonomous FROM Actors;"), QStringLiteral("1|5|BSK|0"));
    EXPECT_EQ(q("SELECT Id, Sensor, Actor FROM Sensor_Actor_Connections;"), QStringLiteral("1|1|1"));
    EXPECT_EQ(q("SELECT Id, PlanElementId, FloorId, Point FROM PlanElementLocation ORDER BY Id;"),
              QStringLiteral("1|1|1|10;20\n2|5|2|30;40"));
    EXPECT_EQ(q("SELECT PlanElement, Zone, Id FROM PlanElements_Zones_Connections;"), QStringLiteral("1|1|1"));
    EXPECT_EQ(q("SELECT Property, Value FROM Project WHERE Property <> 'ProjectID';"), QStringLiteral("Name|Plant A"));
    EXPECT_EQ(q("SELECT count(*) FROM Project WHERE Property = 'ProjectID';"), QStringLiteral("1"));
    EXPECT_EQ(q("SELECT Id, Abbreviation, Identifier, Name, Global, Hidden, DefaultConnectedByWiringType, AddedToProject, "
                "ConfigurationVersion, ActorCategoryId FROM PlanElementTypes ORDER BY Id;"),
              QStringLiteral("1|RM|id-rm|Rauchmelder|1|0|0|1|0|\n2|BSK|id-bsk|Klappe|0|0|0|1|0|1"));
    EXPECT_EQ(q("SELECT ActorCategoryId, Name, SortIndex, Hidden FROM ActorCategories;"), QStringLiteral("1|Lüftung|1|"));
    EXPECT_EQ(q("SELECT ActortypeId, PlanElementTypeId FROM Actortypes;"), QStringLiteral("1|2"));
    EXPECT_EQ(q("SELECT SensorTypeId, IsWaterRelated, DetectorType, PlanElementTypeId FROM SensorTypes;"),
              QStringLiteral("1|0|4|1"));
    EXPECT_EQ(q("SELECT TagId, Name FROM Tags;"), QStringLiteral("1|_vanrik_favorite"));
    EXPECT_EQ(q("SELECT count(*) FROM sqlite_master WHERE name LIKE 'Brand%' OR name LIKE '%_New';"), QStringLiteral("0"));
    EXPECT_EQ(q("SELECT count(*) FROM Project WHERE Property = 'MarkedAsFinal';"), QStringLiteral("0"));
    EXPECT_EQ(q("PRAGMA integrity_check;"), QStringLiteral("ok"));
    EXPECT_EQ(q("PRAGMA foreign_key_check;"), QString());

    // Rebuilt tables go on counting from where the old ones stopped.
    EXPECT_EQ(q("INSERT INTO PlanElements (Name) VALUES ('n'); INSERT INTO Zones (Name) VALUES ('n'); "
                "INSERT INTO Floors (ShortName) VALUES ('n'); INSERT INTO Actortypes (PlanElementTypeId) VALUES (2); "
                "SELECT (SELECT max(Id) FROM PlanElements), (SELECT max(Id) FROM Zones), (SELECT max(Id) FROM Floors), "
                "(SELECT max(ActortypeId) FROM Actortypes);"),
              QStringLiteral("7|4|3|3"));

    // The backup beside the file holds the state from before migrating, marked as final.
    const QString backup = dir.filePath(QStringLiteral("Plant 2025-01-01 13-00-00.vanrik"));
    ASSERT_TRUE(QFileInfo::exists(backup));
    EXPECT_EQ(sqliteCli(backup, QStringLiteral("PRAGMA user_version; SELECT count(*) FROM PlanElements; "
                                               "SELECT value FROM project WHERE property = 'MarkedAsFinal';")),
              QStringLiteral("16\n3\n") + QString::number(project.clock->now().ticks()));

    // The backup before migrating raises no usage event of its own; each migration step does.
    ASSERT_GE(project.events.size(), 1);
    EXPECT_EQ(project.events[0].first, QStringLiteral("ApplyMigration"));
    EXPECT_EQ(project.events[0].second,
              (QMap<QString, QString>{{QStringLiteral("DBVersion"), QStringLiteral("16")},
                                      {QStringLiteral("MigrationVersion"), QStringLiteral("100")}}));
    EXPECT_EQ(project.events.size(), 31);
    EXPECT_EQ(project.events.last().second.value(QStringLiteral("DBVersion")), QStringLiteral("304"));
}

TEST(ProjectMigration, SystemsTagsAndTypesSurviveTheRenames)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Plant 2024-05-06 07-08-09.vanrik"));
    makeProjectFile(path, 111,
                    {QStringLiteral("INSERT INTO PlanElements (Id, Name) VALUES (1, 'a');"),
                     QStringLiteral("INSERT INTO ActorCategory (Name, SortIndex, Hidden) VALUES ('Cat', 1, 0);"),
                     QStringLiteral("INSERT INTO Tags (Name, Type) VALUES ('S1', 'SYSTEM'), ('S2', 'SYSTEM');"),
                     QStringLiteral("INSERT INTO Tag_Elements (TagID, PlanElementID) VALUES (1, 1), (2, 1);"),
                     QStringLiteral("INSERT INTO Systems (ActorCategory, TagID) VALUES (1, 2), (NULL, 3);")});

    ProjectFile project(path);
    EXPECT_EQ(project.initialize(), 111);
    project.db->Dispose();

    EXPECT_EQ(sqliteCli(path, QStringLiteral("SELECT TagId, Name, Type FROM Tags ORDER BY TagId;")),
              QStringLiteral("1|_vanrik_favorite|TEXT\n2|S1|SYSTEM\n3|S2|SYSTEM"));
    EXPECT_EQ(sqliteCli(path, QStringLiteral("SELECT TagId, PlanElementId FROM Tag_Elements ORDER BY TagId;")),
              QStringLiteral("1|1\n2|1"));
    const QStringList systems =
        sqliteCli(path, QStringLiteral("SELECT VanrikSystemId, ActorCategory, TagId, OnSiteKey FROM Systems ORDER BY 1;"))
            .split(u'\n');
    ASSERT_EQ(systems.size(), 2);
    const QRegularExpression key(QStringLiteral("^\\d+\\|\\d*\\|\\d+\\|A\\d{4}$"));
    for (const QString& s : systems)
        EXPECT_TRUE(key.match(s).hasMatch()) << s.toStdString();
    EXPECT_TRUE(systems[0].startsWith(QStringLiteral("1|1|2|")));

    // The backup of a backup carries one time stamp only.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Plant 2025-01-01 13-00-00.vanrik"))));
}

TEST(ProjectMigration, AnUnstampedEarlyFileOpensAndItsBackupHasNoMark)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Old.vanrik"));
    makeProjectFile(path, 3, {QStringLiteral("INSERT INTO Floors (Id, ShortName) VALUES (1, 'EG');")});
    ASSERT_EQ(sqliteCli(path, QStringLiteral("PRAGMA application_id;")), QStringLiteral("0"));

    ProjectFile project(path);
    EXPECT_EQ(project.initialize(), 3);
    project.db->Dispose();
    EXPECT_EQ(sqliteCli(path, QStringLiteral("PRAGMA application_id; PRAGMA user_version; SELECT ShortName FROM Floors;")),
              QStringLiteral("1397425463\n305\nEG"));
    const QString backup = dir.filePath(QStringLiteral("Old 2025-01-01 13-00-00.vanrik"));
    EXPECT_EQ(sqliteCli(backup, QStringLiteral("PRAGMA user_version; SELECT count(*) FROM sqlite_master WHERE name = 'project';")),
              QStringLiteral("3\n0"));
}

// A migration changes the file itself, whatever name it was opened by: a symbolic link stays a link to it, a hard
// link shows the migrated project too, and the file keeps its owner, group and mode (a project of another user that
// someone else opens stays that user's).
TEST(ProjectMigration, TheMigratedFileStaysTheSameFileUnderEveryName)
{
    const struct
    {
        const char* name;
        const char* openedAs;
    } cases[] = {{"its own name", "Plant.vanrik"}, {"a symbolic link", "Link.vanrik"}, {"a hard link", "sub/Hard.vanrik"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir disk(QDir::current().filePath(QStringLiteral("disk-XXXXXX")));
        ASSERT_TRUE(disk.isValid());
        const QDir folder(disk.path());
        ASSERT_TRUE(folder.mkpath(QStringLiteral("sub")));
        const QString real = folder.filePath(QStringLiteral("Plant.vanrik"));
        const QString link = folder.filePath(QStringLiteral("Link.vanrik"));
        const QString hard = folder.filePath(QStringLiteral("sub/Hard.vanrik"));
        makeProjectFile(real, 111, {QStringLiteral("INSERT INTO Floors (ShortName) VALUES ('EG');")});
        // Another user's project, which the group may change (as root the owner can be anyone).
        const passwd* nobody = ::getpwnam("nobody");
        const group* nogroup = ::getgrnam("nogroup");
        const uid_t owner = ::geteuid() == 0 && nobody ? nobody->pw_uid : ::geteuid();
        const gid_t group = ::geteuid() == 0 && nogroup ? nogroup->gr_gid : ::getegid();
        ASSERT_EQ(::chown(QFile::encodeName(real).constData(), owner, group), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0664), 0);
        ASSERT_TRUE(QFile::link(real, link));
        ASSERT_EQ(::link(QFile::encodeName(real).constData(), QFile::encodeName(hard).constData()), 0);
        const FileIdentity before = FileIdentity::Of(real);

        {
            ProjectFile project(folder.filePath(QString::fromLatin1(c.openedAs)));
            EXPECT_EQ(project.initialize(), 111);
        }
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
        EXPECT_TRUE(FileIdentity::Of(real) == before);
        EXPECT_TRUE(FileIdentity::Of(hard) == before);
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &after), 0);
        EXPECT_EQ(after.st_uid, owner);
        EXPECT_EQ(after.st_gid, group);
        EXPECT_EQ(after.st_mode & 07777, 0664u);
        EXPECT_EQ(after.st_nlink, 2u);
        for (const QString& name : {real, link, hard})
            EXPECT_EQ(sqliteCli(name, QStringLiteral("PRAGMA user_version; SELECT ShortName FROM Floors;")),
                      QStringLiteral("305\nEG"))
                << name.toStdString();
        // No working copy or journal is left beside either name.
        for (const QString& sub : {QString(), QStringLiteral("sub")})
            EXPECT_TRUE(QDir(folder.filePath(sub)).entryList({QStringLiteral("~$*"), QStringLiteral("*-journal")},
                                                             QDir::Files | QDir::Hidden | QDir::System)
                            .isEmpty());
    }
}
