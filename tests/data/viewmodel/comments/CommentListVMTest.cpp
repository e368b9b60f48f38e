#include "data/viewmodel/comments/CommentListVM.h"

#include "data/model/Zone.h"
#include "data/repositories/ICommentRepository.h"
#include "data/service/EditorFixture.h"
#include "utility/ManualContext.h"
#include "utility/ManualDelay.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct EventLog final : IVanrikAnalytics
{
    std::vector<std::pair<QString, QMap<QString, QString>>> events;
    void TrackEvent(const QString& name, const QMap<QString, QString>& data) noexcept override
    {
        events.emplace_back(name, data);
    }
};

// A comments list model over a real project file with a smoke detector on EG.
struct CommentList
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("p.vanrik"))};
    std::shared_ptr<EventLog> analytics = std::make_shared<EventLog>();
    std::shared_ptr<ManualDelay> delay = std::make_shared<ManualDelay>();
    std::shared_ptr<ManualContext> context = std::make_shared<ManualContext>(true);
    std::shared_ptr<PlanElement> detector = editor.place(editor.smoke, QVector2D(50, 50));
    std::shared_ptr<CommentListVM> vm = make();

    std::shared_ptr<CommentListVM> make()
    {
        return std::make_shared<CommentListVM>(editor.model->comments, editor.model->projectInfo, editor.policies,
                                               editor.visual, context, analytics, delay);
    }

    CommentPtr onDetector(const QString& text, bool checked = false)
    {
        auto c = editor.comment(text, CommentType::Element, *detector->PlanElementId(), detector);
        if (checked)
            c->setIsChecked(true);
        return c;
    }

    QStringList messages(const CommentListVM& list) const
    {
        QStringList shown;
        for (const auto& c : list.Comments())
            shown << c->Message();
        return shown;
    }
};

} // namespace

TEST(CommentListVMTest, TheFilterHidesCheckedCommentsAndAnotherTargetsCommentIsIgnored)
{
    CommentList t;
    t.onDetector(QStringLiteral("offen"));
    t.onDetector(QStringLiteral("erledigt"), true);
    ProjectModel::settle();
    t.vm->SetTarget(t.detector);
    runSync(t.vm->LoadComments(*t.detector->PlanElementId(), CommentType::Element, t.vm->FilterComments()));
    EXPECT_EQ(t.messages(*t.vm), QStringList{QStringLiteral("offen")});
    EXPECT_TRUE(t.vm->ShowingCommentsForSingleComponent());
    EXPECT_TRUE(t.vm->ShowTitleInfo());
    runSync(t.vm->LoadComments(*t.detector->PlanElementId(), CommentType::Element, false));
    EXPECT_EQ(t.messages(*t.vm), (QStringList{QStringLiteral("offen"), QStringLiteral("erledigt")}));

    // Somebody else comments on another element, then on this one.
    auto other = t.editor.place(t.editor.smoke, QVector2D(80, 80));
    t.editor.comment(QStringLiteral("anderswo"), CommentType::Element, *other->PlanElementId(), other);
    t.onDetector(QStringLiteral("neu"));
    EXPECT_EQ(t.messages(*t.vm),
              (QStringList{QStringLiteral("offen"), QStringLiteral("erledigt"), QStringLiteral("neu")}));
}

TEST(CommentListVMTest, AllCommentsTakeAnnouncedCommentsByCreationTimeEqualTimesAfter)
{
    CommentList t;
    auto first = t.onDetector(QStringLiteral("erster"));
    t.editor.model->clock->advanceMs(60'000);
    auto last = t.onDetector(QStringLiteral("letzter"));
    runSync(t.vm->LoadComments(CommentListVM::kAllComments, CommentType::General, true));
    EXPECT_FALSE(t.vm->ShowingCommentsForSingleComponent());
    ASSERT_EQ(t.vm->Comments().Count(), 2);

    auto same = std::make_shared<Comment>(QStringLiteral("gleichzeitig"), *t.editor.model->clock);
    same->setType(CommentType::General);
    same->setElementId(-2);
    same->setCreated(first->Created());
    runSync(t.editor.model->comments->AddComment(same));
    EXPECT_EQ(t.messages(*t.vm),
              (QStringList{QStringLiteral("erster"), QStringLiteral("gleichzeitig"), QStringLiteral("letzter")}));

    // A deletion anywhere leaves the list.
    runSync(t.editor.model->comments->DeleteComment(last));
    EXPECT_EQ(t.messages(*t.vm), (QStringList{QStringLiteral("erster"), QStringLiteral("gleichzeitig")}));
}

TEST(CommentListVMTest, AnOwnAddIsAppendedOnceAndRecordsItsTokens)
{
    CommentList t;
    t.vm->SetTarget(t.detector);
    runSync(t.vm->LoadComments(*t.detector->PlanElementId(), CommentType::Element, true));
    auto c = std::make_shared<Comment>(QStringLiteral("(Plan: EG) und (Plan: OG)"), *t.editor.model->clock);
    c->setElementId(*t.detector->PlanElementId());
    c->setTokens(TokenList{VanrikTextToken(Guid::newGuid(), QStringLiteral("(Plan: OG)"), *t.editor.og->Id(), 15, 25),
                           VanrikTextToken(Guid::newGuid(), QStringLiteral("(Plan: EG)"), *t.editor.eg->Id(), 0, 10)});
    runSync(t.vm->AddComment(c));
    ASSERT_EQ(t.vm->Comments().Count(), 1);
    EXPECT_TRUE(t.vm->Comments().at(0)->Id().has_value());
    ASSERT_EQ(t.analytics->events.size(), 2u);
    EXPECT_EQ(t.analytics->events[0].first, QStringLiteral("AddCommentWithToken"));
    EXPECT_EQ(t.analytics->events[0].second.value(QStringLiteral("TokenCount")), QStringLiteral("2"));
    EXPECT_EQ(t.analytics->events[1].first, QStringLiteral("AddComment"));
    EXPECT_TRUE(t.analytics->events[1].second.isEmpty());

    // Under the policy nothing is recorded; a comment whose owner is gone adds nothing.
    t.editor.policies->telemetry = false;
    auto again = std::make_shared<Comment>(QStringLiteral("ohne"), *t.editor.model->clock);
    again->setElementId(*t.detector->PlanElementId());
    runSync(t.vm->AddComment(again));
    auto orphan = std::make_shared<Comment>(QStringLiteral("verwaist"), *t.editor.model->clock);
    orphan->setElementId(987654);
    runSync(t.vm->AddComment(orphan));
    EXPECT_EQ(t.vm->Comments().Count(), 2);
    EXPECT_EQ(t.analytics->events.size(), 2u);
}

TEST(CommentListVMTest, TitlesAndTokenNames)
{
    CommentList t;
    auto zone = t.editor.square(QVector2D(0, 0));
    zone->SetName(QStringLiteral("Nord"));
    t.vm->SetTarget(zone);
    EXPECT_EQ(t.vm->GetTitle(QStringLiteral("Nord")), QString::fromUtf8("Zu Auslösebereich Nord:"));
    EXPECT_EQ(t.vm->GetTitle(QStringLiteral("  ")), QString());
    t.vm->SetTarget(t.detector);
    EXPECT_EQ(t.vm->GetTitle(QStringLiteral("RM 1")), QStringLiteral("Zu RM 1:"));

    EXPECT_EQ(t.vm->GetTokenName(t.editor.eg), QStringLiteral("Plan: EG"));
    t.editor.visual->SetSelectedFloor(t.editor.og);
    EXPECT_EQ(t.vm->GetTokenName(nullptr), QStringLiteral("Plan: OG"));
    t.editor.og->SetShortName(QStringLiteral(" "));
    EXPECT_EQ(t.vm->GetTokenName(nullptr), QStringLiteral("Plan-Position"));
}

TEST(CommentListVMTest, TheJumpNoticeClosesThreeSecondsAfterItOpened)
{
    CommentList t;
    t.vm->SetShowJumpedToLocationInfo(true);
    t.delay->advance(std::chrono::milliseconds(2000));
    ProjectModel::settle();
    t.vm->SetShowJumpedToLocationInfo(true);
    EXPECT_EQ(t.delay->pendingCount(), 1u);
    t.delay->advance(std::chrono::milliseconds(999));
    ProjectModel::settle();
    EXPECT_TRUE(t.vm->ShowJumpedToLocationInfo());
    t.delay->advance(std::chrono::milliseconds(1));
    ProjectModel::settle();
    EXPECT_FALSE(t.vm->ShowJumpedToLocationInfo());

    // A new jump opens it for another 3 s; closing by hand stops the timer.
    t.vm->SetShowJumpedToLocationInfo(true);
    t.vm->SetShowJumpedToLocationInfo(false);
    ProjectModel::settle();
    EXPECT_EQ(t.delay->pendingCount(), 0u);

    // Disposed with the notice open: the timer ends and nothing late touches the model.
    t.vm->SetShowJumpedToLocationInfo(true);
    t.vm.reset();
    ProjectModel::settle();
    EXPECT_EQ(t.delay->pendingCount(), 0u);
    t.delay->advance(std::chrono::milliseconds(5000));
    ProjectModel::settle();
}
