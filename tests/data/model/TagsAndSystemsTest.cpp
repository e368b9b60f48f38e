#include "data/model/ElementTag.h"
#include "data/model/VanrikSystem.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace vanrik;


TEST(VanrikSystemTest, NamesOfTheHierarchy)
{
    struct Case
    {
        QString name;
        bool isSub;
        QString super;
        QString without;
        QString beautiful;
    };
    const Case cases[] = {
        {QStringLiteral(u"Lüftung\\Abluft"), true, QStringLiteral(u"Lüftung"), QStringLiteral("Abluft"),
         QStringLiteral(u"Lüftung » Abluft")},
        {QStringLiteral("Sprinkler"), false, QStringLiteral(""), QStringLiteral("Sprinkler"), QStringLiteral("Sprinkler")},
        // Two levels below the super system: the second backslash stays.
        {QStringLiteral("A\\B\\C"), true, QStringLiteral("A"), QStringLiteral("B\\C"), QStringLiteral(u"A » B » C")},
    };
    for (const auto& c : cases) {
        VanrikSystem s(QStringLiteral("A00001"));
        s.setName(c.name);
        EXPECT_EQ(s.IsSubSystem(), c.isSub) << c.name.toStdString();
        EXPECT_EQ(s.NameOfSuperSystem(), c.super) << c.name.toStdString();
        EXPECT_EQ(s.NameWithoutFirstSuperSystem(), c.without) << c.name.toStdString();
        EXPECT_EQ(s.BeautifulName(), c.beautiful) << c.name.toStdString();
        EXPECT_EQ(s.OrderableName(), c.name);
    }
    VanrikSystem unnamed(QStringLiteral("A00002"));
    EXPECT_TRUE(unnamed.NameOfSuperSystem().isEmpty());
    EXPECT_TRUE(unnamed.BeautifulName().isEmpty());
    EXPECT_FALSE(unnamed.BeautifulName().isNull());
}

TEST(VanrikSystemTest, StartsAsSystemAndRaisesTheDerivedNames)
{
    VanrikSystem s(QStringLiteral("A00042"));
    EXPECT_EQ(s.Type(), QStringLiteral("SYSTEM"));
    EXPECT_EQ(s.OnSiteKey(), QStringLiteral("A00042"));
    EXPECT_TRUE(s.EditedTagNameIsValid());
    EXPECT_TRUE(s.GetFloors().isEmpty());

    QStringList raised;
    ScopedConnection c = s.PropertyChanged.connect([&](const QString& n) { raised.append(n); });
    s.setName(QStringLiteral("L\\A"));
    EXPECT_EQ(raised, (QStringList{"Name", "OrderableName", "IsSubSystem", "NameWithoutFirstSuperSystem",
                                   "NameOfSuperSystem", "BeautifulName"}));
    raised.clear();
    s.setName(QStringLiteral("L\\A"));
    EXPECT_TRUE(raised.isEmpty());
    s.setOnSiteKey(QStringLiteral("A00043"));
    EXPECT_TRUE(raised.isEmpty());
}

TEST(VanrikSystemTest, EditedNameFallsBackToTheOwnPart)
{
    VanrikSystem s(QStringLiteral("A00001"));
    s.setName(QStringLiteral("Heizung\\Pumpe"));
    EXPECT_EQ(s.EditedName(), QStringLiteral("Pumpe"));
    s.setEditedName(QStringLiteral("Kessel"));
    EXPECT_EQ(s.EditedName(), QStringLiteral("Kessel"));
}

TEST(VanrikSystemTest, ChangeSuperMovesOnlySubSystems)
{
    VanrikSystem target(QStringLiteral("A1"));
    target.setName(QStringLiteral("Neu"));
    VanrikSystem blank(QStringLiteral("A2"));
    blank.setName(QStringLiteral("  "));

    VanrikSystem sub(QStringLiteral("A3"));
    sub.setName(QStringLiteral("Alt\\Teil"));
    sub.ChangeSuper(blank);
    EXPECT_EQ(sub.Name(), QStringLiteral("Alt\\Teil"));
    sub.ChangeSuper(target);
    EXPECT_EQ(sub.Name(), QStringLiteral("Neu\\Teil"));

    VanrikSystem top(QStringLiteral("A4"));
    top.setName(QStringLiteral("Alt"));
    top.ChangeSuper(target);
    EXPECT_EQ(top.Name(), QStringLiteral("Alt"));
}

TEST(ElementTagTest, TextTagDefaults)
{
    ElementTag tag(QStringLiteral("_vanrik_favorite"));
    EXPECT_EQ(tag.Type(), QStringLiteral("TEXT"));
    EXPECT_EQ(tag.TagId(), 0);
    EXPECT_EQ(tag.Elements().Count(), 0);
}
