#include "app/canvas/PlanFixture.h"

#include "app/controls/WidgetEvidence.h"
#include "app/controls/PickerTestHost.h"
#include "app/canvas/PlanFlagRenderer.h"
#include "common/HeldThreadPool.h"
#include "common/WaitUntil.h"
#include "data/model/PictureDecoder.h"
#include "data/model/PlanFlag.h"

#include <QMenu>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The plan of Plan with the flag renderer on the same scene.
struct FlagPlan : Plan
{
    std::unique_ptr<PlanFlagRenderer> flags;

    FlagPlan()
    {
        PlanFlagRendererServices s;
        s.flags = editor.model->flags;
        s.selection = editor.selection;
        s.canvasSettings = editor.canvas;
        s.projectInfo = editor.model->projectInfo;
        s.windows = editor.windows;
        s.settings = editor.settings;
        s.canvasVM = vm;
        s.comments = editor.model->comments;
        s.attachments = editor.attachments;
        s.logger = editor.model->logger;
        flags = std::make_unique<PlanFlagRenderer>(std::move(s));
        flags->SetContainer(&scene);
        flags->SetModel(editor.visual);
        runSync(flags->RepaintFlags());
    }
    ~FlagPlan()
    {
        flags->Dispose();
        flags.reset();
    }

    std::shared_ptr<PlanFlag> flag(QVector2D at) { return runSync(editor.model->flags->AddNewFlag(at, editor.eg)); }

    CommentPtr comment(const std::shared_ptr<PlanFlag>& f, bool resolved)
    {
        auto c = editor.comment(QStringLiteral("Notiz"), CommentType::Flag, *f->PlanFlagId(), f);
        if (resolved) {
            c->setIsChecked(true);
            runSync(editor.model->comments->UpdateComment(c));
        }
        ProjectModel::settle();
        return c;
    }

    QVector2D canvasOf(const std::shared_ptr<PlanFlag>& f)
    {
        return editor.eg->StorageToCanvasMatrix().Transform(f->GetPosition(editor.eg.get()));
    }
};

// The names of all the menu's actions, hidden ones too, in order.
QStringList actionNames(QMenu* menu)
{
    QStringList names;
    for (QAction* a : menu->actions())
        names.append(a->objectName());
    return names;
}

} // namespace

TEST(PlanFlagRendererTest, ColourAndBadgeFollowTheCommentState)
{
    FlagPlan plan;
    plan.editor.canvas->SetShowResolvedFlagsOnPlan(true);
    auto f = plan.flag(QVector2D(100, 100));
    auto* control = plan.flags->GetControlForFlag(f);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->FlagForeground(), QColor(0xFF, 0, 0));
    auto open = plan.comment(f, false);
    EXPECT_EQ(control->FlagForeground(), QColor(0xF7, 0x95, 0x22));
    plan.comment(f, true);
    EXPECT_EQ(control->NumberOfUnresolvedComments(), 1);
    open->setIsChecked(true);
    runSync(plan.editor.model->comments->UpdateComment(open));
    ProjectModel::settle();
    EXPECT_EQ(control->NumberOfUnresolvedComments(), 0);
    EXPECT_EQ(control->FlagForeground(), QColor(0x80, 0x80, 0x80));
}

// The flag's picture is decoded on a worker for its small box, once: the plan is drawn meanwhile, and the flag
// grows by the picture when it is there.
TEST(PlanFlagRendererTest, TheFlagsPictureIsDecodedOffTheInterfaceThreadOnce)
{
    FlagPlan plan;
    auto f = plan.flag(QVector2D(100, 100));
    auto* control = plan.flags->GetControlForFlag(f);
    ASSERT_NE(control, nullptr);
    const qreal bare = control->boundingRect().width();
    const QByteArray bytes = PickerTestHost::encoded(QSize(3000, 2000), "PNG", QColor(10, 100, 200));
    const qint64 before = PictureDecoder::DecodeCount();
    {
        HeldThreadPool held;
        f->setPrimaryImage(std::make_shared<const VanrikImage>(bytes));
        ProjectModel::settle();
        EXPECT_EQ(control->boundingRect().width(), bare);
        EXPECT_EQ(PictureDecoder::DecodeCount(), before);
    }
    ASSERT_TRUE(waitFor([&] { return control->boundingRect().width() > bare; }));
    EXPECT_EQ(PictureDecoder::DecodeCount(), before + 1);
    f->setPrimaryImage(std::make_shared<const VanrikImage>(bytes));
    ProjectModel::settle();
    EXPECT_GT(control->boundingRect().width(), bare);
    EXPECT_EQ(PictureDecoder::DecodeCount(), before + 1);
    plan.view.setBackgroundBrush(Qt::white);
    plan.view.resize(320, 200);
    plan.view.centerOn(control);
    ProjectModel::settle();
    EXPECT_TRUE(saveEvidence(plan.view, QStringLiteral("plan-flag-with-picture")));
}

TEST(PlanFlagRendererTest, AResolvedFlagLeavesAndReturnsWithTheLayerSwitch)
{
    FlagPlan plan;
    plan.editor.canvas->SetShowResolvedFlagsOnPlan(false);
    auto f = plan.flag(QVector2D(100, 100));
    auto c = plan.comment(f, false);
    ASSERT_NE(plan.flags->GetControlForFlag(f), nullptr);
    c->setIsChecked(true);
    runSync(plan.editor.model->comments->UpdateComment(c));
    ProjectModel::settle();
    EXPECT_EQ(plan.flags->GetControlForFlag(f), nullptr);

    plan.editor.canvas->SetShowResolvedFlagsOnPlan(true);
    QCoreApplication::processEvents();
    EXPECT_NE(plan.flags->GetControlForFlag(f), nullptr);
    plan.editor.canvas->SetShowFlagsOnPlan(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(plan.flags->Controls().empty());
}

TEST(PlanFlagRendererTest, ADragClampsAndIsStoredAndAFlagWithCommentsIsPinned)
{
    FlagPlan plan;
    auto f = plan.flag(QVector2D(100, 100));
    plan.press(QVector2D(100, 100));
    EXPECT_EQ(plan.editor.selection->SelectedElement(), f);
    plan.move(QVector2D(300, 900));
    plan.release(QVector2D(300, 900));
    ProjectModel::settle();
    const QVector2D moved = plan.canvasOf(f);
    EXPECT_NEAR(moved.x(), 300, 0.51);
    EXPECT_NEAR(moved.y(), 600, 0.51);
    const auto id = f->PlanFlagId();

    // With a comment: selected, not moved, and no delete in its menu.
    plan.comment(f, false);
    plan.press(QVector2D(300, 600));
    plan.move(QVector2D(200, 200));
    plan.release(QVector2D(200, 200));
    EXPECT_NEAR(plan.canvasOf(f).x(), 300, 0.51);
    std::unique_ptr<QMenu> menu(plan.flags->GetControlForFlag(f)->BuildContextMenu());
    EXPECT_EQ(actionNames(menu.get()), (QStringList{QStringLiteral("properties"), QStringLiteral("resolveAll")}));

    // Stored in the file.
    plan.flags.reset();
    plan.renderer.reset();
    plan.editor.open(false);
    auto reread = plan.editor.model->flags->GetFlagById(id);
    ASSERT_NE(reread, nullptr);
    const QVector2D stored = plan.editor.eg->StorageToCanvasMatrix().Transform(reread->GetPosition(plan.editor.eg.get()));
    EXPECT_NEAR(stored.y(), 600, 0.51);
    plan.renderer = std::make_unique<PlanElementRenderer>(plan.services);
    plan.flags = std::make_unique<PlanFlagRenderer>(PlanFlagRendererServices{});
}

TEST(PlanFlagRendererTest, AClickWritesNothingAndADragWritesItsEndOnceAsTheSameFloat)
{
    FlagPlan plan;
    auto f = plan.flag(QVector2D(303.7f, 201.3f));
    const auto id = f->PlanFlagId();
    ProjectModel::settle();
    TableWrites writes(*plan.editor.model->db, "PlanFlags");
    int positionChanges = 0;
    ScopedConnection counting = f->PropertyChanged.connect([&](const QString& name) {
        if (name == QLatin1String(PlanFlag::StoragePositionProperty))
            ++positionChanges;
    });
    const QVector2D placed = f->StoragePosition();

    // Press and release on one pixel, four times over: selected, not moved, nothing written.
    for (int i = 0; i < 4; ++i)
        plan.click(QVector2D(304, 201));
    ProjectModel::settle();
    EXPECT_EQ(plan.editor.selection->SelectedElement(), f);
    EXPECT_EQ(positionChanges, 0);
    EXPECT_EQ(writes.count(), 0);
    EXPECT_EQ(bitsOf(f->StoragePosition()), bitsOf(placed));

    plan.drag(QVector2D(304, 201), QVector2D(404, 261));
    ProjectModel::settle();
    EXPECT_EQ(positionChanges, 1);
    EXPECT_EQ(writes.count(), 1);
    const QVector2D moved = plan.canvasOf(f);
    EXPECT_NEAR(moved.x(), 403.7, 0.51);
    EXPECT_NEAR(moved.y(), 261.3, 0.51);
    const QVector2D dropped = f->StoragePosition();

    counting.disconnect();
    plan.flags.reset();
    plan.renderer.reset();
    plan.editor.open(false);
    auto reread = plan.editor.model->flags->GetFlagById(id);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(bitsOf(reread->StoragePosition()), bitsOf(dropped));
    plan.renderer = std::make_unique<PlanElementRenderer>(plan.services);
    plan.flags = std::make_unique<PlanFlagRenderer>(PlanFlagRendererServices{});
}

TEST(PlanFlagRendererTest, MenusAndTheOneTimeHint)
{
    FlagPlan plan;
    auto first = plan.flag(QVector2D(100, 100));
    EXPECT_TRUE(plan.flags->GetControlForFlag(first)->IsTeachingTipOpen());
    auto second = plan.flag(QVector2D(200, 100));
    EXPECT_FALSE(plan.flags->GetControlForFlag(second)->IsTeachingTipOpen());
    EXPECT_TRUE(std::any_cast<bool>(plan.editor.settings->values.at(QStringLiteral("ShowedFlagDraggableTip"))));

    std::unique_ptr<QMenu> menu(plan.flags->GetControlForFlag(second)->BuildContextMenu());
    EXPECT_EQ(actionNames(menu.get()), (QStringList{QStringLiteral("properties"), QStringLiteral("delete")}));
    plan.editor.model->projectInfo->SetInViewerMode(true);
    menu.reset(plan.flags->GetControlForFlag(second)->BuildContextMenu());
    EXPECT_EQ(actionNames(menu.get()), QStringList{QStringLiteral("properties")});

    QTest::mouseDClick(plan.view.viewport(), Qt::LeftButton, {}, plan.at(QVector2D(200, 100)));
    ASSERT_FALSE(plan.editor.windows->requests.empty());
    EXPECT_EQ(plan.editor.windows->requests.back().item, second);
}

TEST(PlanFlagRendererTest, EvidenceOfElementsAndFlagsOnThePlan)
{
    FlagPlan plan;
    plan.editor.canvas->SetShowCommentsCount(true);
    plan.editor.canvas->SetDisplayLabel(true);
    auto s = plan.sensor(QVector2D(120, 120));
    auto twin = plan.sensor(QVector2D(120, 220));
    auto a = plan.actuator(QVector2D(320, 120));
    auto b = plan.actuator(QVector2D(320, 220));
    for (const auto& x : {s, twin})
        for (const auto& y : {a, b})
            if (x->RelatedElements().Contains(y))
                x->ToggleRelatedElement(y);
    s->ToggleRelatedElement(a);
    twin->ToggleRelatedElement(a);
    a->setIsFavorite(true);
    plan.editor.comment(QStringLiteral("Prüfen"), CommentType::Element, *b->PlanElementId(), b);
    auto flag = plan.flag(QVector2D(500, 160));
    plan.comment(flag, false);
    plan.flag(QVector2D(560, 160));
    plan.repaint();
    plan.editor.selection->SetSelectedElement(s);
    plan.renderer->UpdateSelectionAdorner(nullptr, s);
    plan.view.setBackgroundBrush(Qt::white);
    plan.view.resize(700, 320);
    ProjectModel::settle();
    EXPECT_TRUE(saveEvidence(plan.view, QStringLiteral("plan-elements-and-flags")));
}
