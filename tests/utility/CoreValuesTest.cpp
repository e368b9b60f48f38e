#include "common/TestSupport.h"
#include "utility/DateTime.h"
#include "utility/DateTimeOffset.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/Guid.h"
#include "utility/ManualContext.h"
#include "utility/ManualDelay.h"
#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/UnhandledFailures.h"
#include "utility/Version.h"

#include <QSet>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace vanrik;

TEST(Guid, TextFormFollowsDotNetByteLayout)
{
    const Guid g = Guid::parse(QStringLiteral("123456FF-0102-0304-0506-0708090a0b0c"));
    EXPECT_EQ(g.toString(), QStringLiteral("123456ff-0102-0304-0506-0708090a0b0c"));
    const QByteArray b = g.toByteArray();
    EXPECT_EQ(b.toHex(), QByteArray("ff5634120201040305060708090a0b0c"));
    EXPECT_EQ(Guid::fromByteArray(b), g);
    EXPECT_EQ(Guid::parse(QStringLiteral("{123456ff-0102-0304-0506-0708090a0b0c}")), g);
    EXPECT_THROW(Guid::parse(QStringLiteral("123456ff-0102-0304-0506-0708090a0b0")), FormatError);
    EXPECT_FALSE(Guid::tryParse(QStringLiteral("zz3456ff-0102-0304-0506-0708090a0b0c")).has_value());
    EXPECT_EQ(Guid::parse(QStringLiteral(" (123456ff-0102-0304-0506-0708090a0b0c) ")), g);
    EXPECT_EQ(Guid::parse(QStringLiteral("123456ff0102030405060708090a0b0c")), g);
    for (const char* bad : {"123456ff-0102-0304-0506-0708090a0b-c", "123456ff-010203-04-0506-0708090a0b0c",
                            "123456ff-0102-0304-0506-0708090a0b0c}", "123456ff01020304050607080-0a0b0c"})
        EXPECT_FALSE(Guid::tryParse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Guid, NewGuidIsVersion4AndUnique)
{
    const Guid a = Guid::newGuid();
    EXPECT_NE(a, Guid::newGuid());
    EXPECT_EQ(a.toString()[14], QChar(u'4'));
    EXPECT_EQ(a.toString().size(), 36);

    // Many times the random bytes taken at once, on two threads: no identifier repeats, each is version 4 with
    // the RFC variant.
    constexpr int kEach = 5000;
    std::vector<Guid> made(2 * kEach);
    std::thread other([&made] {
        for (int i = 0; i < kEach; ++i)
            made[std::size_t(kEach + i)] = Guid::newGuid();
    });
    for (int i = 0; i < kEach; ++i)
        made[std::size_t(i)] = Guid::newGuid();
    other.join();
    QSet<QString> texts;
    for (const Guid& g : made) {
        const QString text = g.toString();
        EXPECT_EQ(text[14], QChar(u'4'));
        EXPECT_TRUE(QStringLiteral("89ab").contains(text[19])) << qPrintable(text);
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 2 * kEach);
}

TEST(DateTime, TicksAndParts)
{
    const DateTime d(2024, 1, 2, 3, 4, 5, 500, DateTimeKind::Utc);
    EXPECT_EQ(d.ticks(), 638397614455000000LL);
    EXPECT_EQ(d.year(), 2024);
    EXPECT_EQ(d.month(), 1);
    EXPECT_EQ(d.day(), 2);
    EXPECT_EQ(d.hour(), 3);
    EXPECT_EQ(d.millisecond(), 500);
    EXPECT_EQ(DateTime(1970, 1, 1).ticks(), DateTime::UnixEpochTicks);
    EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeError);
    EXPECT_EQ(DateTime::fromQDateTime(d.toQDateTime()), d);
}

TEST(DateTimeOffset, EqualWhenSameInstant)
{
    const DateTimeOffset a(DateTime(2025, 12, 16, 14, 5, 9), 60);
    const DateTimeOffset b(DateTime(2025, 12, 16, 13, 5, 9), 0);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a.equalsExact(b));
    EXPECT_EQ(b.toOffset(60).clockTicks(), a.clockTicks());
}

TEST(Version, ParseCompareAndText)
{
    EXPECT_EQ(Version::parse(QStringLiteral("1.2")).toString(), QStringLiteral("1.2"));
    EXPECT_EQ(Version::parse(QStringLiteral("1.2.3.4")).toString(), QStringLiteral("1.2.3.4"));
    EXPECT_LT(Version::parse(QStringLiteral("1.2")), Version::parse(QStringLiteral("1.2.0")));
    EXPECT_LT(Version::parse(QStringLiteral("1.9")), Version::parse(QStringLiteral("1.10")));
    EXPECT_THROW(Version::parse(QStringLiteral("1")), ArgumentError);
    EXPECT_THROW(Version::parse(QStringLiteral("1.x")), FormatError);
    EXPECT_THROW(Version::parse(QStringLiteral("1.2.3.4.5")), ArgumentError);
}

TEST(NText, OrdinalComparison)
{
    EXPECT_TRUE(ordinalEquals(NText(), NText()));
    EXPECT_FALSE(ordinalEquals(NText(), NText(QString())));
    EXPECT_TRUE(ordinalEquals(NText(QStringLiteral("a")), NText(QString(QStringLiteral("ab")).left(1))));
    EXPECT_LT(ordinalCompare(NText(QStringLiteral("B")), NText(QStringLiteral("a"))), 0);
    EXPECT_LT(ordinalCompare(NText(), NText(QString())), 0);
}

TEST(Signal, SnapshotDisconnectAndExceptions)
{
    Signal<int> s;
    std::vector<int> seen;
    Connection second;
    auto first = s.connect([&](int v) {
        seen.push_back(v);
        second.disconnect(); // a handler removed during emission no longer runs
    });
    second = s.connect([&](int v) { seen.push_back(v * 10); });
    s.emit(1);
    EXPECT_EQ(seen, std::vector<int>({1}));
    {
        ScopedConnection scoped = s.connect([](int) { throw ArgumentError(QStringLiteral("boom")); });
        EXPECT_THROW(s.emit(2), ArgumentError);
    }
    EXPECT_NO_THROW(s.emit(3));
    EXPECT_EQ(s.handlerCount(), 1u);
}

TEST(Signal, ListenersComeAndGoWhileAnotherThreadEmits)
{
    Signal<int> s;
    std::atomic<int> runs {0};
    std::atomic<bool> stop {false};
    auto keep = s.connect([&](int) { runs.fetch_add(1, std::memory_order_relaxed); });
    std::thread emitter([&] {
        while (!stop.load())
            s.emit(1);
    });
    for (int i = 0; i < 2000; ++i) {
        Connection c = s.connect([&](int) { runs.fetch_add(1, std::memory_order_relaxed); });
        ScopedConnection scoped = s.connect([](int) {});
        c.disconnect();
        EXPECT_FALSE(c.connected());
    }
    stop = true;
    emitter.join();
    EXPECT_EQ(s.handlerCount(), 1u);
    const int before = runs.load();
    s.emit(2);
    EXPECT_EQ(runs.load(), before + 1); // only the listener that stayed
}

TEST(Signal, ManyListenersLeavingKeepTheOthersInOrder)
{
    // Removal only marks and compacts later; what remains must still run once each, in connection order.
    Signal<> s;
    std::vector<int> seen;
    std::vector<Connection> connections;
    for (int i = 0; i < 1000; ++i)
        connections.push_back(s.connect([&seen, i] { seen.push_back(i); }));
    std::vector<int> kept;
    for (int i = 0; i < 1000; ++i) {
        if (i % 7 == 0) {
            kept.push_back(i);
            continue;
        }
        connections[std::size_t(i)].disconnect();
        connections[std::size_t(i)].disconnect(); // twice is harmless and counts once
    }
    connections.push_back(s.connect([&seen] { seen.push_back(-1); }));
    kept.push_back(-1);
    EXPECT_EQ(s.handlerCount(), kept.size());
    s.emit();
    EXPECT_EQ(seen, kept);
    s.disconnectAll();
    EXPECT_EQ(s.handlerCount(), 0u);
    connections.front().disconnect(); // after the signal cleared its list
    EXPECT_EQ(s.handlerCount(), 0u);
}

TEST(Signal, ADisconnectedHandlersCapturesGoAtOnce)
{
    Signal<> s;
    auto captured = std::make_shared<int>(1);
    Connection c = s.connect([captured] {});
    EXPECT_EQ(captured.use_count(), 2);
    c.disconnect();
    EXPECT_EQ(captured.use_count(), 1);

    // Captures that leave the same signal as they go (a listener owning its other subscriptions).
    auto other = std::make_shared<ScopedConnection>(s.connect([] {}));
    Connection owner = s.connect([other] {});
    other.reset();
    owner.disconnect();
    EXPECT_EQ(s.handlerCount(), 0u);
    auto last = std::make_shared<ScopedConnection>(s.connect([] {}));
    s.connect([last] {});
    last.reset();
    s.disconnectAll();
    EXPECT_EQ(s.handlerCount(), 0u);
}

TEST(Signal, WeakListenerDetachesOnceGone)
{
    struct Listener { int hits = 0; };
    Signal<> s;
    auto listener = std::make_shared<Listener>();
    s.connectWeak(listener, [](Listener& l) { ++l.hits; });
    s.emit();
    EXPECT_EQ(listener->hits, 1);
    listener.reset();
    s.emit();
    EXPECT_EQ(s.handlerCount(), 0u);
}

TEST(FireAndForget, FailureReachesHandler)
{
    std::exception_ptr caught;
    setUnhandledFailureHandler([&](std::exception_ptr e) { caught = e; });
    auto delay = std::make_shared<ManualDelay>();
    fireAndForget([](std::shared_ptr<ManualDelay> d) -> QCoro::Task<void> {
        co_await d->delay(std::chrono::milliseconds(100));
        throw InvalidOperationError(QStringLiteral("late failure"));
    }(delay));
    EXPECT_FALSE(caught);
    delay->advance(std::chrono::milliseconds(99));
    QCoreApplication::processEvents();
    EXPECT_FALSE(caught);
    delay->advance(std::chrono::milliseconds(1));
    for (int i = 0; i < 10 && !caught; ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(caught);
    EXPECT_THROW(std::rethrow_exception(caught), InvalidOperationError);
    setUnhandledFailureHandler({});
}

TEST(ManualDelay, AStopEndsTheWaitAtOnceWithCancellation)
{
    auto delay = std::make_shared<ManualDelay>();
    std::stop_source stop;
    bool cancelled = false;
    fireAndForget([](std::shared_ptr<ManualDelay> d, std::stop_token token, bool& cancelled) -> QCoro::Task<void> {
        try {
            co_await d->delay(std::chrono::hours(1), token);
        } catch (const OperationCanceledError&) {
            cancelled = true;
        }
    }(delay, stop.get_token(), cancelled));
    EXPECT_EQ(delay->pendingCount(), 1u);
    stop.request_stop();
    EXPECT_EQ(delay->pendingCount(), 0u);
    for (int i = 0; i < 10 && !cancelled; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(cancelled);
}

TEST(ManualContext, QueuesUntilRun)
{
    ManualContext ctx;
    int runs = 0;
    EXPECT_TRUE(ctx.Invoke([&] { ++runs; ctx.Invoke([&] { ++runs; }); }));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(ctx.runAll(), 2);
    EXPECT_EQ(runs, 2);
}

#include "utility/MemoryLogger.h"

TEST(LogTemplate, FillsPlaceholdersInOrder)
{
    EXPECT_EQ(formatLogTemplate(QStringLiteral("Opening Project: CreateNew: {CreateNew}, Path: {Path}"),
                                {true, QStringLiteral("/a b")}),
              QStringLiteral("Opening Project: CreateNew: True, Path: /a b"));
    EXPECT_EQ(formatLogTemplate(QStringLiteral("{{x}} {A} {B}"), {1}), QStringLiteral("{x} 1 {B}"));
    MemoryLogger log(LogLevel::Information);
    log.LogDebug(QStringLiteral("hidden"));
    log.LogWarning(QStringLiteral("took {Ms}ms"), {12});
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].message, QStringLiteral("took 12ms"));
}
