#include "data/database/CommentDatabaseService.h"
#include "data/database/OpenProjectFile.h"
#include "sqlite/SQLiteException.h"
#include "utility/Errors.h"
#include "utility/MemoryLogger.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vanrik;
using namespace vanrik::test;

namespace {

const Guid kTokenId = Guid::parse(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));

struct CommentServiceFixture
{
    OpenProjectFile file;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();
    CommentDatabaseService service{file.db, logger, clock};

    CommentPtr insert(const char* id, CommentType type, qint64 owner, const DateTime& created,
                      std::optional<TokenList> tokens = std::nullopt)
    {
        auto c = std::make_shared<Comment>(QStringLiteral("m ") + QLatin1String(id), *clock);
        c->setId(QString::fromLatin1(id));
        c->setType(type);
        c->setElementId(owner);
        c->setCreated(created);
        c->setTokens(std::move(tokens));
        return runSync(service.InsertComment(c));
    }
    QStringList ids(const std::vector<CommentPtr>& comments)
    {
        QStringList out;
        for (const auto& c : comments)
            out << *c->Id();
        return out;
    }
};

} // namespace

TEST(CommentDatabaseServiceTest, TokensColumnHoldsTheTokenArray)
{
    CommentServiceFixture f;
    f.insert("a", CommentType::Element, 1, DateTime(2024, 1, 1),
             TokenList{VanrikTextToken(kTokenId, QStringLiteral("x"), 3, std::nullopt, std::nullopt, QVector2D(120.5f, 80))});
    f.insert("b", CommentType::Element, 1, DateTime(2024, 1, 2), TokenList{});
    f.insert("c", CommentType::Element, 1, DateTime(2024, 1, 3));
    EXPECT_EQ(f.file.q(QStringLiteral("SELECT Id, Tokens, typeof(Tokens) FROM Comments ORDER BY Id;")),
              QStringLiteral("a|[{\"id\":\"0f8fad5b-d9cb-469f-a165-70867728950e\",\"displayText\":\"x\",\"floorId\":3,"
                             "\"storageCoordinate\":\"120.5;80\",\"start\":null,\"end\":null}]|text\n"
                             "b|[]|text\n"
                             "c||text"));

    f.file.exec(QStringLiteral("INSERT INTO Comments (Id, ElementId, Message, Created, Tokens) VALUES "
                               "('d', 1, 'm', 4, '[{\"id\":1}]'), ('e', 1, 'm', 5, NULL);"));
    const auto loaded = runSync(f.service.LoadComments(1, CommentType::Element));
    ASSERT_EQ(f.ids(loaded), QStringList({"d", "e", "a", "b", "c"}));
    EXPECT_EQ(loaded[2]->Tokens()->at(0).StorageCoordinate(), QVector2D(120.5f, 80));
    EXPECT_EQ(loaded[2]->Tokens()->at(0).DisplayText(), QStringLiteral("x"));
    EXPECT_EQ(loaded[3]->Tokens(), TokenList{});
    EXPECT_EQ(loaded[4]->Tokens(), std::nullopt);
    EXPECT_EQ(loaded[0]->Tokens(), std::nullopt); // unreadable tokens: the comment still loads
    EXPECT_EQ(loaded[1]->Tokens(), std::nullopt);
}

TEST(CommentDatabaseServiceTest, LoadsLiveCommentsPerOwnerOrAll)
{
    CommentServiceFixture f;
    f.insert("flag", CommentType::Flag, 7, DateTime(2024, 3, 1));
    f.insert("zone", CommentType::Zone, 7, DateTime(2024, 2, 1));
    auto gone = f.insert("gone", CommentType::Flag, 7, DateTime(2024, 1, 1));
    gone->setIsDeleted(DateTime(2024, 4, 1));
    gone->setIsChecked(true);
    gone->setMessage(QStringLiteral("changed"));
    runSync(f.service.Update(gone));
    EXPECT_EQ(f.file.q(QStringLiteral("SELECT Message, IsChecked, IsDeleted FROM Comments WHERE Id = 'gone';")),
              QStringLiteral("changed|1|") + QString::number(DateTime(2024, 4, 1).ticks()));
    f.file.exec(QStringLiteral("INSERT INTO Comments (Id, CommentType, ElementId, Message, Created, UserMail, Imported) "
                               "VALUES ('old', 4, 8, 'm', 0, 'a@b.de', 638000000000000000), "
                               "('older', 4, 8, 'm', NULL, NULL, 0);"));

    EXPECT_EQ(f.ids(runSync(f.service.LoadComments(-2, CommentType::Element))),
              QStringList({"older", "old", "zone", "flag"}));
    EXPECT_EQ(f.ids(runSync(f.service.LoadComments(7, CommentType::Flag))), QStringList{"flag"});

    const auto old = runSync(f.service.LoadComments(8, CommentType::Flag));
    ASSERT_EQ(old.size(), 2u);
    EXPECT_EQ(old[0]->Created(), f.clock->now()); // 0 and NULL are no time
    EXPECT_EQ(old[1]->Created(), f.clock->now());
    EXPECT_EQ(old[1]->UserMail(), QStringLiteral("a@b.de"));
    EXPECT_EQ(old[1]->Imported(), DateTime(638000000000000000));
    EXPECT_EQ(old[1]->Imported()->kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(old[0]->Imported(), std::nullopt);

    // An unknown comment type reads as the first, with a warning.
    f.file.exec(QStringLiteral("INSERT INTO Comments (Id, CommentType, ElementId, Message, Created) "
                               "VALUES ('odd', 9, 9, 'm', 1);"));
    const auto all = runSync(f.service.LoadComments(-2, CommentType::Element));
    const auto odd = std::find_if(all.begin(), all.end(), [](const CommentPtr& c) { return c->Id() == NText(QStringLiteral("odd")); });
    ASSERT_NE(odd, all.end());
    EXPECT_EQ((*odd)->Type(), CommentType::Element);
    EXPECT_TRUE(f.logger->contains(QStringLiteral("Comments row odd has the unknown comment type 9")));

    EXPECT_TRUE(runSync(f.service.RemoveComment(QStringLiteral("no such id"))));
    EXPECT_TRUE(runSync(f.service.RemoveComment(QStringLiteral("flag"))));
    EXPECT_EQ(f.file.q(QStringLiteral("SELECT count(*) FROM Comments WHERE Id = 'flag';")), QStringLiteral("0"));
}

TEST(CommentDatabaseServiceTest, CountsLiveCommentsPerFlag)
{
    CommentServiceFixture f;
    f.insert("a", CommentType::Flag, 7, DateTime(2024, 1, 1));
    auto b = f.insert("b", CommentType::Flag, 7, DateTime(2024, 1, 2));
    b->setIsChecked(true);
    runSync(f.service.Update(b));
    auto c = f.insert("c", CommentType::Flag, 9, DateTime(2024, 1, 3));
    c->setIsDeleted(DateTime(2024, 2, 1));
    runSync(f.service.Update(c));
    f.insert("d", CommentType::Element, 7, DateTime(2024, 1, 4));

    const auto aggregates = runSync(f.service.LoadFlagCommentAggregates());
    ASSERT_EQ(aggregates.size(), 1u);
    EXPECT_EQ(aggregates[0].toString(), QStringLiteral("FlagCommentAggregate { FlagId = 7, CommentCount = 2, CheckedCount = 1 }"));
}

TEST(CommentDatabaseServiceTest, InsertFailures)
{
    CommentServiceFixture f;
    auto c = std::make_shared<Comment>(QStringLiteral("m"));
    EXPECT_THROW(runSync(f.service.InsertComment(nullptr)), ArgumentNullError);
    try {
        runSync(f.service.InsertComment(c));
        ADD_FAILURE();
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.paramName(), QStringLiteral("Id"));
    }
    c->setId(QStringLiteral("x"));
    runSync(f.service.InsertComment(c));
    EXPECT_THROW(runSync(f.service.InsertComment(c)), SQLiteException); // same id twice
    // The failed insert released the transaction: later writes go through.
    c->setIsChecked(true);
    runSync(f.service.Update(c));
    EXPECT_EQ(f.file.q(QStringLiteral("SELECT IsChecked FROM Comments;")), QStringLiteral("1"));
}
