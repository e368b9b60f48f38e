#include "app/controls/CustomMenuFlyoutContentItem.h"
#include "app/export/InfoFlyout.h"
#include "app/project/MoveableFlyIn.h"
#include "app/controls/SelectableTemplateSelector.h"
#include "app/controls/ShrinkPanel.h"
#include "app/services/OpenProjectFakes.h"
#include "app/project/Visual.h"
#include "common/TestSupport.h"
#include "data/model/Actor.h"
#include "data/model/Actortype.h"
#include "data/model/Floor.h"
#include "data/model/PlanFlag.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/viewmodel/project/VisualModel.h"

#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Settings that keep what is set.
class StoringSettings : public FakeAppSettings
{
public:
    std::map<QString, std::any> values;
    std::any GetValue(const QString& key, const SettingType&, std::any d) override
    {
        const auto it = values.find(key);
        return it == values.end() ? d : it->second;
    }
    void SetValue(const QString& key, const SettingType&, std::any value) override { values[key] = std::move(value); }
};

std::shared_ptr<VisualModel> editor(std::shared_ptr<StoringSettings> settings)
{
    VisualModel::Services s;
    s.modelInitialization = std::make_shared<FakeModelInitialization>(std::make_shared<FakeProjectRepository>());
    s.projectInfo = std::make_shared<ProjectInfo>();
    s.settings = std::move(settings);
    return std::make_shared<VisualModel>(std::move(s));
}

} // namespace

TEST(MoveableFlyInTest, CoerceFlyInKeepsTheFlyInBetweenTheRightEdgeAndTheSidebar)
{
    auto settings = std::make_shared<StoringSettings>();
    auto model = editor(settings);
    model->SetSidebarWidth(300);
    Visual page;
    auto* flyIn = new MoveableFlyIn(&page);
    flyIn->SetDataContext(model);
    flyIn->resize(250, 200);
    struct Case
    {
        int pageWidth;
        double wanted;
        double expected;
    };
    const Case cases[] = {
        {1400, 0, 200},     // far right: never nearer than 200
        {1400, 500, 500},   // free
        {1400, 2000, 845},  // onto the sidebar: 5 short of it
        {700, 100, 145},    // too narrow for both bounds: the sidebar bound wins
    };
    for (const Case& c : cases) {
        page.resize(c.pageWidth, 800);
        EXPECT_DOUBLE_EQ(flyIn->CoerceFlyIn(c.wanted), c.expected) << c.pageWidth << " " << c.wanted;
    }
    MoveableFlyIn alone;
    EXPECT_EQ(alone.CoerceFlyIn(500), 0);
}

TEST(MoveableFlyInTest, APageResizeCutsTheStoredMarginAndItStaysCut)
{
    auto settings = std::make_shared<StoringSettings>();
    auto model = editor(settings);
    model->SetSidebarWidth(300);
    model->SetFlyInRightMargin(800);
    Visual page;
    auto* flyIn = new MoveableFlyIn(&page);
    flyIn->SetDataContext(model);
    flyIn->resize(250, 200);
    page.resize(1600, 800);
    page.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(flyIn->VisualState(), QStringLiteral("Hidden"));
    page.resize(1000, 800);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(model->FlyInRightMargin(), 445);
    page.resize(1600, 800);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(model->FlyInRightMargin(), 445);
}

TEST(ShrinkPanelTest, TheChildFillsTheVisibleHeightButNotLessThanItsMinimum)
{
    for (const auto& [minimum, expected] : {std::pair{400, 600}, std::pair{900, 900}}) {
        QScrollArea area;
        area.setFrameShape(QFrame::NoFrame);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area.resize(300, 600);
        auto* panel = new ShrinkPanel;
        auto* content = new QLabel(QStringLiteral("Inhalt"), panel);
        content->setMinimumHeight(minimum);
        area.setWidget(panel);
        area.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(panel->MeasureOverride(area.viewport()->size()).height(), expected) << minimum;
        EXPECT_EQ(content->height(), expected) << minimum;
        EXPECT_EQ(area.verticalScrollBar()->maximum() > 0, expected > 600) << minimum;
    }

    ShrinkPanel outside;
    new QLabel(QStringLiteral("x"), &outside);
    EXPECT_EQ(outside.MeasureOverride(QSize(300, 600)), QSize(0, 0));
    new QLabel(QStringLiteral("y"), &outside);
    EXPECT_THROW(outside.MeasureOverride(QSize(300, 600)), InvalidOperationError);
    EXPECT_THROW(outside.ArrangeOverride(QSize(300, 600)), InvalidOperationError);
}

TEST(SelectableTemplateSelectorTest, TheDelegateFollowsTheItemsKind)
{
    QStyledItemDelegate element, system, zone, floor, comment;
    SelectableTemplateSelector selector;
    selector.PlanElementTemplate = &element;
    selector.VanrikSystemTemplate = &system;
    selector.ZoneTemplate = &zone;
    selector.FloorTemplate = &floor;
    selector.CommentTemplate = &comment;

    auto sensor = std::make_shared<Sensor>(std::make_shared<Sensortype>());
    auto actor = std::make_shared<Actor>(std::make_shared<Actortype>());
    struct Case
    {
        const char* name;
        std::shared_ptr<ISelectable> item;
        QAbstractItemDelegate* expected;
    };
    const Case cases[] = {
        {"sensor", sensor, &element},
        {"actuator", actor, &element},
        {"system", std::make_shared<VanrikSystem>(QStringLiteral("BMA")), &system},
        {"zone", std::make_shared<Zone>(QStringLiteral("M1")), &zone},
        {"flag", std::make_shared<PlanFlag>(), nullptr},
        {"nothing", nullptr, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selector.SelectTemplateCore(c.item), c.expected) << c.name;
    const SearchResult hit(actor, QString());
    EXPECT_EQ(selector.SelectTemplateCore(&hit, nullptr), &element);
    EXPECT_EQ(selector.SelectTemplateCore(nullptr, nullptr), nullptr);
}

TEST(InfoFlyoutTest, SettingTheSameContentRaisesNoChange)
{
    InfoFlyout flyout;
    int changes = 0;
    ScopedConnection c = flyout.PropertyChanged.connect([&](const QString& name) {
        if (name == QLatin1String(InfoFlyout::FlyoutContentProperty))
            ++changes;
    });
    flyout.SetFlyoutContent(QStringLiteral("Hilfe"));
    flyout.SetFlyoutContent(QStringLiteral("Hilfe"));
    EXPECT_EQ(changes, 1);
    auto* widget = new QLabel(QStringLiteral("Mehr"));
    flyout.SetFlyoutContent(QVariant::fromValue<QWidget*>(widget));
    flyout.SetFlyoutContent(QVariant::fromValue<QWidget*>(widget));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(widget->parentWidget(), flyout.Flyout());

    CustomMenuFlyoutContentItem item;
    auto* content = new QLabel(QStringLiteral("Farbe"));
    item.SetContent(content);
    QMenu menu;
    menu.addAction(&item);
    EXPECT_EQ(item.defaultWidget(), content);
}
