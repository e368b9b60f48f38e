#include "common/TestSupport.h"
#include "data/repositories/IProjectRepository.h"
#include "data/service/IExplorerService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IVanrikTelemetry.h"
#include "data/viewmodel/project/CreateBackupVM.h"
#include "sqlite/SQLiteException.h"
#include "utility/Errors.h"

#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

class BackupProjectRepository : public IProjectRepository
{
public:
    // Yields the backup path, or throws what the test asks for.
    std::function<QString()> backup = [] { return QStringLiteral("/p/Plan 2026-12-16 10-00-00.vanrik"); };
    std::shared_ptr<vanrik::Project> Project() const override { return nullptr; }
    void setProject(std::shared_ptr<vanrik::Project>) override {}
    QCoro::Task<void> Initialize(QString, bool, bool) override { co_return; }
    QCoro::Task<QString> BackupDatabase() override { co_return backup(); }
};

class FakeMessages : public IMessageBoxService
{
public:
    std::vector<std::pair<QString, NText>> shown;
    QCoro::Task<void> Show(QString message, NText title, QVariant, std::optional<qint64>, bool) override
    {
        shown.emplace_back(message, title);
        co_return;
    }
    QCoro::Task<MessageBoxResult> ShowOkCancel(QString, NText, NText, NText, QVariant, std::optional<qint64>,
                                               std::optional<MessageBoxStyleOptions>, bool) override
    {
        co_return MessageBoxResult{};
    }
    QCoro::Task<MessageBoxResult> ShowYesNo(QString, NText, NText, NText, QVariant, std::optional<qint64>,
                                            std::optional<MessageBoxStyleOptions>, bool) override
    {
        co_return MessageBoxResult{};
    }
    QCoro::Task<MessageBoxResult> ShowYesNoCancel(QString, NText, NText, NText, NText, QVariant, std::optional<qint64>,
                                                  std::optional<MessageBoxStyleOptions>, bool) override
    {
        co_return MessageBoxResult{};
    }
};

class FakeExplorer : public IExplorerService
{
public:
    std::vector<QString> opened;
    QCoro::Task<bool> OpenFolder(QString path) override
    {
        opened.push_back(path);
        co_return true;
    }
    QCoro::Task<void> AddPathToWindowsMostRecent(QString) override { co_return; }
};

class FakeTelemetry : public IVanrikTelemetry
{
public:
    int tracked = 0;
    void TrackException(std::exception_ptr) noexcept override { ++tracked; }
    bool TelemetryDisabled() const override { return false; }
};

struct CreateBackupFixture
{
    QLocale oldLocale;
    std::shared_ptr<BackupProjectRepository> project = std::make_shared<BackupProjectRepository>();
    std::shared_ptr<FakeMessages> messages = std::make_shared<FakeMessages>();
    std::shared_ptr<FakeExplorer> explorer = std::make_shared<FakeExplorer>();
    std::shared_ptr<FakeTelemetry> telemetry = std::make_shared<FakeTelemetry>();
    std::vector<QString> changes;

    CreateBackupFixture() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~CreateBackupFixture() { QLocale::setDefault(oldLocale); }

    std::unique_ptr<CreateBackupVM> make(const QString& projectPath = QStringLiteral("/p/Plan.vanrik"))
    {
        auto vm = std::make_unique<CreateBackupVM>(project, messages, explorer, telemetry, projectPath);
        vm->PropertyChanged.connect([this](const QString& name) { changes.push_back(name); });
        return vm;
    }
};

} // namespace

TEST(CreateBackupVMTest, SuccessKeepsThePathAndShowsTheNote)
{
    CreateBackupFixture f;
    auto vm = f.make();
    runSync(vm->CreateDatabaseBackup());
    EXPECT_EQ(vm->LastBackupPath(), QStringLiteral("/p/Plan 2026-12-16 10-00-00.vanrik"));
    EXPECT_TRUE(vm->BackupSuccessVisible());
    EXPECT_FALSE(vm->DoingBackup());
    EXPECT_TRUE(f.messages->shown.empty());
    EXPECT_EQ(f.telemetry->tracked, 0);
    EXPECT_EQ(f.changes, (std::vector<QString>{QStringLiteral("DoingBackup"), QStringLiteral("BackupSuccessVisible"),
                                               QStringLiteral("DoingBackup")}));
}

TEST(CreateBackupVMTest, DatabaseFailuresAreReportedAndShownOnce)
{
    const std::vector<std::pair<const char*, std::function<QString()>>> cases = {
        {"sqlite", [] () -> QString { throw SQLiteException(QStringLiteral("disk I/O error"), SQLiteExceptionSubType::SQLITE_GENERAL, 10); }},
        {"lock time-out", [] () -> QString { throw TimeoutError(QStringLiteral("Could not acquire transaction lock in a reasonable time.")); }},
        {"no copy beside the project", [] () -> QString { throw IOError(QStringLiteral("Could not create a file beside '/p/Plan.vanrik': Permission denied")); }},
    };
    for (const auto& [name, failure] : cases) {
        SCOPED_TRACE(name);
        CreateBackupFixture f;
        auto vm = f.make();
        runSync(vm->CreateDatabaseBackup());  // a success first, so the failure has a note to hide
        f.project->backup = failure;
        runSync(vm->CreateDatabaseBackup());
        EXPECT_FALSE(vm->BackupSuccessVisible());
        EXPECT_FALSE(vm->DoingBackup());
        EXPECT_EQ(f.telemetry->tracked, 1);
        ASSERT_EQ(f.messages->shown.size(), 1u);
        EXPECT_EQ(f.messages->shown[0].first, QStringLiteral("Es ist ein Fehler beim Erstellen der Sicherheitskopie aufgetreten."));
        EXPECT_FALSE(f.messages->shown[0].second.has_value());
    }
}

TEST(CreateBackupVMTest, OtherFailuresPropagateAndEndTheBackup)
{
    CreateBackupFixture f;
    auto vm = f.make();
    f.project->backup = []() -> QString { throw InvalidOperationError(QStringLiteral("boom")); };
    EXPECT_THROW(runSync(vm->CreateDatabaseBackup()), InvalidOperationError);
    EXPECT_FALSE(vm->DoingBackup());
    EXPECT_FALSE(vm->BackupSuccessVisible());
    EXPECT_EQ(f.telemetry->tracked, 0);
    EXPECT_TRUE(f.messages->shown.empty());
}

TEST(CreateBackupVMTest, BackupFolderIsTheLastBackupThenTheProjectThenEmpty)
{
    CreateBackupFixture f;
    auto withoutProject = f.make(QString());
    runSync(withoutProject->OpenBackupFolder());
    auto vm = f.make();
    runSync(vm->OpenBackupFolder());
    runSync(vm->CreateDatabaseBackup());
    runSync(vm->OpenBackupFolder());
    EXPECT_EQ(f.explorer->opened, (std::vector<QString>{QString(), QStringLiteral("/p/Plan.vanrik"),
                                                        QStringLiteral("/p/Plan 2026-12-16 10-00-00.vanrik")}));
}
