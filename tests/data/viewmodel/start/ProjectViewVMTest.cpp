#include "data/viewmodel/start/ProjectViewVM.h"

#include "common/TestSupport.h"
#include "data/database/ProjectDatabase.h"
#include "data/database/ProjectFileErrors.h"
#include "data/history/History.h"
#include "data/service/FixedUserRegion.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/ISystemRequirementsChecker.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikTelemetry.h"
#include "data/settings/SettingsTestSupport.h"
#include "data/strings/Resources.h"
#include "platform/UnpackagedStateSaverFactory.h"
#include "sqlite/SQLiteException.h"

#include "data/viewmodel/AccountStubs.h"

#include <QFile>
#include <deque>
#include <gtest/gtest.h>

namespace vanrik {
namespace {

using test::runSync;

class Boxes final : public IMessageBoxService
{
public:
    struct Box
    {
        QString message;
        QString title;
        bool question = false;
        std::optional<MessageBoxStyleOptions> style;
    };
    std::vector<Box> shown;
    std::deque<MessageBoxResult> answers;

    QCoro::Task<void> Show(QString message, NText title, QVariant, std::optional<qint64>, bool) override
    {
        shown.push_back({message, title.value_or(QString()), false, std::nullopt});
        co_return;
    }
    QCoro::Task<MessageBoxResult> ShowOkCancel(QString message, NText title, NText, NText, QVariant, std::optional<qint64>,
                                               std::optional<MessageBoxStyleOptions>, bool) override
    {
        shown.push_back({message, title.value_or(QString()), true, std::nullopt});
        co_return MessageBoxResult::OK;
    }
    QCoro::Task<MessageBoxResult> ShowYesNo(QString message, NText title, NText, NText, QVariant, std::optional<qint64>,
                                            std::optional<MessageBoxStyleOptions> style, bool) override
    {
        shown.push_back({message, title.value_or(QString()), true, style});
        // Closing the box without a choice answers None.
        MessageBoxResult answer = MessageBoxResult::None;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        co_return answer;
    }
    QCoro::Task<MessageBoxResult> ShowYesNoCancel(QString message, NText title, NText, NText, NText, QVariant,
                                                  std::optional<qint64>, std::optional<MessageBoxStyleOptions> style,
                                                  bool) override
    {
        shown.push_back({message, title.value_or(QString()), true, style});
        // Unscripted, the second choice.
        MessageBoxResult answer = MessageBoxResult::No;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        co_return answer;
    }
};

class Requirements final : public ISystemRequirementsChecker
{
public:
    bool failed = true;
    bool IsRequirementsNotSatisfied() const override { return failed; }
    QString GetWarningMessage(bool) const override { return failed ? QStringLiteral("low memory") : QString(); }
};

class Telemetry final : public IVanrikTelemetry
{
public:
    bool disabled = false;
    int exceptions = 0;
    void TrackException(std::exception_ptr) noexcept override { ++exceptions; }
    bool TelemetryDisabled() const override { return disabled; }
};

class EventDataAnalytics final : public IVanrikAnalytics
{
public:
    QStringList names;
    QList<QMap<QString, QString>> data;
    void TrackEvent(const QString& name, const QMap<QString, QString>& d) noexcept override
    {
        names << name;
        data << d;
    }
};

struct Request
{
    OpenProjectMessage message;
    bool disclaimer;
};

class ProjectViewVMTest : public ::testing::Test
{
protected:
    test::TempXdg xdg;
    test::SettingsFixture fixture;
    std::shared_ptr<AppSettings> settings = fixture.make();
    std::shared_ptr<Boxes> boxes = std::make_shared<Boxes>();
    std::shared_ptr<Requirements> requirements = std::make_shared<Requirements>();
    std::shared_ptr<Telemetry> telemetry = std::make_shared<Telemetry>();
    std::shared_ptr<EventDataAnalytics> analytics = std::make_shared<EventDataAnalytics>();
    QStringList held;
    std::vector<Request> requests;
    std::function<void(const OpenProjectMessage&)> onRequest;
    std::shared_ptr<test::StubLogin> login;
    std::shared_ptr<test::StubAvatar> avatar;
    std::shared_ptr<IUserRegion> region;

    void SetUp() override { settings->InitializationTask().get(); }

    std::unique_ptr<ProjectViewVM> make()
    {
        ProjectViewVMServices s;
        s.settings = settings;
        s.history = std::make_shared<History>(*settings, fixture.clock);
        s.messages = boxes;
        s.requirements = requirements;
        s.telemetry = telemetry;
        s.analytics = analytics;
        s.logger = fixture.log;
        s.stateSavers = std::make_shared<UnpackagedStateSaverFactory>();
        s.clock = fixture.clock;
        s.heldElsewhere = [this](const QString& path) { return held.contains(path); };
        s.login = login;
        s.avatar = avatar;
        s.region = region;
        auto vm = std::make_unique<ProjectViewVM>(s);
        vm->OpenProjectNow.connect([this](const OpenProjectMessage& m, bool due) {
            requests.push_back({m, due});
            if (onRequest)
                onRequest(m);
        });
        return vm;
    }

    QString project(const QString& name, bool create = true)
    {
        const QString path = xdg.file(name);
        if (create) {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        return path;
    }

    void accepted(std::int64_t ticksAgo)
    {
        settings->Set(QStringLiteral("LastTimeDisclaimerAccepted"),
                      std::optional<DateTimeOffset>(DateTimeOffset::fromUtc(
                          DateTime(fixture.clock->utcNow().ticks() - ticksAgo, DateTimeKind::Utc))));
    }

    QStringList listed(const ProjectViewVM& vm) const
    {
        QStringList paths;
        for (const auto& e : vm.LastUsedProjects())
            paths << e->Path();
        return paths;
    }
    QStringList offered(const ProjectViewVM& vm) const
    {
        QStringList paths;
        for (const auto& e : vm.LastUsedProjects())
            if (e->SuggestOpenAsLastProject())
                paths << e->Path();
        return paths;
    }
};

TEST_F(ProjectViewVMTest, TheDisclaimerIsDueWhenUnsetOrOlderThanADay)
{
    auto vm = make();
    const QString path = project(QStringLiteral("a.vanrik"));
    struct Case
    {
        std::optional<std::int64_t> ago;
        bool due;
    };
    const Case cases[] = {{std::nullopt, true},
                          {23 * DateTime::TicksPerHour, false},
                          {DateTime::TicksPerDay, false},
                          {DateTime::TicksPerDay + DateTime::TicksPerSecond, true}};
    for (const auto& c : cases) {
        if (c.ago)
            accepted(*c.ago);
        requests.clear();
        runSync(vm->OpenProject(path, false));
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].disclaimer, c.due) << (c.ago ? *c.ago : -1);
    }
}

TEST_F(ProjectViewVMTest, TheLastProjectIsOfferedWhileOpenAndYoungerThanTenDays)
{
    const QString older = project(QStringLiteral("older.vanrik"));
    const QString newest = project(QStringLiteral("newest.vanrik"));
    settings->AddRecentProject(older);
    fixture.clock->advanceMs(1000);
    settings->AddRecentProject(newest);
    auto vm = make();

    fixture.clock->advance(9 * DateTime::TicksPerDay);
    vm->Loaded();
    EXPECT_EQ(listed(*vm), (QStringList{newest, older}));
    EXPECT_EQ(offered(*vm), QStringList{newest});

    fixture.clock->advance(DateTime::TicksPerDay);
    vm->ShouldOfferLastProject();
    EXPECT_TRUE(offered(*vm).isEmpty());
}

TEST_F(ProjectViewVMTest, DecliningTheOfferKeepsItAway)
{
    const QString path = project(QStringLiteral("a.vanrik"));
    settings->AddRecentProject(path);
    auto vm = make();
    vm->Loaded();
    ASSERT_EQ(offered(*vm), QStringList{path});
    runSync(vm->CloseLastOpenProject());
    EXPECT_TRUE(offered(*vm).isEmpty());
    auto again = make();
    again->Loaded();
    EXPECT_TRUE(offered(*again).isEmpty());
    EXPECT_EQ(listed(*vm), QStringList{path});
}

TEST_F(ProjectViewVMTest, OpeningAMissingEntryTellsForgetsAndWithdrawsTheOffer)
{
    const QString kept = project(QStringLiteral("kept.vanrik"));
    const QString gone = project(QStringLiteral("gone.vanrik"));
    settings->AddRecentProject(kept);
    settings->SetMostRecentProjectClosed();
    fixture.clock->advanceMs(1000);
    settings->AddRecentProject(gone);
    auto vm = make();
    vm->Loaded();
    QFile::remove(gone);

    runSync(vm->OpenFromHistory(vm->LastUsedProjects()[0]));
    EXPECT_TRUE(requests.empty());
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].message, Resources::Text(u"ProjectViewVM_ProjectNotFound"));
    EXPECT_EQ(boxes->shown[0].title, Resources::Text(u"ProjectViewVM_ErrorTitle"));
    EXPECT_EQ(listed(*vm), QStringList{kept});
    EXPECT_TRUE(fixture.log->contains(QStringLiteral("Project will be marked as not found: ") + gone));

    // Neither the stored list nor the offer brings it back.
    vm->Loaded();
    EXPECT_EQ(listed(*vm), QStringList{kept});
    EXPECT_TRUE(offered(*vm).isEmpty());
}

TEST_F(ProjectViewVMTest, ReadOnlyFlagsFollowTheRoad)
{
    const QString path = project(QStringLiteral("a.vanrik"));
    settings->AddRecentProject(path);
    auto vm = make();
    vm->Loaded();
    const auto entry = vm->LastUsedProjects()[0];
    struct Case
    {
        const char* road;
        std::function<QCoro::Task<void>()> run;
        bool readOnly;
        bool force;
    };
    const Case cases[] = {
        {"list", [&] { return vm->OpenFromHistory(entry); }, false, false},
        {"list read-only", [&] { return vm->OpenFromHistoryReadOnly(entry); }, true, true},
        {"file", [&] { return vm->OpenProject(path, false); }, false, false},
        {"file read-only", [&] { return vm->OpenProject(path, true); }, true, true},
    };
    for (const auto& c : cases) {
        requests.clear();
        runSync(c.run());
        ASSERT_EQ(requests.size(), 1u) << c.road;
        const auto& m = requests[0].message;
        EXPECT_EQ(m.ReadOnly, c.readOnly) << c.road;
        EXPECT_EQ(m.ForceReadOnly, c.force) << c.road;
        EXPECT_FALSE(m.CreateNew) << c.road;
        EXPECT_EQ(m.PreferredIcons, PreferredIcons::None) << c.road;
        EXPECT_EQ(m.Path, path) << c.road;
        EXPECT_EQ(vm->LastMessage(), m) << c.road;
    }
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(ProjectViewVMTest, TheStartPathOpensOnce)
{
    auto vm = make();
    vm->SetStartPath(project(QStringLiteral("a.vanrik"), false));
    runSync(vm->OpenPredefinedProject());
    runSync(vm->OpenPredefinedProject());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(vm->StartPath().isEmpty());
}

TEST_F(ProjectViewVMTest, EveryCreationAsksForTheSymbols)
{
    auto vm = make();
    // The Swiss button gives the Swiss symbols; the other button, and closing the box without a choice, the
    // international ones: the project is created in every case.
    boxes->answers = {MessageBoxResult::Yes, MessageBoxResult::No, MessageBoxResult::None};
    runSync(vm->CreateAndOpenProject(project(QStringLiteral("a.vanrik"), false), false));
    runSync(vm->CreateAndOpenProject(project(QStringLiteral("b.vanrik-quillet"), false), true));
    const QString closed = project(QStringLiteral("c.vanrik"));
    runSync(vm->CreateAndOpenProject(closed, false));
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].message.PreferredIcons, PreferredIcons::Swiss);
    EXPECT_EQ(requests[1].message.PreferredIcons, PreferredIcons::International);
    EXPECT_EQ(requests[2].message.PreferredIcons, PreferredIcons::International);
    EXPECT_EQ(requests[2].message.Path, closed);
    for (const auto& request : requests)
        EXPECT_TRUE(request.message.CreateNew);
    EXPECT_FALSE(requests[0].message.Quillet);
    EXPECT_TRUE(requests[1].message.Quillet);
    EXPECT_EQ(analytics->names.count(QStringLiteral("SwissChoice_International")), 2);
    ASSERT_EQ(boxes->shown.size(), 3u);
    EXPECT_EQ(boxes->shown[0].title, Resources::Text(u"ProjectViewVM_IconChoiceTitle"));
    const MessageBoxStyleOptions red{VanrikColor(255, 0, 0, 255), VanrikColor(255, 255, 255, 255),
                                     MessageBoxStyleOptions::Button::Close};
    EXPECT_EQ(boxes->shown[0].style, red);
}

// Enter answers with the symbols of the market the installation serves; the question is asked either way.
TEST_F(ProjectViewVMTest, TheSymbolQuestionDefaultsToTheInstallationsMarket)
{
    struct Case
    {
        std::shared_ptr<IUserRegion> region;
        MessageBoxStyleOptions::Button enter;
    };
    const Case cases[] = {
        {std::make_shared<FixedUserRegion>(QStringLiteral("de-CH")), MessageBoxStyleOptions::Button::Primary},
        {std::make_shared<FixedUserRegion>(QStringLiteral("de-DE")), MessageBoxStyleOptions::Button::Close},
        {nullptr, MessageBoxStyleOptions::Button::Close},
    };
    for (const Case& c : cases) {
        region = c.region;
        boxes->shown.clear();
        boxes->answers = {MessageBoxResult::No};
        auto vm = make();
        runSync(vm->CreateAndOpenProject(project(QStringLiteral("a.vanrik"), false), false));
        ASSERT_EQ(boxes->shown.size(), 1u);
        ASSERT_TRUE(boxes->shown[0].style);
        EXPECT_EQ(boxes->shown[0].style->DefaultButton, c.enter) << (c.region ? c.region->Region().toStdString() : "none");
    }
}

TEST_F(ProjectViewVMTest, UsageEventsOnlyWhenAllowed)
{
    auto vm = make();
    boxes->answers = {MessageBoxResult::Yes};
    runSync(vm->CreateAndOpenProject(project(QStringLiteral("a.vanrik"), false), false));
    EXPECT_EQ(analytics->names,
              (QStringList{QStringLiteral("NewProject"), QStringLiteral("SwissChoice_Swiss"), QStringLiteral("ProjectSelected")}));
    const QMap<QString, QString> selected{{QStringLiteral("CreateNew"), QStringLiteral("True")},
                                          {QStringLiteral("DriveType"), analytics->data.back().value(QStringLiteral("DriveType"))},
                                          {QStringLiteral("ForceReadOnly"), QStringLiteral("False")},
                                          {QStringLiteral("ReadOnly"), QStringLiteral("False")},
                                          {QStringLiteral("Quillet"), QStringLiteral("False")},
                                          {QStringLiteral("PreferredIcons"), QStringLiteral("Swiss")}};
    EXPECT_EQ(analytics->data.back(), selected);
    EXPECT_FALSE(selected.value(QStringLiteral("DriveType")).isEmpty());

    analytics->names.clear();
    telemetry->disabled = true;
    runSync(vm->CreateAndOpenProject(project(QStringLiteral("b.vanrik"), false), false));
    runSync(vm->OpenProject(project(QStringLiteral("b.vanrik"), false), false));
    EXPECT_TRUE(analytics->names.isEmpty());
    EXPECT_EQ(requests.size(), 3u);
}

TEST_F(ProjectViewVMTest, CreatingOverAFreeFileKeepsItForNowAndOverAHeldFileIsRefused)
{
    auto vm = make();
    // The file goes only when the new project takes its place.
    const QString free = project(QStringLiteral("free.vanrik"));
    runSync(vm->CreateAndOpenProject(free, false));
    EXPECT_TRUE(QFile::exists(free));
    EXPECT_EQ(requests.size(), 1u);

    const QString locked = project(QStringLiteral("locked.vanrik"));
    {
        QFile lock(ProjectDatabase::LockFilePathFor(locked));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    }
    const QString keyed = project(QStringLiteral("keyed.vanrik"));
    held << keyed;
    boxes->shown.clear();
    for (const QString& path : {locked, keyed}) {
        runSync(vm->CreateAndOpenProject(path, false));
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }
    EXPECT_EQ(requests.size(), 1u);
    ASSERT_EQ(boxes->shown.size(), 2u);
    EXPECT_EQ(boxes->shown[0].message, Resources::Text(u"ProjectViewVM_CannotOverwrite"));
    EXPECT_EQ(boxes->shown[0].title, Resources::Text(u"ProjectViewVM_CreateErrorTitle"));
}

TEST_F(ProjectViewVMTest, OpenFailuresOfTheHandOverAreShown)
{
    auto vm = make();
    const QString path = project(QStringLiteral("a.vanrik"));
    onRequest = [](const OpenProjectMessage&) { throw DatabaseFileLockedException(); };
    runSync(vm->OpenProject(path, false));
    onRequest = [](const OpenProjectMessage&) { throw SQLiteException(QStringLiteral("disk I/O error"), SQLiteExceptionSubType::SQLITE_GENERAL, 10); };
    runSync(vm->OpenProject(path, false));
    ASSERT_EQ(boxes->shown.size(), 2u);
    EXPECT_EQ(boxes->shown[0].message, Resources::Text(u"ProjectViewVM_FileLocked"));
    EXPECT_EQ(boxes->shown[1].message, Resources::Text(u"ProjectViewVM_CannotOpen"));
    // A German program titles its failures in German.
    EXPECT_EQ(boxes->shown[0].title, QStringLiteral("Fehler"));
    EXPECT_EQ(boxes->shown[1].title, QStringLiteral("Fehler"));
    EXPECT_EQ(telemetry->exceptions, 1);
    onRequest = [](const OpenProjectMessage&) { throw InvalidOperationError(QStringLiteral("bug")); };
    EXPECT_THROW(runSync(vm->OpenProject(path, false)), InvalidOperationError);
}

TEST_F(ProjectViewVMTest, EntriesShowNameFolderDateAndKind)
{
    const QString regular = project(QStringLiteral("Schule Nord.vanrik"));
    settings->AddRecentProject(regular);
    fixture.clock->advanceMs(1000);
    settings->AddRecentProject(project(QStringLiteral("q.VANRIK-Quillet")));
    fixture.clock->advanceMs(1000);
    settings->AddRecentProject(xdg.file(QStringLiteral("missing.vanrik")));
    auto vm = make();
    vm->Loaded();
    const auto& list = vm->LastUsedProjects();
    ASSERT_EQ(list.Count(), 3);
    EXPECT_TRUE(list[1]->IsQuilletProject());
    EXPECT_FALSE(list[2]->IsQuilletProject());
    EXPECT_EQ(list[2]->ProjectName(), QStringLiteral("Schule Nord"));
    EXPECT_EQ(list[2]->FolderPath(), xdg.path());
    const QDateTime when(QDate(2026, 2, 3), QTime(14, 5));
    list[2]->SetModifiedDate(when);
    EXPECT_EQ(list[2]->LastChangedGermanString(), QStringLiteral("Änderungsdatum: 03.02.26 14:05"));
    EXPECT_FALSE(list[0]->ModifiedDate());
    EXPECT_TRUE(list[0]->LastChangedGermanString().isEmpty());
}

TEST_F(ProjectViewVMTest, TheClosedRequirementsBarReachesTheNextPageOnly)
{
    auto first = make();
    EXPECT_TRUE(first->ShouldShowInfoBar());
    first->CloseSystemRequirements();
    EXPECT_FALSE(first->ShouldShowInfoBar());
    EXPECT_FALSE(make()->ShouldShowInfoBar());
    EXPECT_TRUE(make()->ShouldShowInfoBar());
}

TEST_F(ProjectViewVMTest, TheLegacyReminderAndTheSignInUpkeep)
{
    login = std::make_shared<test::StubLogin>();
    avatar = std::make_shared<test::StubAvatar>();
    avatar->calls = login->calls;
    login->mail = QStringLiteral("erika@example.org");
    login->legacy = true;
    auto vm = make();
    EXPECT_TRUE(vm->ShowLegacySignInReminder());
    login->legacySinceStart = true;
    EXPECT_FALSE(vm->ShowLegacySignInReminder());
    login->legacySinceStart = false;
    vm->SetShowLegacySignInReminder(false);
    EXPECT_FALSE(vm->ShowLegacySignInReminder());
    vm->SetShowLegacySignInReminder(true);
    EXPECT_TRUE(vm->ShowLegacySignInReminder());
    login->legacy = false;
    EXPECT_FALSE(vm->ShowLegacySignInReminder());

    vm->RenewLoginIfNeeded();
    runSync(vm->Logout());
    EXPECT_EQ(*login->calls, (QStringList{QStringLiteral("renew"), QStringLiteral("avatar"), QStringLiteral("logout")}));
}

} // namespace
} // namespace vanrik
