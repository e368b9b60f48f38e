#include "app/services/ServiceContainer.h"
#include "utility/MemoryLogger.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

using namespace vanrik;

namespace {

std::vector<QString> g_disposed;

struct Disposable
{
    explicit Disposable(QString name) : name(std::move(name)) {}
    void Dispose()
    {
        g_disposed.push_back(name);
        if (name == QStringLiteral("failing"))
            throw InvalidOperationError(QStringLiteral("boom"));
    }
    QString name;
};

struct ISettings { virtual ~ISettings() = default; };
struct Settings final : ISettings, Disposable { Settings() : Disposable(QStringLiteral("settings")) {} };
struct IDb { virtual ~IDb() = default; };
struct Db final : IDb, Disposable { explicit Db(std::shared_ptr<ISettings>) : Disposable(QStringLiteral("db")) {} };
struct IRepo { virtual ~IRepo() = default; };
struct Repo final : IRepo, Disposable
{
    explicit Repo(std::shared_ptr<IDb> db) : Disposable(QStringLiteral("repo")), db(std::move(db)) {}
    std::shared_ptr<IDb> db;
};
struct Checker final : Disposable { explicit Checker(std::shared_ptr<IRepo>) : Disposable(QStringLiteral("checker")) {} };
struct Failing final : Disposable { explicit Failing(std::shared_ptr<IDb>) : Disposable(QStringLiteral("failing")) {} };
struct ViewModel final : Disposable
{
    explicit ViewModel(std::shared_ptr<IRepo> repo) : Disposable(QStringLiteral("vm")), repo(std::move(repo)) {}
    std::shared_ptr<IRepo> repo;
};
struct Plain { };
struct Unregistered { };

struct IRule { virtual ~IRule() = default; virtual int id() const = 0; };
template <int N>
struct Rule final : IRule { int id() const override { return N; } };

ServiceCollection services()
{
    ServiceCollection s;
    s.AddSingleton<ISettings, Settings>();
    s.AddScoped<IDb, Db, ISettings>();
    s.AddScoped<IRepo, Repo, IDb>();
    s.AddScoped<Checker, Checker, IRepo>();
    s.AddScoped<Failing, Failing, IDb>();
    s.AddTransient<ViewModel, ViewModel, IRepo>();
    s.AddTransient<Plain>();
    s.AddScoped<IRule, Rule<1>>();
    s.AddScoped<IRule, Rule<2>>();
    s.AddScoped<IRule, Rule<3>>();
    s.AddArray<IRule>(ServiceLifetime::Scoped);
    s.AddTransient<Rule<7>>();
    return s;
}

class ServiceContainerTest : public ::testing::Test
{
protected:
    void SetUp() override { g_disposed.clear(); }
};

} // namespace

TEST_F(ServiceContainerTest, LifetimesAcrossRootAndScopes)
{
    ServiceContainer root(services());
    auto a = root.CreateScope();
    auto b = root.CreateScope();

    const auto singleton = root.Get<ISettings>();
    EXPECT_EQ(a->Get<ISettings>(), singleton);
    EXPECT_EQ(b->Get<ISettings>(), singleton);

    EXPECT_EQ(a->Get<IRepo>(), a->Get<IRepo>());
    EXPECT_NE(a->Get<IRepo>(), b->Get<IRepo>());
    EXPECT_EQ(std::static_pointer_cast<Repo>(a->Get<IRepo>())->db, a->Get<IDb>());

    // With no project open the root answers from its one root scope, before and after a project.
    const auto rootRepo = root.Get<IRepo>();
    EXPECT_EQ(root.Get<IRepo>(), rootRepo);
    EXPECT_NE(rootRepo, a->Get<IRepo>());
    a->Dispose();
    EXPECT_EQ(root.Get<IRepo>(), rootRepo);

    EXPECT_NE(a->Get<Plain>(), a->Get<Plain>());
}

TEST_F(ServiceContainerTest, UnknownTypes)
{
    ServiceContainer root(services());
    auto scope = root.CreateScope();
    EXPECT_EQ(scope->GetService(typeid(Unregistered)), nullptr);
    try {
        GetRequiredService<Unregistered>(scope.get());
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("No service for type '(anonymous namespace)::Unregistered' has been registered."));
    }
    EXPECT_THROW(GetRequiredService<ISettings>(static_cast<IServiceProvider*>(nullptr)), ArgumentNullError);
    try {
        scope->Require<Unregistered>();
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Service with type (anonymous namespace)::Unregistered not registered"));
    }
    EXPECT_NE(GetRequiredService<ISettings>(scope.get()), nullptr);
}

TEST_F(ServiceContainerTest, ArraysAndMultipleRegistrations)
{
    ServiceContainer root(services());
    auto scope = root.CreateScope();
    const auto rules = GetServices<IRule>(scope.get());
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0]->id(), 1);
    EXPECT_EQ(rules[2]->id(), 3);
    // The type alone is its last registration, the same scoped instance as the array's last element.
    EXPECT_EQ(scope->Get<IRule>(), rules[2]);
    EXPECT_EQ(GetServices<IRule>(scope.get()), rules);
}

TEST_F(ServiceContainerTest, ContainersAnswerForThemselves)
{
    ServiceContainer root(services());
    auto scope = root.CreateScope();
    EXPECT_EQ(scope->Get<IServiceProvider>().get(), static_cast<IServiceProvider*>(scope.get()));
    EXPECT_EQ(scope->Get<IServiceScopeFactory>().get(), static_cast<IServiceScopeFactory*>(&root));
    EXPECT_EQ(root.Get<IServiceProvider>().get(), static_cast<IServiceProvider*>(&root));
    EXPECT_TRUE(root.IsService(typeid(IRepo)));
    EXPECT_FALSE(root.IsService(typeid(Unregistered)));
}

TEST_F(ServiceContainerTest, FailedConstructionLeavesTheSlotEmpty)
{
    int attempts = 0;
    ServiceCollection s;
    s.Add<Plain>(ServiceLifetime::Singleton, [&attempts](ServiceResolver&) {
        if (++attempts == 1)
            throw IOError(QStringLiteral("not yet"));
        return std::make_shared<Plain>();
    });
    ServiceContainer root(s);
    EXPECT_THROW(root.Get<Plain>(), IOError);
    const auto made = root.Get<Plain>();
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(root.Get<Plain>(), made);
    EXPECT_EQ(attempts, 2);
}

TEST_F(ServiceContainerTest, ConcurrentFirstResolveConstructsOnce)
{
    std::atomic<int> made{0};
    ServiceCollection s;
    s.Add<Plain>(ServiceLifetime::Singleton, [&made](ServiceResolver&) {
        ++made;
        return std::make_shared<Plain>();
    });
    ServiceContainer root(s);
    constexpr int kThreads = 8;
    std::latch start(kThreads);
    std::vector<std::shared_ptr<Plain>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            auto scope = root.CreateScope();
            start.arrive_and_wait();
            seen[std::size_t(i)] = scope->Get<Plain>();
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(made.load(), 1);
    for (const auto& p : seen)
        EXPECT_EQ(p, seen[0]);
}

TEST_F(ServiceContainerTest, OnlyDisposableTransientsAreKept)
{
    ServiceContainer root(services());
    std::weak_ptr<ViewModel> vm = root.Get<ViewModel>();
    std::weak_ptr<Plain> plain = root.Get<Plain>();
    EXPECT_FALSE(vm.expired());
    EXPECT_TRUE(plain.expired());
}

TEST_F(ServiceContainerTest, ScopeDisposalStopsConsumersFirstAndTheDatabaseLast)
{
    auto logger = std::make_shared<MemoryLogger>();
    ServiceContainer root(services(), logger);
    root.Get<ISettings>();
    root.Get<IRepo>(); // the root scope's, not the project's
    auto scope = root.CreateScope();
    scope->Get<Failing>();
    scope->Get<ViewModel>();
    scope->Get<ViewModel>();
    // The checker is never resolved in this project.
    g_disposed.clear();

    scope->Dispose();

    const std::vector<QString> expected{QStringLiteral("vm"), QStringLiteral("vm"), QStringLiteral("repo"),
                                        QStringLiteral("failing"), QStringLiteral("db")};
    EXPECT_EQ(g_disposed, expected);
    EXPECT_TRUE(logger->contains(QStringLiteral("Disposing (anonymous namespace)::Failing failed.")));

    scope->Dispose();
    EXPECT_EQ(g_disposed, expected);

    // Closing the root disposes its root scope before the singletons it uses.
    g_disposed.clear();
    root.Dispose();
    EXPECT_EQ(g_disposed, (std::vector<QString>{QStringLiteral("repo"), QStringLiteral("db"), QStringLiteral("settings")}));
}
