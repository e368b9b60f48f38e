#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/viewmodel/lists/FavoritesListVM.h"
#include "data/database/ElementFileFixture.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct Favourites
{
    QLocale oldLocale;
    std::shared_ptr<FakeTagRepository> tags = std::make_shared<FakeTagRepository>();
    std::shared_ptr<ElementTag> tag = std::make_shared<ElementTag>(QStringLiteral("_vanrik_favorite"));
    std::vector<std::shared_ptr<PlanElement>> elements;
    std::shared_ptr<Floor> eg = floorWithId(1, QStringLiteral("EG"));
    std::shared_ptr<Floor> og = floorWithId(2, QStringLiteral("OG"));

    Favourites()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        tags->tags.push_back(tag);
        eg->SetSortIndex(0);
        og->SetSortIndex(1);
    }
    ~Favourites() { QLocale::setDefault(oldLocale); }

    void add(const QString& typeName, const QString& number, const QString& room, const std::shared_ptr<Floor>& floor)
    {
        auto type = std::make_shared<Sensortype>();
        type->setName(typeName);
        auto e = std::make_shared<Sensor>(type);
        e->setNumber(number);
        e->setLocationInRoom(room);
        if (floor)
            e->SetPosition(floor, QVector2D(1, 1), nullptr);
        e->AddTag(tag);
        elements.push_back(e);
    }
};

QStringList numbers(FavoritesListVM& vm)
{
    QStringList result;
    for (const PlanElement* e : vm.Favorites())
        result << e->Number().value_or(QString());
    return result;
}

} // namespace

TEST(FavoritesListVMTest, EightOrdersAndTheDirectionSwitch)
{
    Favourites f;
    f.add(QStringLiteral("Rauchmelder"), QStringLiteral("10"), QStringLiteral("Flur"), f.og);
    f.add(QStringLiteral("Handmelder"), QStringLiteral("3"), QStringLiteral("Küche"), f.eg);
    f.add(QStringLiteral("Rauchmelder"), QStringLiteral("2"), QStringLiteral("Bad"), nullptr);
    FavoritesListVM vm(f.tags, nullptr, nullptr);
    EXPECT_EQ(vm.NumberOfElements(), 3);

    // Each row: the sort chosen (as the menu does), the order it leads to, and the numbers shown.
    // Ties fall back to the number, naturally ("2" before "10").
    struct Step { SortingOption asc, desc, expected; QStringList shown; };
    const Step steps[] = {
        {SortingOption::Type, SortingOption::Type_DESC, SortingOption::Type_DESC, {"2", "10", "3"}},
        {SortingOption::Type, SortingOption::Type_DESC, SortingOption::Type, {"3", "2", "10"}},
        {SortingOption::Floor, SortingOption::Floor_DESC, SortingOption::Floor, {"2", "3", "10"}},
        {SortingOption::Floor, SortingOption::Floor_DESC, SortingOption::Floor_DESC, {"10", "3", "2"}},
        {SortingOption::Room, SortingOption::Room_DESC, SortingOption::Room, {"2", "10", "3"}},
        {SortingOption::Room, SortingOption::Room_DESC, SortingOption::Room_DESC, {"3", "10", "2"}},
        {SortingOption::Number, SortingOption::Number_DESC, SortingOption::Number, {"2", "3", "10"}},
        {SortingOption::Number, SortingOption::Number_DESC, SortingOption::Number_DESC, {"10", "3", "2"}},
    };
    EXPECT_TRUE(vm.IsSortedByType());
    for (const auto& s : steps) {
        vm.SetEnumSort(true, s.asc, s.desc);
        EXPECT_EQ(vm.SortingOrder(), s.expected) << SortingOptionName(s.expected).toStdString();
        EXPECT_EQ(numbers(vm), s.shown) << SortingOptionName(s.expected).toStdString();
    }
    EXPECT_TRUE(vm.IsSortedByNumber());
    vm.SetEnumSort(false, SortingOption::Type, SortingOption::Type_DESC);
    EXPECT_EQ(vm.SortingOrder(), SortingOption::Number_DESC);
}

TEST(FavoritesListVMTest, FollowsTheTagAndNeedsIt)
{
    Favourites f;
    FavoritesListVM vm(f.tags, nullptr, nullptr);
    EXPECT_TRUE(vm.NoElements());
    std::vector<QString> notified;
    ScopedConnection c = vm.PropertyChanged.connect([&](const QString& n) { notified.push_back(n); });
    f.add(QStringLiteral("Rauchmelder"), QStringLiteral("1"), QString(), f.eg);
    EXPECT_EQ(vm.Favorites().Count(), 1);
    EXPECT_FALSE(vm.NoElements());
    EXPECT_NE(std::find(notified.begin(), notified.end(), QStringLiteral("NumberOfElements")), notified.end());
    f.elements[0]->RemoveTag(f.tag);
    EXPECT_EQ(vm.Favorites().Count(), 0);

    f.tags->tags.clear();
    try {
        FavoritesListVM broken(f.tags, nullptr, nullptr);
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Favorite Tag is broken"));
    }
    EXPECT_EQ(ParseSortingOption(QStringLiteral("Floor_DESC")), SortingOption::Floor_DESC);
    EXPECT_EQ(ParseSortingOption(QStringLiteral("floor")), std::nullopt);
}
