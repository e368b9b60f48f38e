#include "OpenProjectFakes.h"

#include "app/services/ProjectOpenService.h"
#include "app/services/WriteFailureCause.h"
#include "data/viewmodel/project/VisualModel.h"
#include "data/config/UnauthorizedAccessError.h"
#include "data/database/ProjectFileTestSupport.h"
#include "data/database/ElementTypeDatabaseService.h"
#include "data/model/Floor.h"
#include "data/repositories/ElementTypeRepository.h"
#include "data/service/ElementConfigurationService.h"
#include "data/service/DatabaseCleanupRunner.h"
#include "data/strings/Resources.h"
#include "sqlite/SQLiteApi.h"
#include "sqlite/SQLiteException.h"
#include "common/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/mount.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QString T(const char* key)
{
    return Resources::Text(QString::fromLatin1(key));
}

const QStringList kPhases{QStringLiteral("DatabaseInitialize"), QStringLiteral("ModelInitialize"),
                          QStringLiteral("LoadDefaultConfig"), QStringLiteral("RestoreModel"), QStringLiteral("SetModel")};

// The current schema plus one migration that fails: an SQLite failure other than "not a database".
class SchemaWithBrokenMigration final : public IDatabaseSchema
{
public:
    std::vector<DBMigration> GetMigrations() const override
    {
        auto m = DatabaseSchema().GetMigrations();
        m.emplace_back(m.back().VersionNumber + 1, QStringList{QStringLiteral("INSERT INTO Nowhere VALUES (1);")}, true);
        return m;
    }
};

// The real catalogue loader, reading from a chosen folder instead of the program's.
class CatalogueInFolder : public IElementConfigurationService
{
public:
    CatalogueInFolder(std::shared_ptr<ProjectDatabase> db, QString folder)
        : m_types(std::make_shared<ElementTypeDatabaseService>(std::move(db))), m_service(m_types), m_folder(std::move(folder))
    {
    }
    QString GetConfigurationPath(const NText&) const override { return m_service.GetConfigurationPath(m_folder); }
    QCoro::Task<std::optional<VanrikConfig>> LoadDefaultConfiguration(NText, bool filter, NText region) override
    {
        return m_service.LoadDefaultConfiguration(m_folder, filter, std::move(region));
    }
    QCoro::Task<void> LoadDefaultConfig(bool load, NText, PreferredIcons icons) override
    {
        return m_service.LoadDefaultConfig(load, m_folder, icons);
    }

private:
    ElementTypeRepository m_types;
    ElementConfigurationService m_service;
    QString m_folder;
};

// One project page opening the project file at `path`, with the real project database.
// A disk of its own for a test, `bytes` large (a tmpfs mounted on the folder), unmounted again at the end; mounting
// needs root.
struct SmallDisk
{
    QByteArray folder;
    bool mounted = false;
    SmallDisk(const QString& at, qint64 bytes) : folder(QFile::encodeName(at))
    {
        mounted = ::mount("tmpfs", folder.constData(), "tmpfs", 0, ("size=" + QByteArray::number(bytes)).constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(folder.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
};

struct OpenFixture
{
    TempXdg xdg;
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Plant.vanrik"));
    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();
    std::shared_ptr<IDatabaseSchema> schema = std::make_shared<DatabaseSchema>();
    std::shared_ptr<ProjectDatabase> db;
    std::shared_ptr<FakeMessageBox> boxes = std::make_shared<FakeMessageBox>();
    std::shared_ptr<FakeTelemetry> telemetry = std::make_shared<FakeTelemetry>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeExplorer> explorer = std::make_shared<FakeExplorer>();
    std::shared_ptr<FakeProjectRepository> projects = std::make_shared<FakeProjectRepository>();
    std::shared_ptr<FakeModelInitialization> restore = std::make_shared<FakeModelInitialization>(projects);
    std::shared_ptr<FakeElementConfiguration> catalogue = std::make_shared<FakeElementConfiguration>();
    std::shared_ptr<FakeOverlayHost> overlays = std::make_shared<FakeOverlayHost>();
    std::shared_ptr<ProjectInfo> info = std::make_shared<ProjectInfo>();
    std::shared_ptr<VisualModel> model = std::make_shared<VisualModel>(VisualModel::Services{.modelInitialization = restore, .projectInfo = info});
    std::shared_ptr<FakeCleanupJob> purge = std::make_shared<FakeCleanupJob>();
    std::shared_ptr<FakeAppSettings> settings = std::make_shared<FakeAppSettings>();
    std::vector<std::shared_ptr<IVisualModel>> bound;
    bool withMessageBox = true;
    // When set, the real catalogue loader reads this folder.
    QString catalogueFolder;
    std::unique_ptr<ProjectOpenService> service;

    OpenFixture() { renew(); }
    ~OpenFixture()
    {
        service.reset();
        if (db)
            db->Dispose();
    }

    // A new scope: a fresh database and page service, as for the start page's retry.
    void renew()
    {
        service.reset();
        if (db)
            db->Dispose();
        db = std::make_shared<ProjectDatabase>(schema, nullptr);
        ProjectOpenDependencies d;
        d.database = db;
        d.visualModel = model;
        d.messageBox = withMessageBox ? boxes : nullptr;
        d.explorer = explorer;
        d.telemetry = telemetry;
        d.analytics = analytics;
        d.modelInitialization = restore;
        d.projectRepository = projects;
        if (catalogueFolder.isEmpty())
            d.elementConfiguration = catalogue;
        else
            d.elementConfiguration = std::make_shared<CatalogueInFolder>(db, catalogueFolder);
        d.overlays = overlays;
        d.cleanup = std::make_shared<DatabaseCleanupRunner>(std::vector<std::shared_ptr<IDatabaseCleanupService>>{purge},
                                                            nullptr);
        d.settings = settings;
        d.logger = logger;
        d.setModel = [this](const std::shared_ptr<IVisualModel>& m) { bound.push_back(m); };
        service = std::make_unique<ProjectOpenService>(std::move(d));
    }

    DirectlyOpenProjectResult open(bool createNew = false, bool readOnly = false, bool quillet = false,
                                   bool skipCheck = false, PreferredIcons icons = PreferredIcons::None)
    {
        return runSync(service->DirectlyOpenProject(path, readOnly, createNew, icons, quillet, skipCheck));
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const auto& b : boxes->boxes)
            texts.append(b.message);
        return texts;
    }
    QStringList titles() const
    {
        QStringList texts;
        for (const auto& b : boxes->boxes)
            texts.append(b.title);
        return texts;
    }
    QString logged(const char* eventName) const
    {
        for (const auto& e : logger->entries())
            if (e.eventName == QLatin1String(eventName))
                return e.message;
        return {};
    }
    QStringList loggedPhases() const
    {
        QStringList phases;
        for (const auto& e : logger->entries())
            if (e.eventName == QLatin1String(ProjectOpenService::LogOpenProjectPhase))
                phases.append(e.message.section(u'\'', 1, 1));
        return phases;
    }
};

constexpr DirectlyOpenProjectResult kOpened{true, false, false};
constexpr DirectlyOpenProjectResult kFailed{false, false, false};
constexpr DirectlyOpenProjectResult kRetry{false, true, false};
constexpr DirectlyOpenProjectResult kRetryWithSkip{false, true, true};

} // namespace

TEST(OpenProjectRecords, ValueEqualityAndTextForm)
{
    OpenProjectMessage message{false, true, QStringLiteral("/p/Plant.vanrik"), false, PreferredIcons::International,
                               false, false, std::nullopt};
    EXPECT_EQ(message.toString(),
              u"OpenProjectMessage { ReadOnly = False, CreateNew = True, Path = /p/Plant.vanrik, ForceReadOnly = False, "
              u"PreferredIcons = International, Quillet = False, SkipUnsupportedClientCheck = False, Result =  }");
    OpenProjectMessage retry = message;
    EXPECT_EQ(retry, message);
    retry.Result = kRetryWithSkip;
    EXPECT_NE(retry, message);
    EXPECT_TRUE(retry.toString().endsWith(
        u"Result = DirectlyOpenProjectResult { Success = False, Retry = True, RetryWithSkipUnsupportedClientCheck = True } }"));
    retry.Result.reset();
    retry.Path = QStringLiteral("/p/plant.vanrik"); // paths compare ordinally
    EXPECT_NE(retry, message);
    EXPECT_EQ(kOpened, (DirectlyOpenProjectResult{true, false, false}));
    EXPECT_NE(kRetry, kRetryWithSkip);
}

TEST(ProjectOpenService, CreatesANewProjectEndToEnd)
{
    OpenFixture f;
    EXPECT_EQ(f.open(/*createNew*/ true), kOpened);

    EXPECT_TRUE(f.boxes->boxes.empty());
    // The bar: boosted, not cancellable while a file is created, in a pop-up that cannot be closed.
    ASSERT_TRUE(f.overlays->bar);
    EXPECT_TRUE(f.overlays->bar->booster);
    EXPECT_FALSE(f.overlays->bar->cancellable);
    EXPECT_EQ(f.overlays->titles, QStringList{QString()});
    EXPECT_TRUE(f.overlays->popups.at(0)->disableClosing);
    EXPECT_EQ(f.overlays->bar->reports, (QList<double>{0.05, 0.1, 0.9}));
    EXPECT_EQ(f.overlays->removals, 1);
    EXPECT_FALSE(f.service->ProgressBar());

    EXPECT_TRUE(QFileInfo::exists(f.path));
    EXPECT_TRUE(QFileInfo::exists(ProjectDatabase::LockFilePathFor(f.path)));
    EXPECT_EQ(f.explorer->recent, QStringList{f.path});
    EXPECT_EQ(f.catalogue->loads, std::vector<bool>{true});
    EXPECT_EQ(f.restore->restores, 1);
    ASSERT_EQ(f.bound.size(), 1u);
    EXPECT_EQ(f.bound[0], f.model);
    EXPECT_EQ(f.model->ProjectName(), QStringLiteral("Plant"));
    EXPECT_FALSE(f.info->InViewerMode());
    EXPECT_FALSE(f.info->FileIsReadOnly());
    EXPECT_TRUE(f.model->LoadTime().has_value());

    // The five phases in order, in the map and in the log.
    EXPECT_EQ(f.service->Phases().Names(), kPhases);
    EXPECT_EQ(f.loggedPhases(), kPhases);
    QStringList parts;
    for (const auto& [name, ms] : f.service->Phases().Entries())
        parts.append(name + u'=' + ms + QStringLiteral("ms"));
    const QString complete = f.logged(ProjectOpenService::LogOpenProjectComplete);
    EXPECT_TRUE(complete.startsWith(QStringLiteral("OpenProject completed in "))) << complete.toStdString();
    EXPECT_TRUE(complete.endsWith(QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + u')')) << complete.toStdString();
    EXPECT_TRUE(f.logger->contains(QStringLiteral("Adding progressbar loaded event to remove async")));

    // The pop-up shows up late: it is closed again then.
    f.overlays->bar->ShowNow();
    EXPECT_EQ(f.overlays->removals, 2);
    EXPECT_TRUE(f.logger->contains(QStringLiteral("Progressbar removed via loaded event.")));
}

TEST(ProjectOpenService, TheCatalogueGoesOnlyIntoProjectsWithoutTypes)
{
    const QString typeRow = QStringLiteral(
        "INSERT INTO PlanElementTypes (Id, Identifier, Name) VALUES (1, '00000000-0000-0000-0000-0000000000a1', 'Melder'), "
        "(2, '00000000-0000-0000-0000-0000000000a2', 'Zentrale');");
    const QString sensorRow = QStringLiteral("INSERT INTO SensorTypes (PlanElementTypeId) VALUES (1);");
    const QString actuatorRow = QStringLiteral("INSERT INTO Actortypes (PlanElementTypeId) VALUES (2);");
    const struct
    {
        const char* name;
        int version; // 0: the file is created by the open
        QStringList rows;
        bool readOnly;
        bool loaded;
    } cases[] = {
        {"new file", 0, {}, false, true},
        {"before stored types", 13, {}, false, true},
        // Its migrated copy reports the current version; the empty tables still call for the catalogue.
        {"before stored types, read-only", 13, {}, true, true},
        {"current, types never added", 305, {}, false, true},
        // A first open that stopped half-way: one kind is still missing.
        {"current, sensor types only", 305, {typeRow, sensorRow}, false, true},
        {"current with both kinds", 305, {typeRow, sensorRow, actuatorRow}, false, false},
    };
    for (const auto& c : cases) {
        OpenFixture f;
        if (c.version > 0)
            makeProjectFile(f.path, c.version, c.rows);
        EXPECT_EQ(f.open(c.version == 0, c.readOnly), kOpened) << c.name;
        EXPECT_EQ(f.catalogue->loads, std::vector<bool>{c.loaded}) << c.name;
        EXPECT_TRUE(f.boxes->boxes.empty()) << c.name;
    }
}

TEST(ProjectOpenService, FailuresOfTheProjectFile)
{
    // The program's own title in its language ("Fehler" here), not an English word in a German program.
    const QString error = T("ProjectOpenService_ErrorTitle");
    ASSERT_EQ(error, QStringLiteral("Fehler"));
    enum class Setup { Locked, Foreign, Newer, NotADatabase, Empty, ForeignDatabase, Missing };
    const struct
    {
        const char* name;
        Setup setup;
        std::vector<MessageBoxResult> answers;
        DirectlyOpenProjectResult result;
        QStringList messages;
        QStringList titles;
        int reported;
    } cases[] = {
        {"lock file, unlock", Setup::Locked, {MessageBoxResult::OK}, kRetry,
         {T("Visual_ProjectLocked"), T("Visual_ProjectUnlocked")},
         {T("Visual_ProjectLockedTitle"), T("Visual_ProjectUnlockedTitle")}, 0},
        {"lock file, back", Setup::Locked, {MessageBoxResult::Cancel}, kFailed, {T("Visual_ProjectLocked")},
         {T("Visual_ProjectLockedTitle")}, 0},
        {"foreign id, continue", Setup::Foreign, {MessageBoxResult::OK}, kRetryWithSkip,
         {T("Visual_UnsupportedChanges")}, {T("Visual_UnsupportedChangesTitle")}, 0},
        {"foreign id, back", Setup::Foreign, {MessageBoxResult::Cancel}, kFailed, {T("Visual_UnsupportedChanges")},
         {T("Visual_UnsupportedChangesTitle")}, 0},
        {"newer version", Setup::Newer, {}, kFailed, {T("Visual_DatabaseNewerVersion")}, {error}, 0},
        {"not a database", Setup::NotADatabase, {}, kFailed, {T("Visual_DatabaseGeneralError")}, {error}, 0},
        // Not offered to be continued with (which would make a new project of it).
        {"empty file", Setup::Empty, {}, kFailed, {T("Visual_DatabaseGeneralError")}, {error}, 0},
        {"another application's database", Setup::ForeignDatabase, {}, kFailed, {T("Visual_DatabaseGeneralError")},
         {error}, 0},
        {"missing file", Setup::Missing, {}, kFailed, {T("Visual_DatabaseFileNotFound")}, {error}, 0},
    };
    for (const auto& c : cases) {
        OpenFixture f;
        const QString lockFile = ProjectDatabase::LockFilePathFor(f.path);
        switch (c.setup) {
        case Setup::Locked:
            makeProjectFile(f.path, 305);
            writeFile(lockFile, "01/02/2025 08:00:00\nother-host\n");
            break;
        case Setup::Foreign:
            makeProjectFile(f.path, 305);
            sqliteCli(f.path, QStringLiteral("PRAGMA application_id = 42;"));
            break;
        case Setup::Newer:
            makeProjectFile(f.path, 305);
            sqliteCli(f.path, QStringLiteral("PRAGMA user_version = 401;"));
            break;
        case Setup::NotADatabase:
            writeFile(f.path, QByteArray(4096, 'x'));
            break;
        case Setup::Empty:
            writeFile(f.path, QByteArray());
            break;
        case Setup::ForeignDatabase:
            sqliteCli(f.path, QStringLiteral("CREATE TABLE Kunden (Name TEXT); INSERT INTO Kunden VALUES ('Meier');"));
            break;
        case Setup::Missing:
            break;
        }
        const QByteArray before = QFileInfo::exists(f.path) ? fileHash(f.path) : QByteArray();
        f.boxes->answers.assign(c.answers.begin(), c.answers.end());

        EXPECT_EQ(f.open(), c.result) << c.name;
        EXPECT_EQ(f.messages(), c.messages) << c.name;
        EXPECT_EQ(f.titles(), c.titles) << c.name;
        EXPECT_EQ(f.telemetry->tracked, c.reported) << c.name;
        EXPECT_EQ(f.restore->restores, 0) << c.name;
        EXPECT_TRUE(f.bound.empty()) << c.name;
        if (c.setup == Setup::Locked) {
            EXPECT_EQ(QFileInfo::exists(lockFile), c.result != kRetry) << c.name;
        }
        if (c.setup == Setup::Empty || c.setup == Setup::ForeignDatabase || c.setup == Setup::NotADatabase) {
            EXPECT_EQ(fileHash(f.path), before) << c.name;
        }
        if (c.setup == Setup::Locked && c.answers[0] == MessageBoxResult::OK) {
            EXPECT_EQ(f.boxes->boxes[0].primary, T("Visual_UnlockButton"));
            EXPECT_EQ(f.boxes->boxes[0].close, T("Visual_BackButton"));
        }
        if (!c.messages.isEmpty() && c.result == kFailed && !f.boxes->boxes.back().okCancel) {
            EXPECT_TRUE(f.logger->contains(QStringLiteral("Fatal error while loading project: ") + c.messages.back()))
                << c.name;
        }

        // The start page's retry opens the project.
        if (c.result == kRetry || c.result == kRetryWithSkip) {
            f.boxes->boxes.clear();
            f.renew();
            EXPECT_EQ(f.open(false, false, false, c.result.RetryWithSkipUnsupportedClientCheck), kOpened) << c.name;
            EXPECT_TRUE(f.boxes->boxes.empty()) << c.name;
        }
    }
}

TEST(ProjectOpenService, FailuresOfTheCatalogue)
{
    enum class Setup { Missing, Unreadable, Denied };
    const struct
    {
        const char* name;
        Setup setup;
        const char* message;
    } cases[] = {
        {"missing", Setup::Missing, "Visual_ConfigNotFound"},
        {"a folder in its place", Setup::Unreadable, "Visual_ConfigGeneralError"},
        {"denied", Setup::Denied, "Visual_ConfigAccessDenied"},
    };
    for (const auto& c : cases) {
        OpenFixture f;
        const QString folder = f.dir.filePath(QStringLiteral("program"));
        const QString config = folder + QStringLiteral("/config_default.json");
        QDir().mkpath(folder);
        if (c.setup == Setup::Unreadable)
            QDir().mkpath(config);
        if (c.setup == Setup::Denied) // a file the user may not read cannot be made while running as root
            f.catalogue->failure = std::make_exception_ptr(UnauthorizedAccessError(QStringLiteral("Access denied.")));
        else
            f.catalogueFolder = folder;
        f.renew();

        EXPECT_EQ(f.open(true), kFailed) << c.name;
        const QString expected = T(c.message) + (c.setup == Setup::Missing ? config : QString());
        EXPECT_EQ(f.messages(), QStringList{expected}) << c.name;
        EXPECT_EQ(f.titles(), QStringList{T("ProjectOpenService_ErrorTitle")}) << c.name;
        EXPECT_EQ(f.restore->restores, 0) << c.name;
    }

    // Bad content is no file failure: it ends the open with the failure itself.
    OpenFixture f;
    f.catalogue->failure = std::make_exception_ptr(FormatError(QStringLiteral("bad catalogue")));
    EXPECT_THROW(f.open(true), FormatError);
    EXPECT_TRUE(f.boxes->boxes.empty());
}

TEST(ProjectOpenService, QuilletWithSwissIconsIsRefusedBeforeTheFileIsTouched)
{
    OpenFixture f;
    EXPECT_EQ(f.open(true, false, /*quillet*/ true, false, PreferredIcons::Swiss), kFailed);
    EXPECT_EQ(f.messages(), QStringList{T("Visual_QuilletOnlyISO")});
    EXPECT_EQ(f.titles(), QStringList{T("Visual_QuilletOnlyISOTitle")});
    EXPECT_FALSE(f.db->Configured());
    EXPECT_FALSE(QFileInfo::exists(f.path));

    // Without a message-box service the message cannot be shown.
    OpenFixture g;
    g.withMessageBox = false;
    g.renew();
    try {
        g.open(true, false, true, false, PreferredIcons::Swiss);
        ADD_FAILURE();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), u"MessageBoxService not set when fatal error occurred");
    }
}

TEST(ProjectOpenService, TheProjectKindMustMatchTheRequest)
{
    const struct
    {
        bool quilletFile;
        bool quilletRequest;
        const char* message;
    } cases[] = {{true, false, "Visual_QuilletFileWrongType"}, {false, true, "Visual_RegularFileWrongType"}};
    for (const auto& c : cases) {
        OpenFixture f;
        makeProjectFile(f.path, 305);
        f.projects->project->setIsQuilletProject(c.quilletFile);
        EXPECT_EQ(f.open(false, false, c.quilletRequest), kFailed) << c.message;
        EXPECT_EQ(f.messages(), QStringList{T(c.message)});
        EXPECT_EQ(f.titles(), QStringList{T("Visual_WrongProjectTypeTitle")});
        EXPECT_TRUE(f.catalogue->loads.empty());
        bool critical = false;
        for (const auto& e : f.logger->entries())
            critical = critical || (e.level == LogLevel::Critical && e.error.startsWith(QStringLiteral("Can not load")));
        EXPECT_TRUE(critical) << c.message;
    }
}

TEST(ProjectOpenService, AFileWithoutWriteAccessOpensInViewerMode)
{
    OpenFixture f;
    makeProjectFile(f.path, 305, {QStringLiteral(
        "INSERT INTO PlanElementTypes (Identifier, Name) VALUES ('00000000-0000-0000-0000-0000000000a1', 'Melder');")});
    QFile::setPermissions(f.path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QByteArray before = fileHash(f.path);

    EXPECT_EQ(f.open(), kOpened);
    EXPECT_EQ(f.messages(), QStringList{T("Visual_FileReadOnly")});
    EXPECT_EQ(f.titles(), QStringList{T("Visual_FileReadOnlyTitle")});
    EXPECT_TRUE(f.service->InViewerMode());
    EXPECT_TRUE(f.info->InViewerMode());
    EXPECT_TRUE(f.info->FileIsReadOnly());
    EXPECT_TRUE(f.db->ReadOnly());
    EXPECT_FALSE(QFileInfo::exists(ProjectDatabase::LockFilePathFor(f.path)));

    // A write that reaches the file anyway is refused, and the user is told why.
    EXPECT_THROW(f.db->ExecuteQueryRaw(QStringLiteral("DELETE FROM Floors;")), SQLiteException);
    ASSERT_EQ(f.boxes->boxes.size(), 2u);
    EXPECT_EQ(f.boxes->boxes[1].message, T("Visual_FileReadOnly_Message").replace(QStringLiteral("{0}"), QStringLiteral("vanrik")));
    EXPECT_TRUE(f.boxes->boxes[1].message.contains(QStringLiteral("vanrik")));
    EXPECT_EQ(f.boxes->boxes[1].title, T("Visual_FileReadOnly_Title"));
    EXPECT_TRUE(f.boxes->boxes[1].hideCurrent);
    f.service.reset();
    f.db->Dispose();
    EXPECT_EQ(fileHash(f.path), before);
}

// A damaged file is told as damaged, with the newest backup beside it when there is one: a file that lacks a table
// of its version, one whose integrity check fails, one cut short, and one whose migration fails (the file is left as
// it was, and the backup made for the migration goes with it). No failure escapes the open.
TEST(ProjectOpenService, ADamagedFileIsToldWithItsNewestBackup)
{
    enum class Damage { DroppedTable, Inconsistent, CutShort, BrokenMigration };
    const struct
    {
        const char* name;
        Damage damage;
        bool backupBeside;
    } cases[] = {
        {"no sensor types table", Damage::DroppedTable, false},
        {"no actuator types table, with a backup", Damage::DroppedTable, true},
        {"inconsistent indexes", Damage::Inconsistent, false},
        {"cut to 600000 bytes", Damage::CutShort, true},
        {"a migration fails, with an older backup", Damage::BrokenMigration, true},
    };
    for (const auto& c : cases) {
        OpenFixture f;
        const QString backup = f.dir.filePath(QStringLiteral("Plant 2025-03-01 10-00-00.vanrik"));
        switch (c.damage) {
        case Damage::DroppedTable:
            makeProjectFile(f.path, 305);
            if (c.backupBeside)
                QFile::copy(f.path, backup);
            sqliteCli(f.path, QStringLiteral("PRAGMA foreign_keys = OFF; DROP TABLE ")
                                  + (c.backupBeside ? QStringLiteral("Actortypes;") : QStringLiteral("SensorTypes;")));
            break;
        case Damage::Inconsistent:
            makeProjectFile(f.path, 305);
            sqliteCli(f.path, QStringLiteral(
                "CREATE TABLE t(a, b); CREATE INDEX ia ON t(a); CREATE INDEX ib ON t(b); "
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                "INSERT INTO t SELECT i, 100 - i FROM n; PRAGMA writable_schema = ON; "
                "UPDATE sqlite_master SET sql = CASE name WHEN 'ia' THEN 'CREATE INDEX ia ON t(b)' "
                "ELSE 'CREATE INDEX ib ON t(a)' END WHERE name IN ('ia', 'ib');"));
            break;
        case Damage::CutShort: {
            makeProjectFile(f.path, 305, {QStringLiteral("INSERT INTO Floors (ShortName, Background) VALUES ('EG', "
                                                         "randomblob(400000)), ('OG', randomblob(400000));")});
            QFile::copy(f.path, backup);
            QFile file(f.path);
            ASSERT_TRUE(file.resize(600000));
            break;
        }
        case Damage::BrokenMigration:
            makeProjectFile(f.path, 305);
            if (c.backupBeside)
                QFile::copy(f.path, backup);
            f.schema = std::make_shared<SchemaWithBrokenMigration>();
            f.renew();
            break;
        }
        const QByteArray before = fileHash(f.path);
        EXPECT_EQ(f.open(), kFailed) << c.name;
        // The backup made for a migration that did not happen is gone: the newest one there was before is named.
        const QString named = c.backupBeside ? backup : QString();
        if (c.damage == Damage::BrokenMigration) {
            EXPECT_EQ(f.db->NewestBackupOf(f.path), backup) << c.name;
        }
        QString expected = T(named.isEmpty() ? "Visual_CorruptFile" : "Visual_CorruptFileWithBackup");
        expected.replace(QStringLiteral("{0}"), named);
        EXPECT_EQ(f.messages(), QStringList{expected}) << c.name;
        EXPECT_EQ(f.titles(), QStringList{T("Visual_CorruptFileTitle")}) << c.name;
        EXPECT_TRUE(f.bound.empty()) << c.name;
        EXPECT_EQ(fileHash(f.path), before) << c.name;
    }
}

// A migration that meets a full disk (its backup does not fit) says why it failed, and leaves the file as it was with
// nothing beside it: no part of a backup under a backup name, no journal.
TEST(ProjectOpenService, AMigrationOnAFullDiskNamesTheCauseAndLeavesNoPartialBackup)
{
    OpenFixture f;
    const SmallDisk disk(f.dir.path(), 2 * 1024 * 1024);
    if (!disk.mounted)
        GTEST_SKIP() << "no small disk can be mounted here (it needs root)";
    makeProjectFile(f.path, 111, {QStringLiteral(
        "INSERT INTO PlanElements(Name, InfoText) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < 800) SELECT 'Filler' || i, hex(randomblob(700)) FROM n;")});
    const QByteArray before = fileHash(f.path);
    EXPECT_EQ(f.open(), kFailed);
    EXPECT_EQ(f.messages(),
              QStringList{T("Visual_OpenErrorWithCause").replace(QStringLiteral("{0}"), WriteFailureCause::Text(SQLITE_FULL))});
    f.service.reset();
    f.db->Dispose();
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("Plant.vanrik")});
    EXPECT_EQ(fileHash(f.path), before);
}

// A migration on a disk with room for its backup but not for the migrated project meets the full disk while it writes
// the project back into the file: before the journal of the old pages is whole, or once it is and the file has begun
// to grow (SQLite leaves that journal hot for the next reader). It is told as a full disk, and by the time the user
// reads that, the file is as it was with nothing beside it: no journal holding the old pages, no working copy, no
// backup of a migration that did not happen (three tries leave no more than one).
TEST(ProjectOpenService, AMigrationWithRoomForItsBackupButNotItselfIsToldAsAFullDisk)
{
    const struct
    {
        const char* name;
        int fillerRows;
        qint64 diskKiB;
    } cases[] = {
        {"1.8 MB, full while journalling", 800, 9642},
        {"5.8 MB, full while the file grows", 2750, 30240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFixture f;
        const SmallDisk disk(f.dir.path(), c.diskKiB * 1024);
        ASSERT_TRUE(disk.mounted) << "a small disk is mounted as root";
        makeProjectFile(f.path, 111, {QStringLiteral(
            "INSERT INTO PlanElements(Name, InfoText) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
            "WHERE i < %1) SELECT 'Filler' || i, hex(randomblob(700)) FROM n;").arg(c.fillerRows)});
        const QByteArray before = fileHash(f.path);
        QStringList besideWhenTold;
        QByteArray fileWhenTold;
        f.boxes->whileShown = [&] {
            besideWhenTold = QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
            fileWhenTold = fileHash(f.path);
        };
        for (int attempt = 0; attempt < 3; ++attempt) {
            SCOPED_TRACE(attempt);
            f.boxes->boxes.clear();
            EXPECT_EQ(f.open(), kFailed);
            EXPECT_EQ(f.messages(), QStringList{T("Visual_OpenErrorWithCause")
                                                    .replace(QStringLiteral("{0}"), WriteFailureCause::Text(SQLITE_FULL))});
            EXPECT_EQ(fileWhenTold, before);
            EXPECT_EQ(besideWhenTold, (QStringList{QStringLiteral("Plant.vanrik"), QStringLiteral("~$Plant.vanrik.lock")}));
            f.renew();
        }
        f.service.reset();
        f.db->Dispose();
        EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("Plant.vanrik")});
        EXPECT_EQ(fileHash(f.path), before);
    }
}

TEST(ProjectOpenService, ViewerAndReadOnlyOpensWriteNothing)
{
    const struct
    {
        const char* name;
        bool readOnlyRequest;
        bool readOnlyFile;
        bool readOnlyFolder;
        QStringList messages;
    } cases[] = {
        {"opened read-only", true, false, false, {}},
        {"file without write access", false, true, false, {T("Visual_FileReadOnly")}},
        // No lock file and no journal can be made beside a writable file in a read-only folder: the folder is named.
        {"folder without write access", false, false, true, {T("Visual_FolderReadOnly")}},
    };
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const auto executable = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    for (const auto& c : cases) {
        OpenFixture f;
        makeProjectFile(f.path, 305);
        if (c.readOnlyFile)
            QFile::setPermissions(f.path, readOnly);
        if (c.readOnlyFolder)
            QFile::setPermissions(f.dir.path(), readOnly | executable);
        const QByteArray before = fileHash(f.path);
        OpenProjectMessage message{c.readOnlyRequest, false, f.path, false, PreferredIcons::None, false, false, std::nullopt};
        EXPECT_EQ(runSync(f.service->OpenProject(message)), kOpened) << c.name;
        EXPECT_TRUE(f.purge->runs.isEmpty()) << c.name;
        // No write failed, so no "read-only" box beyond the notice of the open itself.
        EXPECT_EQ(f.messages(), c.messages) << c.name;
        EXPECT_TRUE(f.service->InViewerMode()) << c.name;
        EXPECT_TRUE(f.db->ReadOnly()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(ProjectDatabase::LockFilePathFor(f.path))) << c.name;
        f.service.reset();
        f.db->Dispose();
        QFile::setPermissions(f.dir.path(), readOnly | executable | QFileDevice::WriteOwner);
        EXPECT_EQ(fileHash(f.path), before) << c.name;
    }
}

TEST(ProjectOpenService, CancellingEndsTheOpenWithoutAMessage)
{
    const struct
    {
        const char* name;
        bool failsInRestore;
    } cases[] = {{"restore stops", true}, {"restore finishes after the cancel", false}};
    for (const auto& c : cases) {
        OpenFixture f;
        makeProjectFile(f.path, 305);
        f.restore->onRestore = [&](std::function<void(double)>&, std::stop_token token) {
            ASSERT_TRUE(f.overlays->bar->cancellable);
            f.overlays->bar->PressCancel();
            EXPECT_TRUE(token.stop_requested());
            if (c.failsInRestore)
                throw OperationCanceledError(QStringLiteral("The operation was canceled."));
        };
        EXPECT_EQ(f.open(), kFailed) << c.name;
        EXPECT_TRUE(f.boxes->boxes.empty()) << c.name;
        EXPECT_TRUE(f.bound.empty()) << c.name;
        EXPECT_EQ(f.telemetry->tracked, 0) << c.name;
    }

    // Cancelled while the read-only notice is shown: the file is not opened at all.
    OpenFixture f;
    makeProjectFile(f.path, 305);
    QFile::setPermissions(f.path, QFileDevice::ReadOwner);
    f.boxes->whileShown = [&] { f.overlays->bar->PressCancel(); };
    EXPECT_EQ(f.open(), kFailed);
    EXPECT_EQ(f.messages(), QStringList{T("Visual_FileReadOnly")});
    EXPECT_FALSE(f.db->IsOpen());
    EXPECT_EQ(f.restore->restores, 0);
}

TEST(ProjectOpenService, RestoreFailures)
{
    OpenFixture f;
    makeProjectFile(f.path, 305);
    f.restore->onRestore = [](std::function<void(double)>&, std::stop_token) {
        throw SQLiteException(QStringLiteral("Error during database step"), SQLiteExceptionSubType::SQLITE_GENERAL, 1);
    };
    EXPECT_EQ(f.open(), kFailed);
    EXPECT_EQ(f.messages(), QStringList{T("Visual_OpenError")});
    EXPECT_EQ(f.titles(), QStringList{T("Visual_OpenErrorTitle")});
    EXPECT_EQ(f.telemetry->tracked, 1);

    // Any other failure of the program's own kinds, which the file's content can cause, is told the same way.
    OpenFixture g;
    makeProjectFile(g.path, 305);
    g.restore->onRestore = [](std::function<void(double)>&, std::stop_token) {
        throw InvalidOperationError(QStringLiteral("Drawer not initialized"));
    };
    EXPECT_EQ(g.open(), kFailed);
    EXPECT_EQ(g.messages(), QStringList{T("Visual_OpenError")});
    EXPECT_EQ(g.telemetry->tracked, 1);

    // A fault of the program itself is not hidden behind a message.
    OpenFixture h;
    makeProjectFile(h.path, 305);
    h.restore->onRestore = [](std::function<void(double)>&, std::stop_token) { throw std::logic_error("fault"); };
    EXPECT_THROW(h.open(), std::logic_error);
    EXPECT_TRUE(h.boxes->boxes.empty());
}

TEST(ProjectOpenService, ElementsLeftOutOfTheOpenAreToldOnceWithTheirReasons)
{
    const auto line = [](const char* key, int count) {
        return T(key).replace(QStringLiteral("{0}"), QString::number(count));
    };
    const struct
    {
        ElementsLeftOut leftOut;
        QStringList lines;
    } cases[] = {
        {{0, 0}, {}},
        {{2, 0}, {line("Visual_ElementsLeftOut", 2), line("Visual_ElementsLeftOutTypeMissing", 2)}},
        {{1, 3},
         {line("Visual_ElementsLeftOut", 4), line("Visual_ElementsLeftOutTypeMissing", 1),
          line("Visual_ElementsLeftOutUnreadable", 3)}},
    };
    for (const auto& c : cases) {
        OpenFixture f;
        makeProjectFile(f.path, 305);
        f.restore->leftOut = c.leftOut;
        EXPECT_EQ(f.open(), kOpened);
        if (c.lines.isEmpty()) {
            EXPECT_TRUE(f.boxes->boxes.empty());
            continue;
        }
        EXPECT_EQ(f.messages(), QStringList{c.lines.join(u'\n')});
        EXPECT_EQ(f.titles(), QStringList{T("Visual_ElementsLeftOutTitle")});
        // After the open: the project is there to be looked at.
        EXPECT_EQ(f.bound.size(), 1u);
    }
}

TEST(ProjectOpenService, ThePageFinishesASuccessfulOpen)
{
    OpenFixture f;
    OpenProjectMessage message{false, true, f.path, false, PreferredIcons::None, false, false, std::nullopt};
    EXPECT_EQ(runSync(f.service->OpenProject(message)), kOpened);
    EXPECT_EQ(message.Result, kOpened);
    EXPECT_EQ(f.purge->runs, QList<int>{30});
    EXPECT_EQ(f.settings->recent, QStringList{f.path});
    ASSERT_EQ(f.analytics->loadTimes.size(), 1);
    const auto& [name, data] = f.analytics->loadTimes[0];
    EXPECT_EQ(name, u"ProjectLoaded");
    QStringList expectedKeys{QStringLiteral("InViewerMode"), QStringLiteral("LoadTime"), QStringLiteral("DriveType")};
    for (const auto& phase : kPhases)
        expectedKeys.append(QStringLiteral("Phase_") + phase + QStringLiteral("Ms"));
    expectedKeys.sort();
    EXPECT_EQ(data.keys(), expectedKeys);
    EXPECT_EQ(data.value(QStringLiteral("InViewerMode")), u"false");
    EXPECT_TRUE(data.value(QStringLiteral("LoadTime")).startsWith(QStringLiteral("00:00:"))) << data.value("LoadTime").toStdString();
    EXPECT_EQ(data.value(QStringLiteral("Phase_RestoreModelMs")), f.service->Phases().Value(QStringLiteral("RestoreModel")));
    // The duration itself goes along in milliseconds.
    ASSERT_TRUE(f.model->LoadTime().has_value());
    EXPECT_EQ(f.analytics->loadMilliseconds.value(0),
              std::optional<double>(std::chrono::duration<double, std::milli>(*f.model->LoadTime()).count()));

    // A failed open only writes its result back.
    OpenFixture g;
    OpenProjectMessage missing{false, false, g.path, false, PreferredIcons::None, false, false, std::nullopt};
    EXPECT_EQ(runSync(g.service->OpenProject(missing)), kFailed);
    EXPECT_EQ(missing.Result, kFailed);
    EXPECT_TRUE(g.purge->runs.isEmpty());
    EXPECT_TRUE(g.settings->recent.isEmpty());
    EXPECT_TRUE(g.analytics->loadTimes.isEmpty());
}

TEST(VisualModel, InitializeAndRestore)
{
    auto projects = std::make_shared<FakeProjectRepository>();
    auto restore = std::make_shared<FakeModelInitialization>(projects);
    restore->floor = std::make_shared<Floor>(QStringLiteral("EG"));
    auto info = std::make_shared<ProjectInfo>();
    VisualModel model(VisualModel::Services{.modelInitialization = restore, .projectInfo = info});
    QStringList changed;
    int ready = 0;
    ScopedConnection c1 = model.PropertyChanged.connect([&](const QString& n) { changed.append(n); });
    ScopedConnection c2 = model.ModelReady.connect([&] { ++ready; });

    model.Initialize(true, QStringLiteral("Plant"), false, true);
    EXPECT_EQ(model.ProjectName(), u"Plant");
    EXPECT_TRUE(info->InViewerMode());
    EXPECT_FALSE(info->FileIsReadOnly());
    EXPECT_TRUE(info->InQuilletMode());
    // The name and the viewer flag each retitle the window (the model's own handler on the name runs first);
    // Initialize announces the title once more.
    EXPECT_EQ(changed, (QStringList{QStringLiteral("WindowTitle"), QStringLiteral("ProjectName"),
                                    QStringLiteral("IsEditablePlanElementSelected"), QStringLiteral("WindowTitle"),
                                    QStringLiteral("WindowTitle")}));
    EXPECT_EQ(ready, 1);

    runSync(model.RestoreModel({}, false, {}));
    EXPECT_EQ(model.SelectedFloor(), restore->floor);
}
