#include "data/database/CommentDatabaseService.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/CommentRepository.h"
#include "data/repositories/OwnerRepositoriesSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Counts the loads that reach the file.
struct CountingCommentService final : ICommentDatabaseService
{
    explicit CountingCommentService(std::shared_ptr<ICommentDatabaseService> inner) : inner(std::move(inner)) {}
    std::shared_ptr<ICommentDatabaseService> inner;
    int loads = 0;
    QCoro::Task<CommentPtr> InsertComment(CommentPtr c) override { return inner->InsertComment(std::move(c)); }
    QCoro::Task<CommentPtr> Update(CommentPtr c) override { return inner->Update(std::move(c)); }
    QCoro::Task<bool> RemoveComment(QString id) override { return inner->RemoveComment(std::move(id)); }
    QCoro::Task<std::vector<CommentPtr>> LoadComments(qint64 elementId, CommentType type) override
    {
        ++loads;
        return inner->LoadComments(elementId, type);
    }
    QCoro::Task<std::vector<FlagCommentAggregate>> LoadFlagCommentAggregates() override
    {
        return inner->LoadFlagCommentAggregates();
    }
    QString SerializeTokens(const Comment& c) override { return inner->SerializeTokens(c); }
    std::optional<std::pair<qint64, qint64>> ChangeStamp() override { return inner->ChangeStamp(); }
};

struct Tags final : ITagRepository
{
    std::vector<std::shared_ptr<ElementTag>> tags;
    std::vector<std::shared_ptr<ElementTag>> GetTags() const override { return tags; }
    std::shared_ptr<ElementTag> GetTag(const QString&) const override { return nullptr; }
    QCoro::Task<std::shared_ptr<VanrikSystem>> CreateSystem(QString, std::shared_ptr<ActorCategory>) override
    {
        co_return std::shared_ptr<VanrikSystem>();
    }
    QCoro::Task<void> DeleteSystem(std::shared_ptr<VanrikSystem>) override { co_return; }
};

struct CommentRepositoryFixture : OwnersFixture
{
    explicit CommentRepositoryFixture(const QString& parent = QString()) : OwnersFixture(parent) {}

    std::shared_ptr<CountingCommentService> service = std::make_shared<CountingCommentService>(
        std::make_shared<CommentDatabaseService>(file.db, nullLogger(), clock));
    std::shared_ptr<Tags> tags = std::make_shared<Tags>();
    std::unique_ptr<CommentRepository> repo = makeRepository();
    QStringList events;
    ScopedConnection added = repo->CommentAdded.connect([this](const CommentAddedEventArgs& e) { events << "added " + *e.Comment->Id(); });
    ScopedConnection changed = repo->CommentChanged.connect([this](const CommentChangedEventArgs& e) { events << "changed " + *e.Comment->Id(); });
    ScopedConnection deleted = repo->CommentDeleted.connect([this](const CommentDeletedEventArgs& e) { events << "deleted " + *e.Comment->Id(); });

    std::unique_ptr<CommentRepository> makeRepository()
    {
        return std::make_unique<CommentRepository>(service, zones, nullptr, tags, flags, nullLogger(), telemetry, analytics);
    }
    CommentPtr comment(const char* id, CommentType type, qint64 owner)
    {
        auto c = std::make_shared<Comment>(QStringLiteral("m"), *clock);
        c->setId(QString::fromLatin1(id));
        c->setType(type);
        c->setElementId(owner);
        clock->advanceMs(1000);
        return c;
    }
    QString rows() const { return file.q(QStringLiteral("SELECT Id, IsChecked FROM Comments ORDER BY Id;")); }
};

} // namespace

TEST(CommentRepositoryTest, FlagBadgesFollowItsComments)
{
    CommentRepositoryFixture f;
    const auto flag = f.addFlag();
    const auto a = runSync(f.repo->AddComment(f.comment("a", CommentType::Flag, *flag->PlanFlagId())));
    ASSERT_EQ(a->Target(), flag);
    EXPECT_TRUE(flag->HasComments());
    EXPECT_FALSE(flag->AllCommentsResolved());
    const auto b = runSync(f.repo->AddComment(f.comment("b", CommentType::Flag, *flag->PlanFlagId())));

    a->setIsChecked(true);
    b->setIsChecked(true);
    settle();
    EXPECT_TRUE(flag->AllCommentsResolved());
    EXPECT_EQ(f.rows(), QStringLiteral("a|1\nb|1"));

    // Marking comments deleted counts at once, before their rows are written.
    b->setIsDeleted(DateTime(2025, 3, 1));
    a->setIsDeleted(DateTime(2025, 3, 1));
    settle();
    EXPECT_FALSE(flag->HasComments());

    // A fresh repository sets the badges from the stored counts.
    f.file.exec(QStringLiteral("UPDATE Comments SET IsDeleted = NULL, IsChecked = 0 WHERE Id = 'a';"));
    flag->setHasComments(false);
    runSync(f.makeRepository()->RestoreFlagCommentStates());
    EXPECT_TRUE(flag->HasComments());
    EXPECT_FALSE(flag->AllCommentsResolved());
}

TEST(CommentRepositoryTest, CommentsFollowTheirZone)
{
    CommentRepositoryFixture f;
    const auto c = runSync(f.repo->AddComment(f.comment("z", CommentType::Zone, 5)));
    EXPECT_EQ(c->Target(), f.zone);

    runSync(f.zones->SoftDeleteZone(f.zone));
    EXPECT_EQ(c->Target(), nullptr);
    EXPECT_EQ(f.rows(), QStringLiteral("z|0")); // still in the file
    EXPECT_TRUE(runSync(f.repo->LoadComments(5, CommentType::Zone)).empty());
    c->setIsChecked(true); // not listened to while the owner is gone
    settle();
    EXPECT_EQ(f.rows(), QStringLiteral("z|0"));

    runSync(f.zones->UndeleteZone(f.zone));
    EXPECT_EQ(c->Target(), f.zone);
    EXPECT_EQ(runSync(f.repo->LoadComments(5, CommentType::Zone)), std::vector<CommentPtr>{c});
    EXPECT_EQ(f.events, QStringList({"added z", "deleted z", "added z"}));
}

TEST(CommentRepositoryTest, CommentsWithoutOwner)
{
    CommentRepositoryFixture f;
    EXPECT_EQ(runSync(f.repo->AddComment(f.comment("lost", CommentType::Zone, 99))), nullptr);
    EXPECT_EQ(f.rows(), QString());
    EXPECT_TRUE(f.events.isEmpty());

    const auto general = runSync(f.repo->AddComment(f.comment("project", CommentType::General, 0)));
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->Target(), nullptr);
    EXPECT_EQ(f.events, QStringList{"added project"});

    // A stored comment whose zone is gone stays invisible until the zone comes.
    f.file.exec(QStringLiteral("INSERT INTO Comments (Id, CommentType, ElementId, Message, Created) VALUES ('later', 1, 6, 'm', 1);"));
    EXPECT_EQ(runSync(f.repo->LoadComments(6, CommentType::Zone)).size(), 0u);
    auto zone6 = std::make_shared<Zone>(QStringLiteral("Z6"));
    zone6->SetId(6);
    runSync(f.zones->AddZone(zone6));
    EXPECT_EQ(f.events.last(), QStringLiteral("added later"));
    EXPECT_EQ(runSync(f.repo->LoadComments(6, CommentType::Zone)).size(), 1u);
}

// A comment the file refuses to store is no comment of the project: not announced, not held, and the same comment
// can be added once the file takes it.
TEST(CommentRepositoryTest, ACommentTheFileRefusesIsNotHeld)
{
    CommentRepositoryFixture f;
    f.file.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.Comments BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    const auto c = f.comment("r", CommentType::General, 0);
    EXPECT_ANY_THROW(runSync(f.repo->AddComment(c)));
    EXPECT_TRUE(f.events.isEmpty());
    EXPECT_FALSE(runSync(f.repo->Exists(QStringLiteral("r"))));

    f.file.exec(QStringLiteral("DROP TRIGGER refuse;"));
    EXPECT_EQ(runSync(f.repo->AddComment(c)), c);
    EXPECT_EQ(f.events, QStringList{"added r"});
}

TEST(CommentRepositoryTest, ExistsLoadsEverythingOnce)
{
    CommentRepositoryFixture f;
    f.file.exec(QStringLiteral("INSERT INTO Comments (Id, CommentType, ElementId, Message, Created) VALUES ('s', 1, 5, 'm', 1);"));
    EXPECT_TRUE(runSync(f.repo->Exists(QStringLiteral("s"))));
    EXPECT_FALSE(runSync(f.repo->Exists(QStringLiteral("t"))));
    EXPECT_EQ(f.service->loads, 1);
    EXPECT_THROW(runSync(f.repo->Exists(QStringLiteral(" "))), ArgumentError);
}

TEST(CommentRepositoryTest, DeletingAComment)
{
    CommentRepositoryFixture f;
    const auto flag = f.addFlag();
    const auto c = runSync(f.repo->AddComment(f.comment("d", CommentType::Flag, *flag->PlanFlagId())));
    f.events.clear();
    runSync(f.repo->DeleteComment(c));
    EXPECT_EQ(f.events, QStringList({"deleted d", "changed d"}));
    EXPECT_EQ(f.rows(), QString());
    EXPECT_FALSE(flag->HasComments());
    EXPECT_EQ(f.analytics->events, QStringList{"DeleteComment"});

    f.telemetry->disabled = true;
    const auto e = runSync(f.repo->AddComment(f.comment("e", CommentType::General, 0)));
    runSync(f.repo->DeleteComment(e));
    EXPECT_EQ(f.analytics->events, QStringList{"DeleteComment"});
}

TEST(CommentRepositoryTest, SystemCommentsFollowTheSystemBySystemId)
{
    CommentRepositoryFixture f;
    auto system = std::make_shared<VanrikSystem>(QStringLiteral("A00001"));
    system->setSystemId(3);
    f.tags->tags.push_back(system);
    const auto c = runSync(f.repo->AddComment(f.comment("s", CommentType::System, 3)));
    EXPECT_EQ(c->Target(), system);

    f.tags->TagsChanged.emit(ITagRepository::TagChange::remove({system}));
    EXPECT_EQ(c->Target(), nullptr);
    f.tags->TagsChanged.emit(ITagRepository::TagChange::reset()); // resets are not followed
    f.tags->TagsChanged.emit(ITagRepository::TagChange::add({system}));
    EXPECT_EQ(c->Target(), system);
    EXPECT_EQ(f.events, QStringList({"added s", "deleted s", "added s"}));
}

// All comments are read once and then reused until the file may have changed: through the repository, through
// another service on the same connection, or by another process.
TEST(CommentRepositoryTest, AllCommentsAreReadAgainAfterEveryChange)
{
    CommentRepositoryFixture f(diskTempFolder()); // another process writes the file
    const auto all = [&f] {
        QStringList out;
        for (const auto& c : runSync(f.repo->LoadAllComments()))
            out << *c->Id() + u':' + c->Message();
        return out.join(u' ');
    };
    const auto a = runSync(f.repo->AddComment(f.comment("a", CommentType::Zone, 5)));
    EXPECT_EQ(all(), QStringLiteral("a:m"));
    const int reads = f.service->loads;
    EXPECT_EQ(all(), QStringLiteral("a:m"));
    EXPECT_EQ(f.service->loads, reads);

    // Another process adds a comment and then deletes it softly.
    f.file.q(QStringLiteral("INSERT INTO Comments (Id, CommentType, ElementId, Message, Created) "
                            "VALUES ('b', 1, 5, 'from elsewhere', 900000000000000000);"));
    EXPECT_EQ(all(), QStringLiteral("a:m b:from elsewhere"));
    f.file.q(QStringLiteral("UPDATE Comments SET IsDeleted = 1 WHERE Id = 'b';"));
    EXPECT_EQ(all(), QStringLiteral("a:m"));

    // Another service writes on the same connection.
    f.file.exec(QStringLiteral("INSERT INTO Comments (Id, CommentType, ElementId, Message, Created) "
                               "VALUES ('c', 3, 0, 'general', 900000000000000001);"));
    EXPECT_EQ(all(), QStringLiteral("a:m c:general"));

    // The repository's own writes.
    a->setMessage(QStringLiteral("changed"));
    runSync(f.repo->UpdateComment(a));
    const auto d = runSync(f.repo->AddComment(f.comment("d", CommentType::General, 0)));
    EXPECT_EQ(all(), QStringLiteral("a:changed d:m c:general"));
    runSync(f.repo->DeleteComment(d));
    a->setIsDeleted(f.clock->utcNow());
    settle();
    EXPECT_EQ(all(), QStringLiteral("c:general"));

    // An owner that goes and comes back takes its comments along without a read.
    a->setIsDeleted(std::nullopt);
    settle();
    EXPECT_EQ(all(), QStringLiteral("a:changed c:general"));
    const int before = f.service->loads;
    runSync(f.zones->SoftDeleteZone(f.zone));
    EXPECT_EQ(all(), QStringLiteral("c:general"));
    runSync(f.zones->UndeleteZone(f.zone));
    EXPECT_EQ(all(), QStringLiteral("a:changed c:general"));
    EXPECT_EQ(f.service->loads, before);
}
