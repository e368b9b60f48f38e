#include "app/canvas/PlanFixture.h"

#include "app/canvas/ConnectedAdorner.h"
#include "app/canvas/EqualAdorner.h"
#include "app/canvas/FavoritesAdorner.h"
#include "app/canvas/SystemAdorner.h"
#include "app/canvas/PlanElementControl.h"
#include "app/canvas/PlanElementTemplateSelector.h"
#include "app/controls/ShownPictureCache.h"
#include "common/WaitUntil.h"
#include "data/model/VanrikSystem.h"

#include <QBuffer>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The names of the menu's visible entries, in order ("-" for a separator).
QStringList entries(QMenu* menu)
{
    QStringList names;
    for (QAction* a : menu->actions())
        if (a->isVisible())
            names.append(a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
}

QAction* entry(QMenu* menu, const QString& name)
{
    for (QAction* a : menu->actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

template <typename T>
std::shared_ptr<T> child(Plan& plan, const std::shared_ptr<T>& parent, int n)
{
    std::shared_ptr<T> last;
    for (int i = 0; i < n; ++i)
        last = std::dynamic_pointer_cast<T>(runSync(parent->AddChild(QStringLiteral("Stufe %1").arg(i + 1),
                                                                      plan.editor.model->elements.get(),
                                                                      plan.editor.create.get())));
    return last;
}

} // namespace

TEST(ConnectedAdornerTest, BubblesByChildStateAndColourAndUnchangedListsStayUntouched)
{
    Plan plan;
    auto s = plan.sensor(QVector2D(10, 10));
    auto pre = child(plan, s, 1);
    auto a = plan.actuator(QVector2D(50, 10));
    auto a2 = child(plan, a, 1);
    a->setAlarmStateAbbreviation(QStringLiteral("A"));
    a2->setAlarmStateAbbreviation(QStringLiteral("B"));
    auto plain = plan.actuator(QVector2D(90, 10));
    plain->setAlarmStateAbbreviation(QStringLiteral("X"));

    ConnectedAdorner adorner;
    EXPECT_FALSE(adorner.isVisible());
    adorner.SetStates({{pre, a2}, {s, a}, {s, plain}});
    ASSERT_EQ(adorner.Bubbles().Count(), 3);
    EXPECT_TRUE(adorner.isVisible());
    struct Expect
    {
        QColor fill;
        QString label;
        QMarginsF margin;
    };
    const Expect expected[] = {
        {QColor(Qt::yellow), QStringLiteral("B"), QMarginsF(0, -3, 0, 1)},
        {QColor(Qt::red), QStringLiteral("A"), QMarginsF(0, -3, 0, 1)},
        {QColor(Qt::red), QString(), QMarginsF(0, -1, 0, 0)}, // a top-level actuator without alarm states
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(adorner.Bubbles()[i]->Filling.color(), expected[i].fill) << i;
        EXPECT_EQ(adorner.Bubbles()[i]->Label, expected[i].label) << i;
        EXPECT_EQ(adorner.Bubbles()[i]->LabelMargin, expected[i].margin) << i;
    }

    // A colour of its own: that colour with a readable label.
    s->setAlarmStateColor(VanrikColor(0, 0, 255, 255));
    adorner.SetStates({{s, a}});
    EXPECT_EQ(adorner.Bubbles()[0]->Filling.color(), QColor(0, 0, 255));
    EXPECT_EQ(adorner.Bubbles()[0]->LabelForeground.color(), QColor(Qt::white));

    const auto first = adorner.Bubbles()[0];
    adorner.SetStates({{s, a}});
    EXPECT_EQ(adorner.Bubbles()[0], first);
    adorner.SetStates({});
    EXPECT_EQ(adorner.Bubbles().Count(), 0);
    // Nothing to draw: hidden, so that it costs a frame nothing.
    EXPECT_FALSE(adorner.isVisible());
}

TEST(SystemAdornerTest, OutlineRules)
{
    Plan plan;
    auto s = plan.sensor(QVector2D(10, 10));
    auto a = plan.actuator(QVector2D(50, 10));
    auto loner = plan.actuator(QVector2D(90, 10));
    auto system = runSync(plan.editor.model->tags->CreateSystem(QStringLiteral("BMA"), nullptr));
    s->setMainSystem(system);
    a->setMainSystem(system);

    auto outline = [&](const std::shared_ptr<PlanElement>& e) {
        SystemAdorner adorner(plan.editor.selection, plan.editor.model->projectInfo);
        adorner.SetPlanElement(e);
        return adorner.IsShown();
    };
    struct Case
    {
        std::shared_ptr<ISelectable> selected;
        std::shared_ptr<PlanElement> element;
        bool shown;
    };
    const Case cases[] = {
        {system, s, true},   {system, loner, false}, // the system's own elements
        {a, s, true},        {a, a, false},          // the same main system; not the selection itself
        {loner, s, false},   {nullptr, s, false},    // no main system on the selection; nothing selected
    };
    for (const Case& c : cases) {
        plan.editor.selection->SetSelectedElement(c.selected);
        EXPECT_EQ(outline(c.element), c.shown);
    }

    // Follows a change of the selected system's elements at once.
    SystemAdorner live(plan.editor.selection, plan.editor.model->projectInfo);
    live.SetPlanElement(loner);
    plan.editor.selection->SetSelectedElement(system);
    EXPECT_FALSE(live.IsShown());
    loner->setMainSystem(system);
    EXPECT_TRUE(live.IsShown());

    plan.editor.model->projectInfo->SetInQuilletMode(true);
    EXPECT_FALSE(outline(s));
}

TEST(PlanElementControlTest, OutlineAndOpacityFollowSelectionAndHiding)
{
    Plan plan;
    auto s = plan.sensor(QVector2D(10, 10));
    PlanElementControl control(plan.services, plan.editor.visual);
    control.SetPlanElement(s);
    EXPECT_EQ(control.InnerBorderBrush(), QColor(Qt::transparent));
    control.SetIsSelected(true);
    EXPECT_EQ(control.InnerBorderBrush(), QColor(247, 149, 34));
    EXPECT_EQ(control.OuterBorderBrush(), QColor(Qt::black));
    control.SetIsHidden(true);
    EXPECT_DOUBLE_EQ(control.IsHiddenOpacity(), 0.3);
    EXPECT_DOUBLE_EQ(control.GetConnectedAdorner()->opacity(), 1.0);
    // The anchor lies 16 below the top in the horizontal middle.
    control.SetPosition(QVector2D(200, 100));
    control.UpdatePosition();
    EXPECT_EQ(control.pos() + QPointF(control.GetMiddle().x(), control.GetMiddle().y()), QPointF(200, 100));
}

// A plain symbol carries no child items; a mark is made when first shown and kept, hidden, afterwards.
TEST(PlanElementControlTest, MarksAreMadeWhenFirstShown)
{
    Plan plan;
    auto s = plan.sensor(QVector2D(10, 10));
    auto a = plan.actuator(QVector2D(50, 10));
    auto system = runSync(plan.editor.model->tags->CreateSystem(QStringLiteral("BMA"), nullptr));
    s->setMainSystem(system);
    a->setMainSystem(system);
    PlanElementControl control(plan.services, plan.editor.visual);
    control.SetPlanElement(s);
    control.SetConnectedStates({});
    control.SetIsSameShown(false);
    EXPECT_TRUE(control.childItems().isEmpty());

    s->setIsFavorite(true);
    ASSERT_EQ(control.childItems().size(), 1);
    EXPECT_TRUE(control.GetFavoritesAdorner()->isVisible());
    s->setIsFavorite(false);
    EXPECT_FALSE(control.GetFavoritesAdorner()->isVisible());

    // The outline joins the symbol once it shows, in the symbol's coordinates and behind it.
    plan.editor.selection->SetSelectedElement(a);
    SystemAdorner* outline = control.GetSystemAdorner();
    EXPECT_EQ(outline->parentItem(), &control);
    EXPECT_TRUE(outline->isVisible());
    EXPECT_TRUE(outline->flags() & QGraphicsItem::ItemStacksBehindParent);
    plan.editor.selection->SetSelectedElement(nullptr);
    EXPECT_FALSE(outline->isVisible());

    control.SetIsHidden(true);
    control.SetIsSameShown(true);
    EXPECT_DOUBLE_EQ(control.GetEqualAdorner()->opacity(), 0.3);
    EXPECT_DOUBLE_EQ(control.GetFavoritesAdorner()->opacity(), 0.3);
    // Placed as if it had been there from the start.
    EXPECT_EQ(control.GetEqualAdorner()->pos(),
              QPointF(control.SymbolRect().left() - 8, control.SymbolRect().bottom() - 8));
}

TEST(PlanElementControlTest, MenuEntriesInNormalViewerQuilletAndDrawerCases)
{
    Plan plan;
    auto s = plan.sensor(QVector2D(10, 10));
    auto parked = runSync(plan.editor.create->CreateElementInDrawer(plan.editor.damper->Identifier()));
    const QStringList full{QStringLiteral("cut"),     QStringLiteral("copy"),    QStringLiteral("-"),
                           QStringLiteral("delete"),  QStringLiteral("toDrawer"), QStringLiteral("favorite"),
                           QStringLiteral("connect"), QStringLiteral("combine"), QStringLiteral("system"),
                           QStringLiteral("-"),       QStringLiteral("properties")};
    struct Case
    {
        const char* name;
        std::shared_ptr<PlanElement> element;
        bool viewer, quillet;
        QStringList expected;
    };
    QStringList quillet = full;
    quillet.removeAll(QStringLiteral("combine"));
    quillet.removeAll(QStringLiteral("system"));
    QStringList drawer = full;
    drawer.removeAll(QStringLiteral("toDrawer"));
    const Case cases[] = {
        {"normal", s, false, false, full},
        {"viewer", s, true, false, {QStringLiteral("properties")}},
        {"quillet", s, false, true, quillet},
        {"drawer", parked, false, false, drawer},
    };
    for (const Case& c : cases) {
        plan.editor.model->projectInfo->SetInViewerMode(c.viewer);
        plan.editor.model->projectInfo->SetInQuilletMode(c.quillet);
        PlanElementControl control(plan.services, plan.editor.visual);
        control.SetPlanElement(c.element);
        std::unique_ptr<QMenu> menu(control.BuildContextMenu());
        EXPECT_EQ(entries(menu.get()), c.expected) << c.name;
    }
}

TEST(PlanElementControlTest, MenuActionsReachTheModel)
{
    Plan plan;
    auto s = plan.sensor(QVector2D(10, 10));
    auto a = plan.actuator(QVector2D(50, 10));
    PlanElementControl control(plan.services, plan.editor.visual);
    control.SetPlanElement(a);

    std::unique_ptr<QMenu> menu(control.BuildContextMenu());
    EXPECT_FALSE(entry(menu.get(), QStringLiteral("connect"))->isEnabled());
    entry(menu.get(), QStringLiteral("favorite"))->trigger();
    EXPECT_TRUE(a->IsFavorite());

    plan.editor.selection->SetSelectedElement(s);
    const bool before = s->RelatedElements().Contains(a);
    menu.reset(control.BuildContextMenu());
    ASSERT_TRUE(entry(menu.get(), QStringLiteral("connect"))->isEnabled());
    entry(menu.get(), QStringLiteral("connect"))->trigger();
    EXPECT_EQ(s->RelatedElements().Contains(a), !before);

    entry(menu.get(), QStringLiteral("toDrawer"))->trigger();
    EXPECT_TRUE(a->IsOnFloor(plan.editor.model->floors->Drawer().get()));
}

TEST(PlanElementControlTest, CombineRefusesOverTheLimitAndNonDistinctActuatorsAndStoresOtherwise)
{
    Plan plan;
    auto target = plan.sensor(QVector2D(10, 10));
    auto big = plan.sensor(QVector2D(50, 10));
    child(plan, target, 3);
    child(plan, big, 5);
    plan.editor.selection->SetSelectedElement(target);
    PlanElementControl control(plan.services, plan.editor.visual);
    control.SetPlanElement(big);
    runSync(control.CombineAlarmStates());
    ASSERT_EQ(plan.boxes->shown.size(), 1);
    EXPECT_EQ(plan.boxes->shown[0], qtTrId("PlanElementControl_TooManyAlarmStatesMessage"));
    EXPECT_TRUE(plan.editor.model->elements->Contains(big.get()));

    // Two actuators that one sensor triggers both are not distinct.
    auto a1 = plan.actuator(QVector2D(100, 10));
    auto a2 = plan.actuator(QVector2D(150, 10));
    auto trigger = plan.sensor(QVector2D(200, 10));
    if (!trigger->RelatedElements().Contains(a1))
        trigger->ToggleRelatedElement(a1);
    if (!trigger->RelatedElements().Contains(a2))
        trigger->ToggleRelatedElement(a2);
    plan.editor.selection->SetSelectedElement(a1);
    control.SetPlanElement(a2);
    runSync(control.CombineAlarmStates());
    ASSERT_EQ(plan.boxes->shown.size(), 2);
    EXPECT_TRUE(plan.boxes->shown[1].contains(trigger->FullName())) << plan.boxes->shown[1].toStdString();
    EXPECT_TRUE(plan.editor.model->elements->Contains(a2.get()));

    // 4 + 3 + 1 = 8: allowed, confirmed, written to the file.
    auto four = plan.sensor(QVector2D(250, 10));
    child(plan, four, 4);
    plan.editor.selection->SetSelectedElement(target);
    control.SetPlanElement(four);
    const auto targetId = target->PlanElementId();
    runSync(control.CombineAlarmStates());
    ASSERT_EQ(plan.boxes->shown.size(), 3);
    EXPECT_FALSE(plan.editor.model->elements->Contains(four.get()));
    EXPECT_EQ(target->Children().Count(), 8);
    ProjectModel::settle();
    plan.renderer.reset();
    plan.editor.open(false);
    EXPECT_EQ(plan.editor.model->elements->GetElementById(targetId)->Children().Count(), 8);
    plan.renderer = std::make_unique<PlanElementRenderer>(plan.services);
}

TEST(PlanElementControlTest, ResolvingACommentLowersTheCount)
{
    Plan plan;
    plan.editor.canvas->SetShowCommentsCount(true);
    auto s = plan.sensor(QVector2D(10, 10));
    PlanElementControl control(plan.services, plan.editor.visual);
    control.SetPlanElement(s);
    auto c1 = plan.editor.comment(QStringLiteral("eins"), CommentType::Element, *s->PlanElementId(), s);
    plan.editor.comment(QStringLiteral("zwei"), CommentType::Element, *s->PlanElementId(), s);
    ProjectModel::settle();
    EXPECT_EQ(control.NumberOfUnresolvedComments(), 2);
    c1->setIsChecked(true);
    runSync(plan.editor.model->comments->UpdateComment(c1));
    ProjectModel::settle();
    EXPECT_EQ(control.NumberOfUnresolvedComments(), 1);
}

TEST(PlanElementControlTest, TheHoverCardShowsTheElementsPictureOnceThePointerRestsOnTheSymbol)
{
    Plan plan;
    plan.services.pictures = std::make_shared<ShownPictureCache>();
    auto s = plan.sensor(QVector2D(10, 10));
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(QColor(200, 30, 40));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");

    QGraphicsScene scene;
    auto* control = new PlanElementControl(plan.services, plan.editor.visual);
    scene.addItem(control);
    control->SetPlanElement(s);
    ProjectModel::settle();
    s->setPrimaryImage(std::make_shared<VanrikImage>(png));
    // Nothing is decoded for a symbol the pointer never rests on.
    EXPECT_FALSE(control->toolTip().contains(QStringLiteral("<img")));

    QGraphicsSceneHoverEvent hover(QEvent::GraphicsSceneHoverEnter);
    scene.sendEvent(control, &hover);
    ASSERT_TRUE(waitUntil([&] { return control->toolTip().contains(QStringLiteral("data:image/png;base64,")); }));
    EXPECT_TRUE(control->toolTip().startsWith(QStringLiteral("<b>")));
    const auto match = QRegularExpression(QStringLiteral("base64,([A-Za-z0-9+/=]+)\"")).match(control->toolTip());
    ASSERT_TRUE(match.hasMatch());
    const QImage shown = QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()));
    EXPECT_EQ(shown.size(), QSize(160, 120));
    EXPECT_EQ(shown.pixelColor(80, 60), QColor(200, 30, 40));

    // Without a picture the card has none.
    s->setPrimaryImage(nullptr);
    EXPECT_FALSE(control->toolTip().contains(QStringLiteral("<img")));
}

TEST(PlanElementTemplateSelectorTest, SensorsAndActuatorsTakeTheirOwnDelegate)
{
    Plan plan;
    QStyledItemDelegate sensors, actuators, others;
    PlanElementTemplateSelector selector;
    selector.SensorTemplate = &sensors;
    selector.ActuatorTemplate = &actuators;
    selector.DefaultTemplate = &others;
    auto s = plan.sensor(QVector2D(10, 10));
    auto a = plan.actuator(QVector2D(50, 10));
    EXPECT_EQ(selector.SelectTemplateCore(s), &sensors);
    EXPECT_EQ(selector.SelectTemplateCore(a), &actuators);
    EXPECT_EQ(selector.SelectTemplateCore(runSync(plan.editor.model->tags->CreateSystem(QStringLiteral("BMA"), nullptr))),
              &others);
    EXPECT_EQ(selector.SelectTemplateCore(nullptr), &others);
}
