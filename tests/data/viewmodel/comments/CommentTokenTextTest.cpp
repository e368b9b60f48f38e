#include "data/viewmodel/comments/CommentTokenRegistry.h"
#include "data/viewmodel/comments/CommentTokenText.h"

#include "data/model/Floor.h"

#include <gtest/gtest.h>

using namespace vanrik;

namespace {

const QString kZw = QString(QChar(0x200B));

QString tokenText(const QString& name)
{
    return kZw + QStringLiteral("(") + name + QStringLiteral(")") + kZw;
}

CommentTokenText::InputToken input(const QString& name, int start, qint64 floorId = 1)
{
    const QString display = QStringLiteral("(") + name + QStringLiteral(")");
    return {Guid::newGuid(), display, floorId, QVector2D(10, 20), start, start + int(display.size()) + 2};
}

struct Floors
{
    std::shared_ptr<Floor> eg = std::make_shared<Floor>(QStringLiteral("EG"));
    Floors() { eg->SetId(1); }
    CommentTokenText::FloorLookup lookup() const
    {
        return [floor = eg](qint64 id) { return floor->Id() == id ? floor : nullptr; };
    }
};

} // namespace

TEST(CommentTokenTextTest, ATokenAfterElevenCharactersStandsAtElevenToTwentyOne)
{
    const QString text = QStringLiteral("Bitte prüfe") + tokenText(QStringLiteral("Plan: EG")) + QStringLiteral(" dort");
    ASSERT_EQ(text.indexOf(kZw), 11);
    auto token = input(QStringLiteral("Plan: EG"), 11);
    ASSERT_EQ(token.RangeEnd, 23);
    const auto read = CommentTokenText::GetMessageInput(text, {token});
    EXPECT_EQ(read.Message, QStringLiteral("Bitte prüfe(Plan: EG) dort"));
    ASSERT_EQ(read.Tokens.size(), 1u);
    EXPECT_EQ(read.Tokens[0].Start(), 11);
    EXPECT_EQ(read.Tokens[0].End(), 21);
    EXPECT_EQ(read.Tokens[0].Id(), *token.Id);
    EXPECT_EQ(read.Tokens[0].DisplayText(), QStringLiteral("(Plan: EG)"));
    EXPECT_EQ(read.Tokens[0].FloorId(), 1);
    EXPECT_EQ(read.Tokens[0].StorageCoordinate(), QVector2D(10, 20));
    // The text behind the token moved two characters forward.
    EXPECT_EQ(text.indexOf(QStringLiteral(" dort")), 23);
    EXPECT_EQ(read.Message.indexOf(QStringLiteral(" dort")), 21);
}

TEST(CommentTokenTextTest, TwoTokensInOneInputMoveTheLaterOne)
{
    const QString text = QStringLiteral("A ") + tokenText(QStringLiteral("Plan: EG")) + QStringLiteral(" und ")
                         + tokenText(QStringLiteral("Plan-Position")) + QStringLiteral(".");
    auto first = input(QStringLiteral("Plan: EG"), 2);
    auto second = input(QStringLiteral("Plan-Position"), 2 + 12 + 5);
    const auto read = CommentTokenText::GetMessageInput(text, {first, second});
    EXPECT_EQ(read.Message, QStringLiteral("A (Plan: EG) und (Plan-Position)."));
    ASSERT_EQ(read.Tokens.size(), 2u);
    // The token nearest the end first.
    EXPECT_EQ(read.Tokens[0].Id(), *second.Id);
    EXPECT_EQ(read.Tokens[0].Start(), 17);
    EXPECT_EQ(read.Tokens[0].End(), 32);
    EXPECT_EQ(read.Tokens[1].Start(), 2);
    EXPECT_EQ(read.Tokens[1].End(), 12);
    EXPECT_EQ(read.Message.mid(17, 15), QStringLiteral("(Plan-Position)"));
}

TEST(CommentTokenTextTest, LineBreaksAtBothEndsAreTrimmedAndPositionsFollow)
{
    const QString text = QStringLiteral("\r\n\nab") + tokenText(QStringLiteral("Plan: EG")) + QStringLiteral("\n\r\n");
    const auto read = CommentTokenText::GetMessageInput(text, {input(QStringLiteral("Plan: EG"), 5)});
    EXPECT_EQ(read.Message, QStringLiteral("ab(Plan: EG)"));
    ASSERT_EQ(read.Tokens.size(), 1u);
    EXPECT_EQ(read.Tokens[0].Start(), 2);
    EXPECT_EQ(read.Tokens[0].End(), 12);

    // Sending trims other white space as well, with the same shift.
    TokenList padded = read.Tokens;
    padded[0].setStart(5);
    padded[0].setEnd(15);
    const auto sent = CommentTokenText::Trimmed({QStringLiteral("  \t") + read.Message + QStringLiteral(" "), padded});
    EXPECT_EQ(sent.Message, QStringLiteral("ab(Plan: EG)"));
    ASSERT_EQ(sent.Tokens.size(), 1u);
    EXPECT_EQ(sent.Tokens[0].Start(), 2);
    EXPECT_EQ(sent.Tokens[0].End(), 12);
}

TEST(CommentTokenTextTest, SplitGivesTheFloorOfEachTokenAndNoFloorForADeletedOne)
{
    Floors floors;
    const QString message = QStringLiteral("Siehe (Plan: EG) und (Plan: OG)\r\nEnde");
    TokenList tokens{VanrikTextToken(Guid::newGuid(), QStringLiteral("(Plan: OG)"), 2, 21, 31, QVector2D(1, 1)),
                     VanrikTextToken(Guid::newGuid(), QStringLiteral("(Plan: EG)"), 1, 6, 16, QVector2D(5, 5))};
    const auto pieces = CommentTokenText::Split(message, tokens, floors.lookup());
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(pieces[0].Text, QStringLiteral("Siehe "));
    EXPECT_EQ(pieces[1].Floor, floors.eg);
    EXPECT_EQ(pieces[1].Token->Start(), 6);
    // Floor 2 is gone: its token stays a token with its text and no floor; a stored "\r\n" is one line break.
    EXPECT_EQ(pieces[2].Text, QStringLiteral(" und "));
    ASSERT_TRUE(pieces[3].Token);
    EXPECT_EQ(pieces[3].Token->FloorId(), 2);
    EXPECT_EQ(pieces[3].Floor, nullptr);
    EXPECT_EQ(pieces[3].Text, QStringLiteral("(Plan: OG)"));
    EXPECT_EQ(pieces[4].Text, QStringLiteral("\nEnde"));
}

TEST(CommentTokenTextTest, BadTokensStayPlainText)
{
    Floors floors;
    const QString message = QStringLiteral("0123456789");
    struct Case
    {
        const char* name;
        std::optional<int> start;
        std::optional<int> end;
        qint64 floor;
    };
    const Case cases[] = {
        {"start after end", 6, 4, 1},   {"end past the text", 5, 11, 1}, {"negative start", -1, 3, 1},
        {"negative both", -5, -2, 1},   {"no start", std::nullopt, 4, 1},
        {"huge end", 0, std::numeric_limits<int>::max(), 1},
    };
    for (const Case& c : cases) {
        TokenList tokens{VanrikTextToken(Guid::newGuid(), QStringLiteral("(x)"), c.floor, c.start, c.end, QVector2D())};
        const auto pieces = CommentTokenText::Split(message, tokens, floors.lookup());
        ASSERT_EQ(pieces.size(), 1u) << c.name;
        EXPECT_FALSE(pieces[0].Token) << c.name;
        EXPECT_EQ(pieces[0].Text, message) << c.name;
    }
    // Overlapping ranges: the first by start is used, the one reaching into it stays plain.
    TokenList overlapping{VanrikTextToken(Guid::newGuid(), QStringLiteral("(b)"), 1, 3, 6, QVector2D()),
                          VanrikTextToken(Guid::newGuid(), QStringLiteral("(a)"), 1, 1, 4, QVector2D())};
    const auto used = CommentTokenText::UsableTokens(message, overlapping);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].Start(), 1);
    // Reading an input with a range outside its text keeps that text plain too.
    auto outside = input(QStringLiteral("Plan: EG"), 8);
    const auto read = CommentTokenText::GetMessageInput(message, {outside});
    EXPECT_EQ(read.Message, message);
    EXPECT_TRUE(read.Tokens.empty());
}

TEST(CommentTokenRegistryTest, EditsBeforeMoveBehindLeaveAndInsideEndAToken)
{
    Floors floors;
    CommentTokenRegistry registry;
    const QString text = QStringLiteral("ab") + tokenText(QStringLiteral("Plan: EG")) + QStringLiteral("cd");
    const Guid id = Guid::newGuid();
    registry.Add({id, QStringLiteral("(Plan: EG)"), PlanLocation(floors.eg, QVector2D(1, 2), QVector2D(3, 4)), 2, 14});

    QString typed = text;
    typed.insert(0, QStringLiteral("xx"));
    EXPECT_TRUE(registry.Apply(text, typed).empty());
    EXPECT_EQ(registry.Find(id)->Start, 4);
    EXPECT_EQ(registry.Find(id)->End, 16);
    // Typing right behind the token, or a change of formats only, leaves it.
    QString behind = typed;
    behind.insert(16, QStringLiteral("!"));
    EXPECT_TRUE(registry.Apply(typed, behind).empty());
    EXPECT_TRUE(registry.Apply(behind, behind).empty());
    EXPECT_EQ(registry.Find(id)->End, 16);
    // Typing at its very start moves it.
    QString front = behind;
    front.insert(4, QStringLiteral("y"));
    EXPECT_TRUE(registry.Apply(behind, front).empty());
    EXPECT_EQ(registry.Find(id)->Start, 5);
    // One character inside ends it.
    QString inside = front;
    inside.remove(9, 1);
    const auto ended = registry.Apply(front, inside);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].Id, id);
    EXPECT_TRUE(registry.Tokens().empty());
}
