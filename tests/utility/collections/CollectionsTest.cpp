#include "utility/MemoryLogger.h"
#include "utility/WeakEventListener.h"
#include "utility/collections/ConcurrentHashSet.h"
#include "utility/collections/ConcurrentReadOnlyObservableCollection.h"
#include "utility/collections/PausibleObservableCollection.h"
#include "utility/collections/PausibleObservableHashSet.h"

#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using namespace vanrik;

namespace {

// Records notifications as short strings: "add[1,2]", "remove[3]", "reset".
template <typename Collection>
class Recorder
{
public:
    explicit Recorder(Collection& c)
        : m_connection(c.CollectionChanged.connect([this](const CollectionChange<int>& change) { record(change); }))
    {
    }
    std::vector<std::string> log;

private:
    void record(const CollectionChange<int>& c)
    {
        auto list = [](const std::vector<int>& items) {
            std::string s = "[";
            for (std::size_t i = 0; i < items.size(); ++i)
                s += (i ? "," : "") + std::to_string(items[i]);
            return s + "]";
        };
        switch (c.action) {
        case CollectionChangeAction::Add: log.push_back("add" + list(c.newItems) + "@" + std::to_string(c.newStartingIndex)); break;
        case CollectionChangeAction::Remove: log.push_back("remove" + list(c.oldItems) + "@" + std::to_string(c.oldStartingIndex)); break;
        case CollectionChangeAction::Replace: log.push_back("replace" + list(c.oldItems) + list(c.newItems)); break;
        case CollectionChangeAction::Move: log.push_back("move"); break;
        case CollectionChangeAction::Reset: log.push_back("reset"); break;
        }
    }
    ScopedConnection m_connection;
};

std::vector<int> range(int from, int count)
{
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
        v.push_back(from + i);
    return v;
}

using Log = std::vector<std::string>;

} // namespace

TEST(ObservableHashSet, AddRemoveClearNotifications)
{
    ObservableHashSet<int> set;
    Recorder rec(set);
    EXPECT_TRUE(set.Add(1));
    EXPECT_FALSE(set.Add(1));
    EXPECT_FALSE(set.Remove(7));
    EXPECT_TRUE(set.Remove(1));
    set.Clear();
    set.AddRange({});
    set.AddRange({2, 3});
    set.AddRange({2});
    EXPECT_EQ(rec.log, (Log{"add[1]@-1", "remove[1]@-1", "reset", "add[]@-1", "add[2,3]@-1", "add[2]@-1"}));
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.at(1), 3);
    EXPECT_THROW(set.at(2), ArgumentOutOfRangeError);
}

TEST(ObservableHashSet, CopyToChecksRoom)
{
    ObservableHashSet<int> set;
    set.AddRange({1, 2});
    std::vector<int> target(3, 0);
    EXPECT_THROW(set.CopyTo(target, -1), ArgumentOutOfRangeError);
    try {
        set.CopyTo(target, 2);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("not enough space to fit collection"));
    }
    set.CopyTo(target, 1);
    EXPECT_EQ(target, (std::vector<int>{0, 1, 2}));
}

TEST(ObservableHashSet, HandlersRunOutsideTheLock)
{
    // A handler that waits for another thread's read must not deadlock: the writer holds no lock.
    ObservableHashSet<int> set;
    int seenCount = -1;
    set.CollectionChanged.connect([&](const CollectionChange<int>&) {
        std::thread reader([&] { seenCount = set.Count(); });
        reader.join();
    });
    set.Add(5);
    EXPECT_EQ(seenCount, 1);
}

TEST(ObservableHashSet, EnumerationHoldsTheLockAgainstOtherWriters)
{
    ObservableHashSet<int> set;
    set.AddRange({1, 2, 3});
    std::atomic<bool> added{false};
    std::thread writer;
    {
        auto e = set.GetEnumerator();
        writer = std::thread([&] {
            set.Add(4);
            added = true;
        });
        std::vector<int> seen;
        while (e.MoveNext())
            seen.push_back(e.Current());
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
        EXPECT_FALSE(added.load()); // the writer waits; it cannot have finished while we hold the lock
    }
    writer.join();
    EXPECT_TRUE(set.Contains(4));
}

TEST(PausibleCollections, BatchesOfMoreThanFiveGiveOneReset)
{
    struct Case { const char* name; std::size_t initial; int batch; bool replace; Log expected; };
    const Case cases[] = {
        {"add 5", 0, 5, false, {"add[1,2,3,4,5]@-1"}},
        {"add 6", 0, 6, false, {"reset"}},
        {"replace 10 by 2", 10, 2, true, {"reset"}},
        {"replace 3 by 2", 3, 2, true, {"reset", "add[1,2]@-1"}},
        {"replace 3 by 6", 3, 6, true, {"reset"}},
    };
    for (const auto& c : cases) {
        PausibleObservableHashSet<int> set;
        set.AddRange(range(100, int(c.initial)));
        Recorder rec(set);
        if (c.replace)
            set.ReplaceWith(range(1, c.batch));
        else
            set.AddRange(range(1, c.batch));
        EXPECT_EQ(rec.log, c.expected) << c.name;
        EXPECT_FALSE(set.IsPaused()) << c.name;
    }

    const Case listCases[] = {
        {"add 5", 0, 5, false, {"add[1]@0", "add[2]@1", "add[3]@2", "add[4]@3", "add[5]@4"}},
        {"add 6", 0, 6, false, {"reset"}},
        {"replace 10 by 2", 10, 2, true, {"reset"}},
        {"replace 3 by 2", 3, 2, true, {"reset", "add[1]@0", "add[2]@1"}},
    };
    for (const auto& c : listCases) {
        PausibleObservableCollection<int> list(range(100, int(c.initial)));
        Recorder rec(list);
        if (c.replace)
            list.ReplaceWith(range(1, c.batch));
        else
            list.AddRange(range(1, c.batch));
        EXPECT_EQ(rec.log, c.expected) << "list " << c.name;
    }
}

TEST(PausibleCollections, SmallBatchResumesAPausedCollection)
{
    PausibleObservableCollection<int> list;
    Recorder rec(list);
    int countChanges = 0;
    list.PropertyChanged.connect([&](const QString& name) { countChanges += name == QStringLiteral("Count"); });
    list.setIsPaused(true);
    list.Add(9); // dropped while paused, but Count still announced
    EXPECT_EQ(countChanges, 1);
    EXPECT_TRUE(rec.log.empty());
    list.AddRange({1, 2});
    EXPECT_EQ(rec.log, (Log{"reset", "add[1]@1", "add[2]@2"}));

    PausibleObservableHashSet<int> set;
    Recorder setRec(set);
    set.setIsPaused(true);
    set.setIsPaused(true);
    set.Add(1);
    set.setIsPaused(false);
    EXPECT_EQ(setRec.log, (Log{"reset"}));
}

TEST(ObservableCollection, ItemNotifications)
{
    ObservableCollection<int> list({1, 2, 3});
    Recorder rec(list);
    list.SetAt(0, 7);
    list.RemoveAt(1);
    list.Insert(0, 4);
    list.Move(0, 2);
    list.Clear();
    EXPECT_EQ(rec.log, (Log{"replace[1][7]", "remove[2]@1", "add[4]@0", "move", "reset"}));
    EXPECT_THROW(list.Insert(1, 0), ArgumentOutOfRangeError);
}

// The owner sees every announced change first, also one a subscriber stops by throwing; a paused set shows it
// only the reset that ends the batch.
TEST(ObservableCollection, OwnerHookSeesEachAnnouncedChangeAheadOfSubscribers)
{
    Log seen;
    ObservableCollection<int> list;
    list.SetOwnerHook([&seen](const CollectionChange<int>&) { seen.push_back("owner"); });
    auto subscriber = list.CollectionChanged.connect([&seen](const CollectionChange<int>&) {
        seen.push_back("subscriber");
        throw InvalidOperationError(QStringLiteral("refused"));
    });
    EXPECT_THROW(list.Add(1), InvalidOperationError);
    EXPECT_EQ(seen, (Log{"owner", "subscriber"}));
    EXPECT_EQ(list.CollectionChanged.handlerCount(), 1u);

    PausibleObservableHashSet<int> set;
    Log setSeen;
    set.SetOwnerHook([&setSeen](const CollectionChange<int>& c) {
        setSeen.push_back(c.action == CollectionChangeAction::Reset ? "reset" : "change");
    });
    Recorder rec(set);
    set.Add(1);
    set.AddRange(range(10, 6));
    EXPECT_EQ(setSeen, (Log{"change", "reset"}));
    EXPECT_EQ(rec.log, (Log{"add[1]@-1", "reset"}));
}

TEST(ConcurrentReadOnlyObservableCollection, ForwardsSourceChangesAndReadsUnderTheSharedLock)
{
    auto source = std::make_shared<ObservableCollection<int>>();
    auto lock = std::make_shared<std::recursive_mutex>();
    ConcurrentReadOnlyObservableCollection<int> view(source, lock);
    Recorder rec(view);
    QStringList names;
    view.PropertyChanged.connect([&](const QString& n) { names << n; });
    source->Add(3);
    EXPECT_EQ(rec.log, (Log{"add[3]@0"}));
    EXPECT_EQ(names, (QStringList{QStringLiteral("Count"), QStringLiteral("Item[]")}));
    EXPECT_EQ(view.IndexOf(3), 0);
    EXPECT_EQ(view.IndexOf(4), -1);

    std::vector<int> seen;
    for (int v : view.GetEnumerator())
        seen.push_back(v);
    EXPECT_EQ(seen, (std::vector<int>{3}));
    EXPECT_TRUE(lock->try_lock()); // the enumerator released it
    lock->unlock();

    EXPECT_THROW(ConcurrentReadOnlyObservableCollection<int>(nullptr, lock), ArgumentNullError);
}

TEST(ConcurrentHashSet, ManyThreads)
{
    ConcurrentHashSet<int> set;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i)
                set.Add(i % 100 + t * 1000);
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(set.Count(), 400);
    EXPECT_FALSE(set.Add(0));
    EXPECT_TRUE(set.Remove(0));
    EXPECT_EQ(set.snapshot().size(), 399u);
}

namespace {
struct Failing
{
    using value_type = int;
    using const_iterator = const int*;
    const int* begin() const { throw InvalidOperationError(QStringLiteral("Collection was modified")); }
    const int* end() const { return nullptr; }
};
} // namespace

TEST(SafeEnumerator, FailedStartReleasesTheLockAndLogs)
{
    auto logger = std::make_shared<MemoryLogger>();
    SafeEnumeratorDiagnostics::setLogger(logger);
    std::recursive_mutex mutex;
    Failing failing;
    EXPECT_THROW(SafeEnumerator<Failing>(failing, mutex), InvalidOperationError);
    SafeEnumeratorDiagnostics::setLogger(nullptr);

    std::thread other([&] {
        EXPECT_TRUE(mutex.try_lock());
        mutex.unlock();
    });
    other.join();
    ASSERT_EQ(logger->entries().size(), 1u);
    EXPECT_TRUE(logger->entries()[0].message.startsWith(QStringLiteral("SafeEnumerator<int> could not start enumerating on thread ")));
    EXPECT_EQ(logger->entries()[0].level, LogLevel::Error);
}

TEST(WeakEventListener, CollectionChangedListener)
{
    ObservableHashSet<int> set;
    auto listener = std::make_shared<int>(0);
    auto weak = AddWeakCollectionChangedListener(set, listener, [](int& calls, ObservableHashSet<int>&, const CollectionChange<int>&) { ++calls; });
    set.Add(1);
    EXPECT_EQ(*listener, 1);
    listener.reset();
    set.Add(2);
    EXPECT_EQ(set.CollectionChanged.handlerCount(), 0u);
}
