#include "TestSources.h"

#include "datagrid/EnumerableCollectionView.h"
#include "datagrid/ListCollectionView.h"
#include "datagrid/ObservableCollectionSource.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Records what a view announces, in order.
struct Recorder
{
    QStringList log;
    ScopedConnection a, b, c, d;
    explicit Recorder(CollectionView& view)
    {
        a = view.PropertyChanged().connect([this](const QString& name) { log << name; });
        b = view.CollectionChanged().connect([this](const ItemChange& change) {
            static const char* names[] = {"Add", "Remove", "Replace", "Move", "Reset"};
            log << QStringLiteral("Collection:%1@%2")
                       .arg(QLatin1String(names[int(change.action)]))
                       .arg(change.action == CollectionChangeAction::Remove ? change.oldStartingIndex
                                                                            : change.newStartingIndex);
        });
        c = view.CurrentChanging().connect([this](CurrentChangingEventArgs& args) {
            log << (args.IsCancelable() ? QStringLiteral("Changing") : QStringLiteral("Changing!"));
        });
        d = view.CurrentChanged().connect([this] { log << QStringLiteral("Changed"); });
    }
};

std::shared_ptr<ManualList> listOf(std::initializer_list<const char*> names)
{
    auto list = std::make_shared<ManualList>();
    for (const char* n : names)
        list->items.push_back(thing(n));
    return list;
}

} // namespace

TEST(ListCollectionViewTest, StartsOnTheFirstItemOrBeforeAnEmptyList)
{
    ListCollectionView empty(std::make_shared<ManualList>());
    EXPECT_EQ(empty.CurrentPosition(), -1);
    EXPECT_TRUE(empty.IsCurrentBeforeFirst());
    EXPECT_TRUE(empty.IsCurrentAfterLast());
    EXPECT_TRUE(empty.IsEmpty());

    auto list = listOf({"a", "b"});
    ListCollectionView view(list);
    EXPECT_EQ(view.CurrentPosition(), 0);
    EXPECT_EQ(view.CurrentItem(), list->items[0]);
    EXPECT_EQ(view.CollectionGroups(), nullptr);
    EXPECT_TRUE(view.IsReadOnly());
    EXPECT_THROW(ListCollectionView(nullptr), ArgumentNullError);
}

TEST(ListCollectionViewTest, InsertBeforeCurrentMovesThePositionNotTheItem)
{
    auto list = listOf({"a", "b", "c"});
    ListCollectionView view(list);
    view.MoveCurrentToPosition(1);
    Recorder recorder(view);
    list->insert(0, {thing("x")});
    EXPECT_EQ(view.CurrentPosition(), 2);
    EXPECT_EQ(nameOf(view.CurrentItem()), QStringLiteral("b"));
    EXPECT_EQ(recorder.log, (QStringList{"Collection:Add@0", "Count", "IsEmpty", "CurrentPosition"}));
}

TEST(ListCollectionViewTest, FirstItemIntoAnEmptyViewStaysBeforeIt)
{
    auto list = std::make_shared<ManualList>();
    ListCollectionView view(list);
    Recorder recorder(view);
    list->insert(0, {thing("a")});
    EXPECT_EQ(view.CurrentPosition(), -1);
    EXPECT_EQ(view.CurrentItem(), nullptr);
    EXPECT_TRUE(view.IsCurrentBeforeFirst());
    EXPECT_FALSE(view.IsCurrentAfterLast());
    EXPECT_EQ(recorder.log, (QStringList{"Collection:Add@0", "Count", "IsEmpty", "IsCurrentAfterLast"}));
}

TEST(ListCollectionViewTest, RemovingOrReplacingTheCurrentItemMovesCurrencyToItsPlace)
{
    auto list = listOf({"a", "b", "c"});
    ListCollectionView view(list);
    view.MoveCurrentToPosition(2);
    Recorder recorder(view);
    list->remove(2, 1);
    EXPECT_EQ(nameOf(view.CurrentItem()), QStringLiteral("b"));
    EXPECT_EQ(view.CurrentPosition(), 1);
    EXPECT_EQ(recorder.log, (QStringList{"Collection:Remove@2", "Count", "IsEmpty", "Changing!", "Changed",
                                          "CurrentPosition", "CurrentItem"}));

    recorder.log.clear();
    list->replace(1, thing("y"));
    EXPECT_EQ(nameOf(view.CurrentItem()), QStringLiteral("y"));
    EXPECT_EQ(recorder.log, (QStringList{"Collection:Replace@1", "Changing!", "Changed", "CurrentItem"}));
}

TEST(ListCollectionViewTest, ChangesOfSeveralItemsAreAnnouncedItemByItem)
{
    auto list = listOf({"a", "b"});
    ListCollectionView view(list);
    view.MoveCurrentToPosition(1);
    Recorder recorder(view);
    list->insert(1, {thing("x"), thing("y"), thing("z")});
    EXPECT_EQ(recorder.log.filter(QStringLiteral("Collection:")),
              (QStringList{"Collection:Add@1", "Collection:Add@2", "Collection:Add@3"}));
    EXPECT_EQ(view.CurrentPosition(), 4);
    EXPECT_EQ(nameOf(view.CurrentItem()), QStringLiteral("b"));

    recorder.log.clear();
    list->remove(0, 3); // a, x, y
    EXPECT_EQ(recorder.log.filter(QStringLiteral("Collection:")),
              (QStringList{"Collection:Remove@0", "Collection:Remove@0", "Collection:Remove@0"}));
    EXPECT_EQ(view.CurrentPosition(), 1);
    EXPECT_EQ(nameOf(view.CurrentItem()), QStringLiteral("b"));
    EXPECT_EQ(view.Count(), 2);
}

TEST(ListCollectionViewTest, BadChangesAreRefusedBeforeAnythingMoves)
{
    auto list = listOf({"a", "b"});
    ListCollectionView view(list);
    try {
        view.ProcessCollectionChanged(ItemChange::add({thing("q")}, 5));
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The collection change is out of bounds of the original collection."));
    }
    try {
        view.ProcessCollectionChanged(ItemChange::add({thing("q")}, 1));
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The added item is not in the collection."));
    }
    EXPECT_EQ(view.CurrentPosition(), 0);
}

TEST(ListCollectionViewTest, MovesOfCurrency)
{
    auto list = listOf({"a", "b"});
    ListCollectionView view(list);
    EXPECT_FALSE(view.MoveCurrentToPosition(2)); // after the last is valid
    EXPECT_TRUE(view.IsCurrentAfterLast());
    EXPECT_FALSE(view.MoveCurrentToNext());
    try {
        view.MoveCurrentToPosition(view.Count() + 1);
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName(), QStringLiteral("position"));
    }
    EXPECT_THROW(view.MoveCurrentToPosition(-2), ArgumentOutOfRangeError);
    EXPECT_FALSE(view.MoveCurrentTo(thing("stranger")));
    EXPECT_EQ(view.CurrentPosition(), -1);
    EXPECT_FALSE(view.MoveCurrentToPrevious());
    EXPECT_TRUE(view.MoveCurrentToLast());
    EXPECT_EQ(nameOf(view.CurrentItem()), QStringLiteral("b"));
}

TEST(ListCollectionViewTest, ACurrentChangedHandlerCannotMoveCurrencyAgain)
{
    auto list = listOf({"a", "b", "c"});
    ListCollectionView view(list);
    bool result = true;
    int position = -2;
    ScopedConnection c = view.CurrentChanged().connect([&] {
        result = view.MoveCurrentToNext();
        position = view.CurrentPosition();
    });
    view.MoveCurrentToPosition(1);
    EXPECT_TRUE(result); // the unchanged IsCurrentInView
    EXPECT_EQ(position, 1);
    EXPECT_EQ(view.CurrentPosition(), 1);
}

TEST(ListCollectionViewTest, EnumerationFailsAfterAnAnnouncedChange)
{
    auto list = listOf({"a", "b"});
    ListCollectionView view(list);
    auto e = view.GetEnumerator();
    ASSERT_TRUE(e->MoveNext());
    list->insert(2, {thing("c")});
    try {
        e->MoveNext();
        FAIL();
    } catch (const InvalidOperationError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Collection was modified; enumeration operation cannot execute."));
    }
}

TEST(ListCollectionViewTest, ResetKeepsTheCurrentItemWhereverItIs)
{
    auto list = listOf({"a", "b", "c"});
    ListCollectionView view(list);
    view.MoveCurrentToPosition(1);
    const DataItem b = list->items[1];
    Recorder recorder(view);
    list->reset({thing("z"), list->items[2], b});
    EXPECT_EQ(view.CurrentItem(), b);
    EXPECT_EQ(view.CurrentPosition(), 2);
    EXPECT_EQ(recorder.log, (QStringList{"Changing!", "Collection:Reset@-1", "Count", "IsEmpty", "Changed",
                                          "CurrentPosition"}));
}

TEST(EnumerableCollectionViewTest, FollowsANotifyingSourceThroughItsSnapshot)
{
    auto source = std::make_shared<NotifyingSequence>();
    source->add(thing("a"));
    source->add(thing("b"));
    EnumerableCollectionView view(source);
    EXPECT_EQ(view.Count(), 2);
    EXPECT_EQ(view.CurrentPosition(), 0);

    Recorder recorder(view);
    const DataItem x = thing("x");
    const DataItem y = thing("y");
    source->items.insert(source->items.begin(), {x, y});
    source->changed.emit(ItemChange::add({x, y}, 0));
    EXPECT_EQ(view.Count(), 4);
    EXPECT_EQ(view.GetAt(0), x);
    EXPECT_EQ(view.GetAt(1), y);
    EXPECT_EQ(view.CurrentPosition(), 2);
    EXPECT_EQ(recorder.log.filter(QStringLiteral("Collection:")).size(), 2);

    // A move is applied to the snapshot.
    const DataItem a = source->items[2];
    source->changed.emit(ItemChange::move(a, 2, 0));
    EXPECT_EQ(view.GetAt(0), a);
    EXPECT_EQ(view.CurrentItem(), a);

    try {
        view.ProcessCollectionChanged(ItemChange::remove({thing("q")}, 1));
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The removed item is not in the collection."));
    }
    try {
        view.ProcessCollectionChanged(ItemChange::remove({a}, -1));
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The removed item is not found in the source collection."));
    }
}

TEST(EnumerableCollectionViewTest, ResetPutsCurrencyBeforeTheFirstItem)
{
    auto source = std::make_shared<NotifyingSequence>();
    source->add(thing("a"));
    EnumerableCollectionView view(source);
    Recorder recorder(view);
    source->add(thing("b"));
    source->changed.emit(ItemChange::reset());
    EXPECT_EQ(view.CurrentPosition(), -1);
    EXPECT_EQ(view.Count(), 2);
    EXPECT_EQ(recorder.log, (QStringList{"Changing!", "Collection:Reset@-1", "Count", "IsEmpty", "Changed",
                                          "IsCurrentBeforeFirst", "CurrentPosition", "CurrentItem"}));
}

TEST(EnumerableCollectionViewTest, PollsASilentSourceAndRefillsWithoutAnnouncing)
{
    auto source = std::make_shared<SilentSequence>();
    source->add(thing("a"));
    EnumerableCollectionView view(source);
    Recorder recorder(view);
    source->add(thing("b"));
    EXPECT_EQ(view.Count(), 2);
    EXPECT_TRUE(recorder.log.isEmpty());
}

TEST(ObservableCollectionSourceTest, AnswersPositionsOfALargeCollectionFromItsHash)
{
    auto collection = std::make_shared<ObservableCollection<std::shared_ptr<Thing>>>();
    std::vector<std::shared_ptr<Thing>> things;
    for (int i = 0; i < 100000; ++i)
        things.push_back(std::make_shared<Thing>(QString::number(i)));
    for (const auto& t : things)
        collection->Add(t);
    ObservableCollectionSource<Thing> source(collection);
    EXPECT_EQ(source.IndexOf(things[99999]), 99999);
    collection->Add(std::make_shared<Thing>(QStringLiteral("last")));
    EXPECT_EQ(source.IndexOf(collection->at(100000)), 100000);
    collection->RemoveAt(0);
    EXPECT_EQ(source.IndexOf(things[1]), 0);
    EXPECT_EQ(source.IndexOf(things[0]), -1);
    EXPECT_FALSE(source.Contains(nullptr));

    ListCollectionView view(std::make_shared<ObservableCollectionSource<Thing>>(collection));
    collection->Insert(0, things[0]);
    EXPECT_EQ(view.CurrentPosition(), 1);
    EXPECT_EQ(view.IndexOf(things[0]), 0);
}
