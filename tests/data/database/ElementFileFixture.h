#pragma once

#include "common/TestSupport.h"
#include "data/database/ElementDatabaseService.h"
#include "data/model/ActorCategory.h"
#include "data/model/ElementTag.h"
#include "data/model/VanrikSystem.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/repositories/ElementRepository.h"
#include "data/database/DatabaseSchema.h"
#include "data/database/ElementTypeDatabaseService.h"
#include "data/database/ProjectDatabase.h"
#include "data/database/ProjectFileTestSupport.h"
#include "data/repositories/ElementTypeRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/ILoginService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/RecordingAnalytics.h"
#include "data/service/IVanrikTelemetry.h"
#include "sqlite/Database.h"
#include "utility/ManualClock.h"
#include "utility/MemoryLogger.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace vanrik::test {

// Forwards to a real database and counts the write transactions begun through it, the statements run through it
// and the values its array queries read.
class CountingDatabase : public IDatabase
{
public:
    explicit CountingDatabase(std::shared_ptr<IDatabase> inner) : m_inner(std::move(inner)) {}
    int transactions = 0;
    int statements = 0;
    long long valuesRead = 0;

    QCoro::Task<void> StartTransaction(bool immediate) override
    {
        ++transactions;
        return m_inner->StartTransaction(immediate);
    }
    void CommitTransaction(bool skipCommit) override { m_inner->CommitTransaction(skipCommit); }
    void RollbackTransaction() noexcept override { m_inner->RollbackTransaction(); }
    bool InTransaction() const override { return m_inner->InTransaction(); }
    QCoro::Task<void> BeginUnit() override
    {
        ++transactions;
        return m_inner->BeginUnit();
    }
    void CommitUnit() override { m_inner->CommitUnit(); }
    void RollbackUnit() noexcept override { m_inner->RollbackUnit(); }
    bool UnitOpen() const override { return m_inner->UnitOpen(); }
    bool UnitJoined() const override { return m_inner->UnitJoined(); }
    void joinUnit(int change) override { m_inner->joinUnit(change); }
    void ExecuteQuery(const QString& sql, const SQLiteParameters& p) override
    {
        ++statements;
        m_inner->ExecuteQuery(sql, p);
    }
    QCoro::Task<void> ExecuteSingle(QString sql, SQLiteParameters p) override
    {
        ++transactions;
        return m_inner->ExecuteSingle(std::move(sql), std::move(p));
    }
    QCoro::Task<void> Write(std::function<void()> unit, std::function<void()> rolledBack) override
    {
        // A part of an open unit is no transaction of its own.
        if (!m_inner->UnitJoined())
            ++transactions;
        return m_inner->Write(std::move(unit), std::move(rolledBack));
    }
    QCoro::Task<void> WhenWritten() override { return m_inner->WhenWritten(); }
    void ExecuteQueryRaw(const QString& sql, const SQLiteParameters& p) override { m_inner->ExecuteQueryRaw(sql, p); }
    qint64 InsertQuery(const QString& sql, const SQLiteParameters& p) override
    {
        ++statements;
        return m_inner->InsertQuery(sql, p);
    }
    int ExecuteCountQuery(const QString& sql, const SQLiteParameters& p) override
    {
        ++statements;
        return m_inner->ExecuteCountQuery(sql, p);
    }
    NText ExecuteStringQuery(const QString& sql, const SQLiteParameters& p) override
    {
        ++statements;
        return m_inner->ExecuteStringQuery(sql, p);
    }
    std::vector<qint64> ExecuteLongArrayQuery(const QString& sql, const SQLiteParameters& p) override
    {
        ++statements;
        std::vector<qint64> values = m_inner->ExecuteLongArrayQuery(sql, p);
        valuesRead += (long long)values.size();
        return values;
    }
    SQLiteReader ExecuteSelectQuery(const QString& sql, const SQLiteParameters& p) override
    {
        ++statements;
        return m_inner->ExecuteSelectQuery(sql, p);
    }
    QCoro::Task<QString> Backup() override { return m_inner->Backup(); }
    QCoro::Task<void> Optimize() override { return m_inner->Optimize(); }
    bool IsOpen() const override { return m_inner->IsOpen(); }
    QString Path() const override { return m_inner->Path(); }
    QString Name() const override { return m_inner->Name(); }
    void Dispose() override { m_inner->Dispose(); }

private:
    std::shared_ptr<IDatabase> m_inner;
};

class FakeLogin : public ILoginService
{
public:
    NText mail;
    int logouts = 0;
    NText LoginMail() const override { return mail; }
    void SetLoginMail(const NText& value) override { mail = value; }
    bool LoggedIn() const override { return mail && !mail->trimmed().isEmpty(); }
    bool LoadingInProgress() const override { return false; }
    bool UsesLegacyLogin() const override { return false; }
    bool LegacyLoginSinceStart() const override { return false; }
    QCoro::Task<LoginAttemptResult> Login(QString, QString) override { co_return LoginAttemptResult::Failed; }
    QCoro::Task<LoginAttemptResult> LoginWithOAuth(std::stop_token) override { co_return LoginAttemptResult::Failed; }
    QCoro::Task<void> RenewLoginTokenIfNeeded() override { co_return; }
    QCoro::Task<void> Logout() override
    {
        ++logouts;
        co_return;
    }
    void ClearLoginState() override { mail.reset(); }
};

class RecordingTelemetry : public IVanrikTelemetry
{
public:
    bool disabled = false;
    std::vector<std::exception_ptr> failures;
    void TrackException(std::exception_ptr failure) noexcept override { failures.push_back(failure); }
    bool TelemetryDisabled() const override { return disabled; }
};

class FakeTagRepository : public ITagRepository
{
public:
    std::vector<std::shared_ptr<ElementTag>> tags;

    std::vector<std::shared_ptr<ElementTag>> GetTags() const override { return tags; }
    std::shared_ptr<ElementTag> GetTag(const QString& name) const override
    {
        for (const auto& t : tags)
            if (ordinalEquals(t->Name(), name))
                return t;
        return nullptr;
    }
    QCoro::Task<std::shared_ptr<VanrikSystem>> CreateSystem(QString name, std::shared_ptr<ActorCategory> category) override
    {
        auto system = std::make_shared<VanrikSystem>(QStringLiteral("A%1").arg(tags.size() + 1, 5, 10, QLatin1Char('0')));
        system->setName(name);
        system->setCategory(std::move(category));
        tags.push_back(system);
        co_return system;
    }
    QCoro::Task<void> DeleteSystem(std::shared_ptr<VanrikSystem> system) override
    {
        std::erase(tags, std::static_pointer_cast<ElementTag>(system));
        co_return;
    }
};

// A new project file in a temporary folder, opened the way a project is opened, with two floors
// (ids 1 and 2) and the types "RM" (sensor) and "BSK" (actuator) in its catalogue.
struct ElementFile
{
    QTemporaryDir dir;
    std::shared_ptr<ProjectDatabase> database;
    std::shared_ptr<CountingDatabase> db;
    std::shared_ptr<FakeLogin> login = std::make_shared<FakeLogin>();
    std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(DateTime(2025, 3, 1, 8, 0, 0, 0, DateTimeKind::Utc), 60);
    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();
    std::shared_ptr<ElementTypeRepository> types;
    std::shared_ptr<FakeTagRepository> tags = std::make_shared<FakeTagRepository>();
    std::shared_ptr<FakeZoneRepository> zones = std::make_shared<FakeZoneRepository>();
    std::shared_ptr<ProjectInfo> projectInfo = std::make_shared<ProjectInfo>();
    std::shared_ptr<ElementDatabaseService> service;
    std::shared_ptr<ElementRepository> repository;
    std::shared_ptr<Floor> floor1 = floorWithId(1, QStringLiteral("EG"));
    std::shared_ptr<Floor> floor2 = floorWithId(2, QStringLiteral("OG"));
    std::shared_ptr<Sensortype> smoke = sensorType(QStringLiteral("RM"));
    std::shared_ptr<Actortype> damper = actorType(QStringLiteral("BSK"));

    ElementFile()
    {
        database = openProjectDatabase(path(), logger, {.skipBackup = true});
        database->ExecuteQueryRaw(QStringLiteral("INSERT INTO Floors (Id, ShortName) VALUES (1, 'EG'), (2, 'OG');"));
        db = std::make_shared<CountingDatabase>(database);
        types = std::make_shared<ElementTypeRepository>(std::make_shared<ElementTypeDatabaseService>(db));
        runSync(types->InsertSensorType(smoke));
        runSync(types->InsertActorType(damper, std::nullopt));
        open();
    }

    ~ElementFile()
    {
        repository.reset();
        service.reset();
        database->Dispose();
    }

    QString path() const { return dir.filePath(QStringLiteral("project.vanrik")); }

    // A fresh service and repository over the same file, as when the project is opened again.
    void open()
    {
        repository.reset();
        service = std::make_shared<ElementDatabaseService>(db, login, telemetry, clock, logger);
        repository = std::make_shared<ElementRepository>(service, types, telemetry, projectInfo, zones, tags, analytics);
    }

    std::vector<PlanElement::Ptr> load()
    {
        open();
        runSync(repository->LoadElementsFromDB({floor1, floor2}, zones.get()));
        return repository->GetList();
    }

    // Rows as another connection to the file sees them once the edits asked for so far are in it, each row's columns
    // joined with "|".
    QStringList rows(const QString& sql) const
    {
        if (database->IsOpen())
            runSync(database->WhenWritten());
        Database reader(nullptr, nullLogger());
        reader.Open(path(), SQLiteOpenMode::ReadOnly);
        QStringList result;
        SQLiteReader r = reader.ExecuteSelectQuery(sql);
        while (r.Read()) {
            QStringList columns;
            for (int i = 0; i < r.FieldCount(); ++i)
                columns.append(r.IsDBNull(i) ? QStringLiteral("NULL") : r.GetString(i).value_or(QString()));
            result.append(columns.join(u'|'));
        }
        r.Dispose();
        reader.Dispose();
        return result;
    }
};

} // namespace vanrik::test
