#include "utility/BiDictionary.h"
#include "utility/CombineCollectionHelper.h"
#include "utility/ListDictionary.h"
#include "utility/ObservableCollectionExtensions.h"

#include <gtest/gtest.h>

using namespace vanrik;

TEST(ListDictionary, ListsPerKey)
{
    ListDictionary<QString, int> map;
    map.Add(QStringLiteral("EG"), 1);
    map.Add(QStringLiteral("OG"), 2);
    map.Add(QStringLiteral("EG"), 3);
    map.Add(QStringLiteral("EG"), 1);
    EXPECT_EQ(map.Count(), 4);
    EXPECT_EQ(map.Values(), (QList<int>{1, 3, 1, 2}));
    EXPECT_TRUE(map.Contains(QStringLiteral("EG"), 3));

    EXPECT_TRUE(map.Remove(QStringLiteral("EG"), 1));
    EXPECT_EQ(map.ValuesOf(QStringLiteral("EG")), (std::vector<int>{3, 1}));
    EXPECT_FALSE(map.Remove(QStringLiteral("EG"), 9));
    EXPECT_TRUE(map.Remove(QStringLiteral("OG"), 2)); // its last value: the key goes too
    EXPECT_FALSE(map.ContainsKey(QStringLiteral("OG")));
    EXPECT_THROW(map.Remove(QStringLiteral("OG"), 2), KeyNotFoundError);
    EXPECT_TRUE(map.Remove(QStringLiteral("EG")));
    EXPECT_EQ(map.Count(), 0);
}

TEST(ListDictionary, CopyToChecksRoomBeforeIndex)
{
    ListDictionary<int, int> map;
    map.Add(1, 10);
    map.Add(1, 11);
    std::vector<std::pair<int, int>> target;
    try {
        map.CopyTo(target, -1); // too small wins over the negative index
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Target array too small"));
    }
    std::vector<std::pair<int, int>> two(2);
    EXPECT_THROW(map.CopyTo(two, 1), InvalidOperationError);
    std::vector<std::pair<int, int>> room(3);
    EXPECT_THROW(map.CopyTo(room, -1), ArgumentOutOfRangeError);
    map.CopyTo(room, 1);
    EXPECT_EQ(room[1], std::make_pair(1, 10));
    EXPECT_EQ(room[2], std::make_pair(1, 11));
}

TEST(BiDictionary, BothDirectionsStayInverse)
{
    BiDictionary<QString, int> map;
    map.Add(QStringLiteral("a"), 1);
    struct Case { QString key; int value; const char* message; };
    const Case cases[] = {
        {QStringLiteral("a"), 2, "Duplicate key"},
        {QStringLiteral("b"), 1, "Duplicate value"},
        {QStringLiteral("a"), 1, "Duplicate key"},
    };
    for (const auto& c : cases) {
        try {
            map.Add(c.key, c.value);
            FAIL() << c.message;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
    EXPECT_EQ(map.Count(), 1);
    EXPECT_FALSE(map.RemoveByValue(2));
    EXPECT_EQ(map[QStringLiteral("a")], 1);
    EXPECT_THROW(map[QStringLiteral("z")], KeyNotFoundError);

    EXPECT_TRUE(map.RemoveByValue(1));
    EXPECT_FALSE(map.ContainsKey(QStringLiteral("a")));
    map.Add(QStringLiteral("b"), 1); // the value is free again
    EXPECT_EQ(map.TryGetValue(QStringLiteral("b")), 1);
    EXPECT_TRUE(map.RemoveByKey(QStringLiteral("b")));
    EXPECT_EQ(map.Count(), 0);
}

TEST(CombineCollectionHelper, Combine)
{
    using L = QList<QString>;
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c"), d = QStringLiteral("d");
    struct Case { const char* name; L original; L merge; L expected; std::vector<QString> discarded; };
    const Case cases[] = {
        {"retained then new", {a, b, c}, {c, d, a}, {a, c, d}, {b, c, a}},
        {"equal position by position", {a, b}, {a, b}, {a, b}, {a, b}},
        {"same items, other order", {a, b}, {b, a}, {a, b}, {b, a}},
        {"into empty", {}, {a, b}, {a, b}, {}},
        {"to empty", {a, b}, {}, {}, {a, b}},
    };
    for (const auto& cs : cases) {
        L target = cs.original;
        std::vector<QString> discarded;
        CombineCollectionHelper::Combine(target, cs.merge, &discarded);
        EXPECT_EQ(target, cs.expected) << cs.name;
        EXPECT_EQ(discarded, cs.discarded) << cs.name;
    }
}

TEST(CombineCollectionHelper, BoundListSeesOnlyTheDifferences)
{
    ObservableCollection<int> list;
    ObservableCollectionExtensions::AddRange(list, std::vector<int>{1, 2, 3});
    int notifications = 0;
    list.CollectionChanged.connect([&](const CollectionChange<int>&) { ++notifications; });
    CombineCollectionHelper::Combine(list, QList<int>{1, 2, 3});
    EXPECT_EQ(notifications, 0);
    CombineCollectionHelper::Combine(list, QList<int>{1, 3, 4});
    EXPECT_EQ(notifications, 2); // one remove, one add
    EXPECT_EQ(list.items(), (std::vector<int>{1, 3, 4}));
}
