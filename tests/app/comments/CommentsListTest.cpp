#include "app/comments/CommentControl.h"
#include "app/comments/CommentISelectablePreview.h"
#include "app/comments/CommentsList.h"
#include "app/canvas/CommentsAdorner.h"
#include "app/controls/InfoBar.h"
#include "app/controls/WidgetEvidence.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/ICommentRepository.h"
#include "data/service/EditorFixture.h"
#include "data/viewmodel/comments/CommentListVM.h"
#include "data/viewmodel/ScriptedMessageBox.h"
#include "utility/ManualContext.h"
#include "utility/ManualDelay.h"
#include "common/WaitUntil.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

const QChar kZw(0x200B);

// Key by key; letters beyond ASCII as key events carrying their text.
void typeInto(QWidget* target, const QString& text)
{
    target->setFocus();
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(target, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A comments list over a real project file: EG with the smoke detector RM 1 at (50, 50) and the zone "Nord".
struct ListFixture
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("p.vanrik"))};
    std::shared_ptr<ManualDelay> delay = std::make_shared<ManualDelay>();
    std::shared_ptr<ScriptedMessageBox> messages = std::make_shared<ScriptedMessageBox>();
    std::shared_ptr<PlanElement> detector = editor.place(editor.smoke, QVector2D(50, 50));
    std::vector<PlanLocation> marked;
    int cleared = 0;
    ScopedConnection marks = editor.focus->MarkingOfFocusPointNeeded.connect(
        [this](const PlanLocation& l) { marked.push_back(l); });
    ScopedConnection clears = editor.focus->ClearVisibleFocusRequested.connect([this] { ++cleared; });

    ListFixture() { editor.model->login->mail = QStringLiteral("planer@example.org"); }

    CommentsList::Services services()
    {
        CommentsList::Services s;
        s.viewModel = std::make_shared<CommentListVM>(editor.model->comments, editor.model->projectInfo, editor.policies,
                                                      editor.visual, std::make_shared<ManualContext>(true),
                                                      editor.model->analytics, delay);
        s.login = editor.model->login;
        s.logger = editor.model->logger;
        s.floors = editor.model->floors;
        s.focus = editor.focus;
        s.policies = editor.policies;
        s.analytics = editor.model->analytics;
        s.messages = messages;
        s.delay = delay;
        s.clock = editor.model->clock;
        s.projectInfo = editor.model->projectInfo;
        s.comments = editor.model->comments;
        return s;
    }

    std::unique_ptr<CommentsList> list(bool show = true)
    {
        auto l = std::make_unique<CommentsList>(services());
        l->resize(420, 560);
        l->SetElement(detector);
        if (show) {
            l->show();
            settle();
        }
        return l;
    }

    CommentPtr comment(const QString& text)
    {
        return editor.comment(text, CommentType::Element, *detector->PlanElementId(), detector);
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    static QStringList shown(const CommentsList& l)
    {
        QStringList texts;
        for (CommentControl* row : l.CommentControls())
            texts << row->Comment()->Message();
        return texts;
    }

    static void type(CommentsList& l, const QString& text) { typeInto(l.Input(), text); }
};

} // namespace

TEST(CommentsListTest, APickedPositionIsStoredAsATokenAndItsLinkMarksTheSpot)
{
    ListFixture f;
    auto l = f.list();
    ListFixture::type(*l, QStringLiteral("Bitte prüfen "));
    const QVector2D canvas(120, 80);
    l->AddToken(PlanLocation(f.editor.eg, canvas, f.editor.eg->ScreenToStorage(canvas)), false, nullptr);
    ListFixture::type(*l, QStringLiteral(" dort"));
    EXPECT_EQ(l->Input()->toPlainText(), QStringLiteral("Bitte prüfen ") + kZw + QStringLiteral("(Plan: EG)") + kZw
                                             + QStringLiteral(" dort"));
    EXPECT_EQ(f.editor.model->analytics->events.count(QStringLiteral("CommentFieldTokenAdded")), 1);
    ASSERT_EQ(f.marked.size(), 1u);

    QTest::keyClick(l->Input(), Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_TRUE(waitFor([&] { return l->CommentControls().size() == 1; }));
    EXPECT_TRUE(l->Input()->toPlainText().isEmpty());
    const CommentPtr sent = l->CommentControls()[0]->Comment();
    EXPECT_EQ(sent->Message(), QStringLiteral("Bitte prüfen (Plan: EG) dort"));
    EXPECT_EQ(sent->UserMail(), QStringLiteral("planer@example.org"));
    EXPECT_TRUE(sent->Deletable());
    ASSERT_TRUE(sent->Tokens() && sent->Tokens()->size() == 1u);
    const int stored = f.editor.model->db->ExecuteCountQuery(
        QStringLiteral("SELECT COUNT(*) FROM Comments WHERE instr(Tokens, @text) > 0 AND instr(Tokens, @start) > 0;"),
        {SQLiteParameter(QStringLiteral("@text"), QStringLiteral("\"displayText\":\"(Plan: EG)\"")),
         SQLiteParameter(QStringLiteral("@start"), QStringLiteral("\"start\":13"))});
    EXPECT_EQ(stored, 1);

    // The comment shows the token as a link; following it marks the spot and opens the notice.
    CommentControl* row = l->CommentControls()[0];
    EXPECT_TRUE(row->MessageHtml().contains(QStringLiteral("<a href=\"#1\">Plan: EG</a>")));
    f.marked.clear();
    Q_EMIT row->Message()->linkActivated(QStringLiteral("#1"));
    ASSERT_TRUE(waitFor([&] { return f.marked.size() == 1u; }));
    EXPECT_EQ(f.marked[0].Floor(), f.editor.eg);
    EXPECT_LT((f.marked[0].ScreenCoordinate() - canvas).length(), 0.01f);
    EXPECT_TRUE(l->ViewModel()->ShowJumpedToLocationInfo());
    EXPECT_TRUE(l->JumpInfo()->IsOpen());
    saveEvidence(*l, QStringLiteral("comments-list"));

    // A click on the token in the input marks it too; a deleted floor gets the dialog instead.
    l->AddToken(PlanLocation(f.editor.og, canvas, f.editor.og->ScreenToStorage(canvas)), false, f.editor.og);
    f.marked.clear();
    const QRect tokenRect = l->Input()->cursorRect([&] {
        QTextCursor c(l->Input()->document());
        c.setPosition(3);
        return c;
    }());
    QTest::mouseClick(l->Input()->viewport(), Qt::LeftButton, {}, tokenRect.center() + QPoint(2, 0));
    ASSERT_TRUE(waitFor([&] { return f.marked.size() == 1u; }));
    EXPECT_EQ(f.marked[0].Floor(), f.editor.og);
    runSync(f.editor.model->floors->DeleteFloor(f.editor.og));
    QTest::mouseClick(l->Input()->viewport(), Qt::LeftButton, {}, tokenRect.center() + QPoint(2, 0));
    ASSERT_TRUE(waitFor([&] { return f.messages->boxes.size() == 1u; }));
    EXPECT_EQ(f.messages->boxes[0].title, qtTrId("CommentControl_InvalidPlanPosition"));
}

// A position on a floor that was deleted afterwards stays a link with the message's own text, and its click says
// the position is gone; the same once the project has been opened again.
TEST(CommentsListTest, APositionOnADeletedFloorStaysALinkThatSaysSoAlsoAfterAReopen)
{
    QTemporaryDir dir;
    Editor editor(dir.filePath(QStringLiteral("p.vanrik")));
    auto messages = std::make_shared<ScriptedMessageBox>();
    const auto detector = editor.place(editor.smoke, QVector2D(50, 50));
    auto c = std::make_shared<vanrik::Comment>(QStringLiteral("Siehe (Plan: OG) dort"), *editor.model->clock);
    c->setType(CommentType::Element);
    c->setElementId(*detector->PlanElementId());
    c->setTarget(detector);
    c->setTokens(TokenList{VanrikTextToken(Guid::newGuid(), QStringLiteral("(Plan: OG)"), *editor.og->Id(), 6, 16,
                                           QVector2D(5, 5))});
    runSync(editor.model->comments->AddComment(c));
    runSync(editor.model->floors->DeleteFloor(editor.og));

    const auto check = [&](const CommentPtr& comment, const char* when) {
        SCOPED_TRACE(when);
        CommentControl::Services s;
        s.floors = editor.model->floors;
        s.messages = messages;
        s.logger = editor.model->logger;
        s.projectInfo = editor.model->projectInfo;
        s.comments = editor.model->comments;
        s.focus = editor.focus;
        CommentControl row(s);
        row.SetComment(comment);
        EXPECT_EQ(row.MessageHtml(), QStringLiteral("Siehe <a href=\"#1\">(Plan: OG)</a> dort"));
        messages->boxes.clear();
        Q_EMIT row.Message()->linkActivated(QStringLiteral("#1"));
        ASSERT_TRUE(waitFor([&] { return messages->boxes.size() == 1u; }));
        EXPECT_EQ(messages->boxes[0].title, qtTrId("CommentControl_InvalidPlanPosition"));
        EXPECT_EQ(messages->boxes[0].message, qtTrId("CommentControl_FloorDeleted"));
    };
    check(c, "right after the delete");
    editor.open(false);
    const auto stored = runSync(editor.model->comments->LoadAllComments());
    ASSERT_EQ(stored.size(), 1u);
    check(stored[0], "after a reopen");
}

TEST(CommentsListTest, ShiftEnterSendsEnterBreaksTheLineAndEditingInsideATokenEndsIt)
{
    ListFixture f;
    auto l = f.list();
    ListFixture::type(*l, QStringLiteral("Zeile 1"));
    QTest::keyClick(l->Input(), Qt::Key_Return);
    ListFixture::type(*l, QStringLiteral("Zeile 2 "));
    EXPECT_EQ(l->Input()->toPlainText(), QStringLiteral("Zeile 1\nZeile 2 "));
    EXPECT_TRUE(l->CommentControls().empty());

    l->AddToken(PlanLocation(f.editor.eg, QVector2D(10, 10), QVector2D(10, 10)), false, f.editor.eg);
    ASSERT_EQ(l->Tokens().Tokens().size(), 1u);
    const int clearsBefore = f.cleared;
    // A backspace takes the token's closing zero-width space: the token ends, its text stays plain.
    QTest::keyClick(l->Input(), Qt::Key_Backspace);
    EXPECT_TRUE(l->Tokens().Tokens().empty());
    EXPECT_GT(f.cleared, clearsBefore);
    EXPECT_TRUE(l->Input()->toPlainText().endsWith(QStringLiteral("(Plan: EG)")));

    QTest::keyClick(l->Input(), Qt::Key_Enter, Qt::ShiftModifier);
    ASSERT_TRUE(waitFor([&] { return l->CommentControls().size() == 1; }));
    EXPECT_EQ(l->CommentControls()[0]->Comment()->Message(), QStringLiteral("Zeile 1\nZeile 2 ") + kZw + QStringLiteral("(Plan: EG)"));
    EXPECT_FALSE(l->CommentControls()[0]->Comment()->Tokens().value_or(TokenList{}).size());
}

TEST(CommentsListTest, EditReplacesTheCommentAndADeleteElsewhereEndsTheEdit)
{
    ListFixture f;
    auto first = f.comment(QStringLiteral("alt"));
    auto second = f.comment(QStringLiteral("zweiter"));
    second->setDeletable(true);
    auto l = f.list();
    ASSERT_TRUE(waitFor([&] { return l->CommentControls().size() == 2; }));

    // Edit: the input holds the message, the row is half transparent, the button says so.
    Q_EMIT l->CommentControls()[0]->EditRequested(first);
    EXPECT_TRUE(l->IsEditing());
    EXPECT_EQ(l->Input()->toPlainText(), QStringLiteral("alt"));
    EXPECT_EQ(l->SendButton()->text(), qtTrId("CommentsList_ButtonUpdate"));
    EXPECT_TRUE(l->CancelButton()->isVisible());
    EXPECT_DOUBLE_EQ(l->CommentControls()[0]->CommentOpacity(), 0.5);
    EXPECT_FALSE(l->CommentControls()[0]->EditButton()->isEnabled());
    l->Input()->moveCursor(QTextCursor::End);
    ListFixture::type(*l, QStringLiteral(" und neu"));
    l->SendButton()->click();
    ASSERT_TRUE(waitFor([&] { return !l->IsEditing() && ListFixture::shown(*l).size() == 2; }));
    ListFixture::settle();
    EXPECT_EQ(ListFixture::shown(*l), (QStringList{QStringLiteral("zweiter"), QStringLiteral("alt und neu")}));
    EXPECT_NE(l->CommentControls()[1]->Comment()->Id(), first->Id());
    EXPECT_EQ(l->SendButton()->text(), qtTrId("CommentsList_ButtonComment"));

    // Somebody else deletes the comment being edited: the edit ends and the input is cleared.
    l->CommentControl_EditRequested(second);
    ASSERT_TRUE(l->IsEditing());
    runSync(f.editor.model->comments->DeleteComment(second));
    ListFixture::settle();
    EXPECT_FALSE(l->IsEditing());
    EXPECT_TRUE(l->Input()->toPlainText().isEmpty());
    EXPECT_EQ(ListFixture::shown(*l), QStringList{QStringLiteral("alt und neu")});
}

TEST(CommentsListTest, FilterReadOnlyAndTheDeletablePanel)
{
    ListFixture f;
    auto open = f.comment(QStringLiteral("offen"));
    auto done = f.comment(QStringLiteral("erledigt"));
    done->setIsChecked(true);
    ListFixture::settle();
    auto l = f.list();
    ASSERT_TRUE(waitFor([&] { return l->CommentControls().size() == 1; }));
    EXPECT_FALSE(l->CommentControls()[0]->DeletablePanel()->isVisible());
    QTest::mouseClick(l->FilterAllButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return l->CommentControls().size() == 2; }));
    EXPECT_TRUE(l->CommentControls()[1]->Resolved()->isChecked());
    QTest::mouseClick(l->FilterOpenButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return l->CommentControls().size() == 1; }));
    EXPECT_TRUE(l->InputArea()->isVisible());
    EXPECT_TRUE(l->TitleArea()->isVisible());
    EXPECT_EQ(l->Title()->text(), QStringLiteral("Zu RM 1:"));

    f.editor.model->projectInfo->SetFileIsReadOnly(true);
    EXPECT_FALSE(l->InputArea()->isVisible());
    f.editor.model->projectInfo->SetInViewerMode(true);
    EXPECT_FALSE(l->CommentControls()[0]->Resolved()->isEnabled());
}

TEST(CommentsListTest, UnloadingClearsTheLastFocusedListAndDescriptionsFollowTheTarget)
{
    ListFixture f;
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* other = new QLineEdit(&host);
    layout->addWidget(other);
    auto zone = f.editor.square(QVector2D(200, 200));
    zone->SetName(QStringLiteral("Nord"));
    auto* zoneList = new CommentsList(f.services(), &host);
    zoneList->SetZone(zone);
    auto* elementList = new CommentsList(f.services(), &host);
    elementList->SetElement(f.detector);
    layout->addWidget(zoneList);
    layout->addWidget(elementList);
    host.resize(500, 900);
    host.show();
    ASSERT_TRUE(waitFor([&] { return zoneList->IsLoaded() && elementList->IsLoaded() && CommentsList::LastFocusedBox(); }));

    CommentsList::SetLastFocusedBox(zoneList);
    EXPECT_EQ(CommentsList::GetLastFocusedBoxDescription(), QStringLiteral("Nord"));
    CommentsList::SetLastFocusedBox(elementList);
    EXPECT_EQ(CommentsList::LastFocusedBox(), elementList);
    EXPECT_EQ(CommentsList::GetLastFocusedBoxDescription(), f.detector->FullName());

    auto system = std::make_shared<VanrikSystem>(QStringLiteral("k1"));
    system->setName(QStringLiteral("BMA"));
    auto systemList = f.list(false);
    systemList->SetSystem(system);
    CommentsList::SetLastFocusedBox(systemList.get());
    EXPECT_EQ(CommentsList::GetLastFocusedBoxDescription(), std::nullopt);
    // Not loaded: not the last focused list.
    EXPECT_EQ(CommentsList::LastFocusedBox(), nullptr);

    // Hiding the zone's list clears whatever list was stored.
    CommentsList::SetLastFocusedBox(elementList);
    other->setFocus();
    int changes = 0;
    ScopedConnection c = CommentsList::LastFocusedBoxChanged().connect([&] { ++changes; });
    const int clearsBefore = f.cleared;
    zoneList->hide();
    EXPECT_EQ(CommentsList::LastFocusedBox(), nullptr);
    EXPECT_EQ(CommentsList::GetLastFocusedBoxDescription(), std::nullopt);
    EXPECT_EQ(changes, 1);
    EXPECT_GT(f.cleared, clearsBefore);
}

TEST(CommentsListTest, AllCommentsScrollToACommentAfterTheWaitAndSendProjectComments)
{
    ListFixture f;
    for (int i = 0; i < 12; ++i)
        f.comment(QStringLiteral("Kommentar %1 mit etwas mehr Text, damit die Liste rollen muss").arg(i));
    const CommentPtr target = f.comment(QStringLiteral("gesucht"));
    for (int i = 0; i < 12; ++i)
        f.comment(QStringLiteral("danach %1").arg(i));
    auto l = std::make_unique<CommentsList>(f.services());
    l->resize(420, 500);
    l->SetIsJumpButtonVisible(true);
    l->SetScrollToCommentId(*target->Id());
    l->show();
    ASSERT_TRUE(waitFor([&] { return l->CommentControls().size() == 25; }));
    ListFixture::settle();
    EXPECT_EQ(l->ScrollArea()->verticalScrollBar()->value(), 0);
    f.delay->advance(std::chrono::milliseconds(CommentsList::kScrollWaitMs));
    ASSERT_TRUE(waitFor([&] { return l->ScrollArea()->verticalScrollBar()->value() > 0; }));
    CommentControl* row = l->CommentControls()[12];
    const int middle = row->y() + row->height() / 2 - l->ScrollArea()->verticalScrollBar()->value();
    EXPECT_NEAR(middle, l->ScrollArea()->viewport()->height() / 2, 2);
    EXPECT_TRUE(row->OwnerArea()->isVisible());
    EXPECT_TRUE(row->JumpButton()->isVisible());
    EXPECT_FALSE(l->TitleArea()->isVisible());

    ListFixture::type(*l, QStringLiteral("Zum ganzen Projekt"));
    l->SendButton()->click();
    ASSERT_TRUE(waitFor([&] { return l->CommentControls().size() == 26; }));
    const CommentPtr sent = l->CommentControls().back()->Comment();
    EXPECT_EQ(sent->Type(), CommentType::General);
    EXPECT_EQ(sent->ElementId(), -2);
    EXPECT_EQ(l->CommentControls().back()->CommentTitle(), qtTrId("CommentControl_TitleProject"));
    EXPECT_FALSE(l->CommentControls().back()->JumpButton()->isVisible());
}

TEST(CommentsListTest, TheBadgeShowsOnlyPositiveNumbers)
{
    const struct
    {
        const char* text;
        bool shown;
    } cases[] = {{" 2 ", true}, {"2", true}, {"+3", true}, {"0", false}, {"-1", false}, {"x", false}, {"", false}};
    for (const auto& c : cases) {
        CommentsAdorner badge;
        badge.SetNumberOfComments(QString::fromLatin1(c.text));
        EXPECT_EQ(badge.HasCount(), c.shown) << c.text;
        EXPECT_EQ(badge.isVisible(), c.shown) << c.text;
        EXPECT_EQ(badge.NumberOfComments(), QString::fromLatin1(c.text));
    }
}

TEST(CommentsListTest, ThePreviewFollowsTheFlagAndTheSystem)
{
    CommentISelectablePreview preview;
    int notices = 0;
    ScopedConnection c = preview.PropertyChanged.connect([&](const QString&) { ++notices; });
    auto system = std::make_shared<VanrikSystem>(QStringLiteral("k1"));
    system->setName(QStringLiteral("BMA\\Nord"));
    preview.SetSelectable(system);
    preview.SetSelectable(system);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(preview.ShownTemplate(), CommentISelectablePreview::Template::VanrikSystem);
    EXPECT_EQ(preview.SystemName()->text(), QString::fromUtf8("BMA » Nord"));
    system->setName(QStringLiteral("BMA\\Süd"));
    EXPECT_EQ(preview.SystemName()->text(), QString::fromUtf8("BMA » Süd"));
    preview.SetSelectable(nullptr);
    EXPECT_EQ(preview.ShownTemplate(), CommentISelectablePreview::Template::None);
}
