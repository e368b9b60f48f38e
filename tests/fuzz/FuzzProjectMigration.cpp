// The writable open of a project file of an old version: the bytes (mostly a version-16 file, mutated) become a
// temporary copy that the open service opens for writing, as a planner opens a project, so the backup, every
// migration and the model's restore run over them. The open may refuse the file with a message; it must not crash,
// and no failure may escape it: one that does is a kind of failure the open does not answer.

#include "FuzzSupport.h"
#include "app/ProjectScopeSupport.h"
#include "data/database/DatabaseSchema.h"
#include "sqlite/Database.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vanrik;
using namespace vanrik::fuzz;
using namespace vanrik::test;

namespace {

// A version-16 file as the program's own migrations leave it, with rows in the tables the later migrations rebuild.
void writeSeeds(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("version-16.vanrik"));
    QFile::remove(path);
    Database db(std::make_shared<DatabaseSchema>(), nullptr);
    db.Open(path, SQLiteOpenMode::ReadWriteCreate);
    // Small pages keep the seed, and so every input the fuzzer derives from it, short.
    db.ExecuteQueryRaw(QStringLiteral("PRAGMA page_size = 512;"));
    db.setForeignKeys(true);
    db.ExecuteQueryRaw(QStringLiteral("PRAGMA foreign_keys = ON;"));
    for (const DBMigration& m : DatabaseSchema().GetMigrations())
        if (m.VersionNumber <= 16)
            runSync(db.ApplyMigration(m));
    for (const char* sql : {
             "INSERT INTO Floors (Id, ShortName, Background, SortIndex, PlanHash) VALUES "
             "(1, 'EG', x'89504E47', 1, 'h1'), (2, 'OG', NULL, 2, 'h2');",
             "INSERT INTO Zones (Name, Color, Origin, Points, Description) VALUES "
             "('Z1', '#FF0000FF', '', '', 'd1'), ('Z2', '#00FF00FF', '', '', NULL);",
             "INSERT INTO Zones_Floors (Floor, Zone, Origin, Points) VALUES (1, 1, '1;2', '0;0 1;1');",
             "INSERT INTO PlanElements (Id, Name, InfoText, AlarmState, PositionInRoom, ConnectedBy, Koppelpunkt, "
             "ConnectionWiring) VALUES (1, 'RM 1', 'info', 'A', 2, 1, 'K1', 3);",
             "INSERT INTO PlanElements (Id, Name, Parent) VALUES (2, 'child', 1);",
             "INSERT INTO PlanElements (Id, Name) VALUES (5, 'valve');",
             "INSERT INTO Sensors (Id, PlanElementId, Type, DetectorType) VALUES (1, 1, 'RM', 4);",
             "INSERT INTO Actors (Id, PlanElementId, Type, TriggerDelay) VALUES (1, 5, 'BSK', '10s');",
             "INSERT INTO Sensor_Actor_Connections (Sensor, Actor) VALUES (1, 1);",
             "INSERT INTO PlanElementLocation (PlanElementId, FloorId, Point) VALUES (1, 1, '10;20'), (5, 2, '30;40');",
             "INSERT INTO PlanElements_Zones_Connections (PlanElement, Zone) VALUES (1, 1);",
             "INSERT INTO project (property, value) VALUES ('Name', 'Plant A');",
             "INSERT INTO Brandabschnitt (Id, Name) VALUES (1, 'BA');",
             "INSERT INTO PlanElementType (Id, Abbreviation, Identifier, Name, Global, Hidden, BuiltIn) VALUES "
             "(1, 'RM', 'id-rm', 'Rauchmelder', 1, 0, 1), (2, 'BSK', 'id-bsk', 'Klappe', 0, 0, 1);",
             "INSERT INTO ActorCategory (Name, SortIndex) VALUES ('Lueftung', 1);",
             "INSERT INTO Actortype (ActortypeId, PlanElementTypeId, ActorCategoryId) VALUES (1, 2, 1);",
             "INSERT INTO SensorType (IsWaterRelated, DetectorType, PlanElementTypeId) VALUES (0, 4, 1);",
         })
        db.ExecuteQueryRaw(QString::fromUtf8(sql));
    db.ExecuteQueryRaw(QStringLiteral("VACUUM;"));
    db.Dispose();
}

struct MigrationEnvironment
{
    std::unique_ptr<TempXdg> xdg;
    std::unique_ptr<ProjectHost> host;
};

MigrationEnvironment& migrationEnvironment()
{
    static MigrationEnvironment* e = [] {
        auto* made = new MigrationEnvironment;
        made->xdg = std::make_unique<TempXdg>();
        made->host = std::make_unique<ProjectHost>(LogLevel::None);
        return made;
    }();
    return *e;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    drainEventsAtExit();
    // VANRIK_FUZZ_WRITE_SEEDS=<folder> writes the seed corpus and ends.
    if (const QByteArray seeds = qgetenv("VANRIK_FUZZ_WRITE_SEEDS"); !seeds.isEmpty()) {
        writeSeeds(QString::fromLocal8Bit(seeds));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir root;
    // A folder of its own each time: the open leaves the backup of the old version beside the file.
    QTemporaryDir folder(root.filePath(QStringLiteral("run-XXXXXX")));
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Fuzz.vanrik"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytesOf(data, size)) != qint64(size))
            fault("cannot write the temporary file");
    }
    auto scope = migrationEnvironment().host->root->CreateScope();
    expectNoEscape([&] {
        runSync(get<ProjectOpenService>(*scope)->DirectlyOpenProject(path, false, false, PreferredIcons::None, false,
                                                                      false));
    });
    expectOwnErrorsOnly([&] { ProjectServices::CloseProject(*scope); });
    return 0;
}
