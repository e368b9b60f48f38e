#include "common/TestSupport.h"
#include "utility/AsyncMutex.h"
#include "utility/NText.h"
#include "utility/ManualRelayCommand.h"
#include "utility/ViewModelBase.h"
#include "utility/WeakEvent.h"
#include "utility/WeakEventListener.h"

#include <QCoroTimer>
#include <thread>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace vanrik;

namespace {

template <typename T>
class Holder : public ViewModelBase
{
public:
    static constexpr const char* ValueProperty = "Value";
    explicit Holder(T initial) : m_value(std::move(initial)) {}
    const T& value() const { return m_value; }
    void setValue(T v) { Set(m_value, std::move(v), ValueProperty); }

private:
    T m_value;
};

// Sets `to` over `from` and reports whether PropertyChanged fired (and with which name).
template <typename T>
bool notifies(T from, T to)
{
    Holder<T> h(std::move(from));
    int count = 0;
    h.PropertyChanged.connect([&](const QString& name) {
        EXPECT_EQ(name, QStringLiteral("Value"));
        ++count;
    });
    h.setValue(std::move(to));
    return count == 1;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(ViewModelBase, SetNotifiesOnlyOnRealChange)
{
    QString a = QStringLiteral("Floor 1");
    QString b = QStringLiteral("Floor ") + QString::number(1); // another buffer, same content
    ASSERT_NE(a.constData(), b.constData());

    const DateTimeOffset noon(DateTime(2024, 5, 1, 12, 0, 0), 120);

    struct Case { const char* name; bool expected; bool actual; };
    const Case cases[] = {
        {"equal text of another buffer", false, notifies(a, b)},
        {"other text", true, notifies(a, QStringLiteral("Floor 2"))},
        {"NaN over NaN", false, notifies(kNaN, kNaN)},
        {"NaN over number", true, notifies(1.0, kNaN)},
        {"0 over -0", false, notifies(0.0, -0.0)},
        {"float NaN over NaN", false, notifies(std::nanf(""), std::nanf(""))},
        {"vector with NaN", false, notifies(QVector2D(kNaN, 1), QVector2D(kNaN, 1))},
        {"vector component", true, notifies(QVector2D(0, 1), QVector2D(0, 2))},
        {"empty to present 0", true, notifies(std::optional<double>(), std::optional<double>(0.0))},
        {"empty to empty", false, notifies(std::optional<int>(), std::optional<int>())},
        {"present NaN to NaN", false, notifies(std::optional<double>(kNaN), std::optional<double>(kNaN))},
        {"null text to empty text", true, notifies(NText(), NText(QString()))},
        {"same ticks, other kind", false,
         notifies(DateTime(1000, DateTimeKind::Utc), DateTime(1000, DateTimeKind::Local))},
        {"same instant, other offset", false, notifies(noon, noon.toOffset(0))},
        {"other instant", true, notifies(noon, DateTimeOffset(DateTime(2024, 5, 1, 12, 0, 1), 120))},
        {"same guid bytes", false, notifies(Guid::parse(QStringLiteral("00000000-0000-0000-0000-000000000001")),
                                            Guid::parse(QStringLiteral("00000000-0000-0000-0000-000000000001")))},
        {"int64", true, notifies<qint64>(1, 2)},
        {"bool", false, notifies(true, true)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(ViewModelBase, SetKeepsOldOffsetForSameInstantAndNotifiesAfterAssigning)
{
    const DateTimeOffset old(DateTime(2024, 5, 1, 12, 0, 0), 120);
    Holder<DateTimeOffset> h(old);
    h.setValue(old.toOffset(0));
    EXPECT_EQ(h.value().offsetMinutes(), 120);

    Holder<int> n(1);
    int seen = 0;
    n.PropertyChanged.connect([&](const QString&) { seen = n.value(); });
    n.setValue(7);
    EXPECT_EQ(seen, 7);
}

TEST(ViewModelBase, SharedObjectsCompareByIdentity)
{
    auto first = std::make_shared<int>(5);
    auto twin = std::make_shared<int>(5);
    EXPECT_FALSE(notifies(first, first));
    EXPECT_TRUE(notifies(first, twin));
    EXPECT_TRUE(notifies(std::shared_ptr<int>(), first));
    EXPECT_FALSE(notifies(std::shared_ptr<int>(), std::shared_ptr<int>()));
}

TEST(ViewModelBase, HandlerFailureReachesTheSetterAndStopsLaterHandlers)
{
    Holder<int> h(0);
    bool secondCalled = false;
    h.PropertyChanged.connect([](const QString&) { throw InvalidOperationError(QStringLiteral("boom")); });
    h.PropertyChanged.connect([&](const QString&) { secondCalled = true; });
    EXPECT_THROW(h.setValue(1), InvalidOperationError);
    EXPECT_EQ(h.value(), 1);
    EXPECT_FALSE(secondCalled);
}

TEST(ManualRelayCommand, EnablementByFlag)
{
    int changed = 0;
    ManualRelayCommand enabled([](const QVariant&) {}, true);
    EXPECT_TRUE(enabled.CanExecute());
    EXPECT_TRUE(enabled.CanExecute(QVariant(42)));

    ManualRelayCommand cmd([](const QVariant&) {}, false);
    cmd.CanExecuteChanged.connect([&] { ++changed; });
    EXPECT_FALSE(cmd.CanExecute());
    cmd.setIsEnabled(false);
    EXPECT_EQ(changed, 0);
    cmd.setIsEnabled(true);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(cmd.CanExecute());
    cmd.RefreshEnabledStatus(); // nothing to ask
    EXPECT_EQ(changed, 1);
}

TEST(ManualRelayCommand, PredicateIgnoresFlagAndRefreshAlwaysAnnounces)
{
    int changed = 0;
    ManualRelayCommand cmd([](const QVariant&) {}, [](const QVariant& p) { return p.toInt() > 0; });
    cmd.CanExecuteChanged.connect([&] { ++changed; });
    cmd.setIsEnabled(true);
    EXPECT_FALSE(cmd.CanExecute(QVariant(0)));
    EXPECT_TRUE(cmd.CanExecute(QVariant(3)));
    changed = 0;
    cmd.RefreshEnabledStatus();
    cmd.RefreshEnabledStatus();
    EXPECT_EQ(changed, 2);
}

TEST(ManualRelayCommand, QueryIsReadAtConstructionAndOnRefresh)
{
    bool state = true;
    int changed = 0;
    ManualRelayCommand cmd([](const QVariant&) {}, [&] { return state; });
    cmd.CanExecuteChanged.connect([&] { ++changed; });
    EXPECT_TRUE(cmd.IsEnabled());
    cmd.RefreshEnabledStatus();
    EXPECT_EQ(changed, 0);
    state = false;
    cmd.RefreshEnabledStatus();
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(cmd.CanExecute());
}

TEST(ManualRelayCommand, ExecuteIgnoresEnablementAndLazyCreationKeepsFirst)
{
    QVariant got;
    ManualRelayCommand cmd([&](const QVariant& p) { got = p; }, false);
    cmd.Execute(QVariant(QStringLiteral("x")));
    EXPECT_EQ(got.toString(), QStringLiteral("x"));

    std::shared_ptr<ManualRelayCommand> field;
    auto& first = ManualRelayCommand::CreateRelayCommand(field, [](const QVariant&) {}, true);
    ManualRelayCommand* firstPtr = first.get();
    auto& second = ManualRelayCommand::CreateRelayCommand(field, [](const QVariant&) {}, false);
    EXPECT_EQ(second.get(), firstPtr);
    EXPECT_TRUE(second->IsEnabled());
}

namespace {
struct Listener
{
    int calls = 0;
};
} // namespace

TEST(WeakEventListener, DetachesOnceListenerIsGone)
{
    Holder<int> source(0);
    auto listener = std::make_shared<Listener>();
    auto weak = AddWeakPropertyChangedListener(source, listener, [](Listener& l, Holder<int>& sender, const QString& name) {
        EXPECT_EQ(name, QStringLiteral("Value"));
        EXPECT_EQ(sender.value(), 1);
        ++l.calls;
    });
    source.setValue(1);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(source.PropertyChanged.handlerCount(), 1u);

    std::weak_ptr<WeakEventListener<Listener, Holder<int>, QString>> watch = weak;
    weak.reset();
    listener.reset(); // the subscription must not keep it alive
    source.setValue(2); // detaches, calls nothing
    EXPECT_EQ(source.PropertyChanged.handlerCount(), 0u);
    EXPECT_TRUE(watch.expired());
}

TEST(WeakEventListener, DetachTwiceRemovesOnceAndNullInstanceFails)
{
    Holder<int> source(0);
    auto listener = std::make_shared<Listener>();
    source.PropertyChanged.connect([](const QString&) {});
    auto weak = AddWeakPropertyChangedListener(source, listener, [](Listener& l, Holder<int>&, const QString&) { ++l.calls; });
    EXPECT_EQ(source.PropertyChanged.handlerCount(), 2u);
    weak->Detach();
    weak->Detach();
    EXPECT_EQ(source.PropertyChanged.handlerCount(), 1u);
    source.setValue(1);
    EXPECT_EQ(listener->calls, 0);

    try {
        WeakEventListener<Listener, Holder<int>, QString> bad{std::shared_ptr<Listener>()};
        FAIL() << "expected failure";
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.paramName(), QStringLiteral("instance"));
    }
}

TEST(WeakEvent, RaisesLivingHandlersInOrderAndPrunesDead)
{
    WeakEvent<int> event;
    std::vector<int> order;
    auto first = WeakEvent<int>::makeHandler([&](void*, const int& v) { order.push_back(v); });
    auto second = WeakEvent<int>::makeHandler([&](void*, const int& v) { order.push_back(v * 10); });
    event.add(first);
    event.add(second);
    event.add(WeakEvent<int>::makeHandler([&](void*, const int&) { order.push_back(-1); })); // dies at once
    event.Raise(nullptr, 2);
    EXPECT_EQ(order, (std::vector<int>{2, 20}));
    EXPECT_EQ(event.entryCount(), 2u);

    // A handler added during a raise counts from the next one.
    std::shared_ptr<WeakEvent<int>::Handler> late;
    auto adder = WeakEvent<int>::makeHandler([&](void*, const int&) {
        if (!late) {
            late = WeakEvent<int>::makeHandler([&](void*, const int&) { order.push_back(99); });
            event.add(late);
        }
    });
    event.add(adder);
    order.clear();
    event.Raise(nullptr, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 10}));
    order.clear();
    event.Raise(nullptr, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 10, 99}));
}

namespace {
QCoro::Task<void> holdFor(AsyncMutex& mutex, std::vector<QString>& log, QString name, QTimer* gate)
{
    auto lock = co_await mutex.LockAsync();
    log.push_back(name + QStringLiteral(" in"));
    if (gate)
        co_await qCoro(gate).waitForTimeout();
    log.push_back(name + QStringLiteral(" out"));
}
} // namespace

TEST(AsyncMutex, SecondLockWaitsForFirstAndWaitersAreServedInOrder)
{
    AsyncMutex mutex;
    std::vector<QString> log;
    QTimer gate; // fires once the event loop runs
    gate.setSingleShot(true);
    gate.start(0);
    auto a = holdFor(mutex, log, QStringLiteral("a"), &gate);
    auto b = holdFor(mutex, log, QStringLiteral("b"), nullptr);
    auto c = holdFor(mutex, log, QStringLiteral("c"), nullptr);
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("a in")}));
    test::runSync(std::move(a));
    test::runSync(std::move(b));
    test::runSync(std::move(c));
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("a in"), QStringLiteral("a out"), QStringLiteral("b in"),
                                          QStringLiteral("b out"), QStringLiteral("c in"), QStringLiteral("c out")}));
}

TEST(AsyncMutex, LockIsReleasedOnFailureAndDisposeIsOnce)
{
    AsyncMutex mutex;
    auto failing = [&]() -> QCoro::Task<void> {
        auto lock = co_await mutex.LockAsync();
        throw InvalidOperationError(QStringLiteral("inside"));
    };
    EXPECT_THROW(test::runSync(failing()), InvalidOperationError);

    auto lock = test::runSync(mutex.LockAsync());
    lock.Dispose();
    lock.Dispose();
    auto again = test::runSync(mutex.LockAsync());
    EXPECT_TRUE(again.isHeld());
}

namespace {
// Lets the thread's event loop run other work before the coroutine goes on (timers need a
// QThread; these threads are plain std::threads so that joining them is visible to the race checker).
struct YieldToEventLoop
{
    QObject* anchor; // lives on the coroutine's thread
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        QMetaObject::invokeMethod(anchor, [handle] { handle.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};
} // namespace

TEST(AsyncMutex, ExcludesCoroutinesOnSeveralThreads)
{
    AsyncMutex mutex;
    int counter = 0; // deliberately unsynchronised: only the lock protects it
    constexpr int kThreads = 4;
    constexpr int kRounds = 50;
    auto work = [&](QObject* anchor) -> QCoro::Task<void> {
        for (int i = 0; i < kRounds; ++i) {
            auto lock = co_await mutex.LockAsync();
            const int seen = counter;
            co_await YieldToEventLoop{anchor}; // give others a chance to barge in
            counter = seen + 1;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            QObject anchor;
            QCoro::waitFor(work(&anchor)); // each thread runs its own event loop
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(counter, kThreads * kRounds);
}
