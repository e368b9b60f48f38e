#include "common/LanguageScope.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/service/EditorFixture.h"
#include "data/viewmodel/properties/ConnectListVM.h"
#include "data/viewmodel/properties/ConnectionVM.h"
#include "data/viewmodel/properties/PlanElementTypeVM.h"
#include "data/viewmodel/ScriptedMessageBox.h"
#include "data/strings/Resources.h"
#include "sqlite/SQLiteException.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct ConnectFixture
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("p.vanrik"))};
    std::shared_ptr<ScriptedMessageBox> boxes = std::make_shared<ScriptedMessageBox>();
    std::shared_ptr<ConnectListVM> list = std::make_shared<ConnectListVM>(
        editor.visual, editor.selection, boxes, editor.model->elements, editor.model->projectInfo);

    std::shared_ptr<Sensor> sensor(QVector2D at = {10, 10}, const std::shared_ptr<Floor>& floor = nullptr)
    {
        return std::dynamic_pointer_cast<Sensor>(editor.place(editor.smoke, at, floor));
    }
    std::shared_ptr<Actor> actuator(QVector2D at = {20, 20}, const std::shared_ptr<Floor>& floor = nullptr)
    {
        return std::dynamic_pointer_cast<Actor>(editor.place(editor.damper, at, floor));
    }
    std::shared_ptr<PlanElement> child(const std::shared_ptr<PlanElement>& parent, const QString& state)
    {
        return runSync(parent->AddChild(state, editor.model->elements.get(), editor.create.get()));
    }
    void select(const std::shared_ptr<ISelectable>& item)
    {
        editor.selection->SetSelectedElement(item);
        QCoreApplication::processEvents();
    }
    // The rows in display order, across groups.
    std::vector<std::shared_ptr<PlanElement>> shown() const
    {
        std::vector<std::shared_ptr<PlanElement>> out;
        for (const auto& group : list->GroupedPotentialConnections())
            for (const auto& row : group.Rows)
                out.push_back(row->ConnectWith());
        return out;
    }
    const PotentialConnectionsGroup& only() const
    {
        EXPECT_EQ(list->GroupedPotentialConnections().size(), 1u);
        return list->GroupedPotentialConnections().front();
    }
    int fileConnections()
    {
        runSync(editor.model->db->WhenWritten());
        return int(editor.model->db->ExecuteCountQuery(QStringLiteral("SELECT count(*) FROM Sensor_Actor_Connections;")));
    }
    bool allCommandsOff()
    {
        return !list->CopyConnectionsCommand()->IsEnabled() && !list->ReplaceConnectionsCommand()->IsEnabled() &&
               !list->DeleteConnectionsCommand()->IsEnabled() && !list->RestoreConnectionsCommand()->IsEnabled();
    }
};

} // namespace

TEST(ConnectListVMTest, NothingOrAZoneSelectedGivesNoRowsAndNoCommands)
{
    ConnectFixture f;
    f.sensor();
    f.actuator();
    f.editor.visual->SetSidebarHidden(true);
    EXPECT_TRUE(f.list->GroupedPotentialConnections().empty());
    EXPECT_TRUE(f.allCommandsOff());
    f.select(f.editor.square(QVector2D(300, 300)));
    EXPECT_TRUE(f.list->GroupedPotentialConnections().empty());
    EXPECT_EQ(f.list->SelectedAndChildren().Count(), 0);
    EXPECT_TRUE(f.allCommandsOff());
}

TEST(ConnectListVMTest, ASensorWithTwoChildrenOffersThreeAlarmStatesAndEditsThePickedOne)
{
    ConnectFixture f;
    auto s = f.sensor();
    auto pre = f.child(s, QStringLiteral("Voralarm"));
    f.child(s, QStringLiteral("Stufe 2"));
    auto a = f.actuator();
    f.select(s);
    EXPECT_EQ(f.list->SelectedAndChildren().Count(), 3);
    EXPECT_TRUE(f.list->HasMoreThanOneAlarmState());
    EXPECT_EQ(f.list->SearchBarLabel(), Resources::Text(u"ConnectListVM_SearchSinks"));

    f.list->SelectElement(pre);
    EXPECT_EQ(f.editor.selection->SelectedSubElement(), pre);
    EXPECT_EQ(f.list->AlarmStateComboBoxSelectedItem(), pre);
    f.only().Rows.front()->SetConnected(true);
    EXPECT_TRUE(std::static_pointer_cast<Sensor>(pre)->RelatedElements().Contains(a));
    EXPECT_FALSE(s->RelatedElements().Contains(a));
    EXPECT_EQ(f.fileConnections(), 1);

    f.select(a);
    EXPECT_EQ(f.list->SearchBarLabel(), Resources::Text(u"ConnectListVM_SearchSources"));
    EXPECT_FALSE(f.list->HasMoreThanOneAlarmState());
    // The sensor family: parent row first, then its children; the bubble marks the family.
    ASSERT_EQ(f.shown().size(), 3u);
    EXPECT_EQ(f.shown()[0], s);
    EXPECT_TRUE(f.only().Rows[0]->ShowColorBubble());
    EXPECT_TRUE(f.only().Rows[1]->Connected() || f.only().Rows[2]->Connected());
}

TEST(ConnectListVMTest, WithinAGroupUnplacedFirstThenFloorsThenTheDrawerAndParentsBeforeChildren)
{
    ConnectFixture f;
    auto s = f.sensor();
    auto [first, second] = f.editor.eg->SortIndex() < f.editor.og->SortIndex() ? std::pair(f.editor.eg, f.editor.og)
                                                                              : std::pair(f.editor.og, f.editor.eg);
    auto inDrawer = f.actuator({30, 30}, first);
    f.editor.model->floors->MoveElementToDrawer(inDrawer, f.editor.model->zones.get());
    auto onSecond = f.actuator({40, 40}, second);
    auto onFirst = f.actuator({50, 50}, first);
    auto onFirstChild = f.child(onFirst, QStringLiteral("Stufe 2"));
    auto unplaced = std::make_shared<Actor>(f.editor.damper);
    runSync(f.editor.model->elements->AddElement(unplaced, true, true));
    f.select(s);
    EXPECT_EQ(f.shown(), (std::vector<std::shared_ptr<PlanElement>>{unplaced, onFirst, onFirstChild, onSecond, inDrawer}));
}

TEST(ConnectListVMTest, TwoSearchWordsMatchOnlyPartnersHoldingBoth)
{
    ConnectFixture f;
    auto s = f.sensor();
    auto a1 = f.actuator({20, 20});
    a1->setNumber(QStringLiteral("Nord 1"));
    auto a2 = f.actuator({30, 30});
    a2->setNumber(QStringLiteral("Nord 2"));
    f.select(s);
    f.list->SetSearchText(QStringLiteral("nord 2"));
    EXPECT_EQ(f.shown(), (std::vector<std::shared_ptr<PlanElement>>{a2}));
    f.list->SetSearchText(QStringLiteral("BSK nord"));
    EXPECT_EQ(f.shown().size(), 2u);
    f.list->SetSearchText(QString());
    EXPECT_EQ(f.shown().size(), 2u);
}

TEST(ConnectListVMTest, GroupTickAllOffNoneOnExceptChildActuatorsMixedTakesTheClick)
{
    ConnectFixture f;
    auto s = f.sensor();
    auto a1 = f.actuator({20, 20});
    auto a2 = f.actuator({30, 30});
    auto a2child = f.child(a2, QStringLiteral("Stufe 2"));
    f.select(s);
    const auto& group = f.only();
    EXPECT_EQ(group.Key->AllSelected(), std::optional<bool>(false));

    // None connected: all on, the child actuator left out.
    ConnectListVM::ChangeAllGroupRelationship(group, false);
    EXPECT_TRUE(s->RelatedElements().Contains(a1));
    EXPECT_TRUE(s->RelatedElements().Contains(a2));
    EXPECT_FALSE(s->RelatedElements().Contains(std::static_pointer_cast<Actor>(a2child)));
    QCoreApplication::processEvents();
    EXPECT_EQ(group.Key->AllSelected(), std::optional<bool>(true));
    EXPECT_EQ(f.fileConnections(), 2);

    // Mixed (the child row is off): the clicked state is applied.
    ConnectListVM::ChangeAllGroupRelationship(group, true);
    EXPECT_EQ(s->RelatedElements().Count(), 2);
    s->RemoveRelatedElement(a1);
    QCoreApplication::processEvents();
    EXPECT_EQ(group.Key->AllSelected(), std::nullopt);
    ConnectListVM::ChangeAllGroupRelationship(group, false);
    EXPECT_EQ(s->RelatedElements().Count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(group.Key->AllSelected(), std::optional<bool>(false));
    EXPECT_TRUE(group.Key->AllUnSelected());

    // Every row connected (a family connects one member only, so plain actuators here): all off.
    ConnectFixture plain;
    auto sensor = plain.sensor();
    sensor->AddRelatedElement(plain.actuator({20, 20}));
    sensor->AddRelatedElement(plain.actuator({30, 30}));
    plain.select(sensor);
    EXPECT_EQ(plain.only().Key->AllSelected(), std::optional<bool>(true));
    ConnectListVM::ChangeAllGroupRelationship(plain.only(), true);
    EXPECT_EQ(sensor->RelatedElements().Count(), 0);
    EXPECT_EQ(plain.fileConnections(), 0);
}

TEST(ConnectListVMTest, CopyThenAnotherSensorEnablesReplaceAndReplaceCopiesInOneUnit)
{
    ConnectFixture f;
    auto s1 = f.sensor({10, 10});
    auto s2 = f.sensor({15, 15});
    auto a = f.actuator();
    s1->AddRelatedElement(a);
    f.editor.visual->SetSidebarHidden(true);
    f.select(s1);
    ASSERT_TRUE(f.list->CopyConnectionsCommand()->IsEnabled());
    f.list->CopyConnectionsCommand()->Execute();
    EXPECT_EQ(f.editor.visual->CopyConnectionsFrom(), s1);
    EXPECT_FALSE(f.list->ReplaceConnectionsCommand()->IsEnabled());
    f.select(s2);
    EXPECT_TRUE(f.list->ReplaceConnectionsCommand()->IsEnabled());
    EXPECT_FALSE(f.list->DeleteConnectionsCommand()->IsEnabled());
    runSync(f.list->ReplaceConnections());
    EXPECT_TRUE(s2->RelatedElements().Contains(a));
    EXPECT_EQ(f.fileConnections(), 2);
    EXPECT_TRUE(f.list->DeleteConnectionsCommand()->IsEnabled());
    f.select(s1);
    EXPECT_FALSE(f.list->ReplaceConnectionsCommand()->IsEnabled());
    // Closing the list ends the mode and every command.
    f.list->CloseList();
    EXPECT_EQ(f.editor.visual->InputState(), ViewInputState::Normal);
    EXPECT_TRUE(f.allCommandsOff());
}

TEST(ConnectListVMTest, ReplaceWithinOneActuatorFamilyIsRefused)
{
    ConnectFixture f;
    f.sensor();
    auto a = f.actuator();
    auto child = f.child(a, QStringLiteral("Stufe 2"));
    auto other = f.actuator({40, 40});
    f.editor.visual->SetSidebarHidden(true);
    f.select(a);
    f.list->SelectElement(child);
    f.list->CopyConnections();
    EXPECT_EQ(f.editor.visual->CopyConnectionsFrom(), child);
    f.list->SelectElement(a);
    EXPECT_FALSE(f.list->ReplaceConnectionsCommand()->IsEnabled());
    f.select(other);
    EXPECT_TRUE(f.list->ReplaceConnectionsCommand()->IsEnabled());
}

TEST(ConnectListVMTest, AnAddedActuatorAddsItsRowsWithoutARebuild)
{
    ConnectFixture f;
    auto s = f.sensor();
    f.actuator();
    f.select(s);
    const auto before = f.list->Rows().front();
    auto added = f.actuator({60, 60});
    ASSERT_EQ(f.list->Rows().size(), 2u);
    EXPECT_EQ(f.list->Rows().front(), before);
    EXPECT_EQ(f.list->Rows().back()->ConnectWith(), added);
    EXPECT_EQ(f.shown().size(), 2u);
    // A sensor added while a sensor is selected changes nothing.
    f.sensor({70, 70});
    EXPECT_EQ(f.list->Rows().front(), before);
    EXPECT_EQ(f.list->Rows().size(), 2u);
}

TEST(ConnectListVMTest, RemoveAllAsksInTheUserLanguageAndCancelKeepsTheConnections)
{
    for (const auto language : {QLocale::English, QLocale::German}) {
        LanguageScope scope(language);
        ConnectFixture f;
        auto s = f.sensor();
        auto a = f.actuator();
        s->AddRelatedElement(a);
        f.editor.visual->SetSidebarHidden(true);
        f.select(s);
        f.boxes->answers = {MessageBoxResult::No};
        runSync(f.list->DeleteConnections());
        ASSERT_EQ(f.boxes->boxes.size(), 1u);
        const auto& box = f.boxes->boxes.front();
        if (language == QLocale::English) {
            EXPECT_EQ(box.title, QStringLiteral("Remove all connections"));
            EXPECT_EQ(box.message, QStringLiteral("Do you really want to remove all connections for this source (sensor)?"));
            EXPECT_EQ(box.primary, QStringLiteral("Remove all"));
            EXPECT_EQ(Resources::Text(u"ConnectListVM_CancelButton"), QStringLiteral("Cancel"));
            EXPECT_EQ(f.list->SearchBarLabel(), QStringLiteral("Search sinks"));
        } else {
            EXPECT_EQ(box.title, QStringLiteral("Alle Verknüpfungen entfernen"));
            EXPECT_EQ(box.message,
                      QStringLiteral("Wollen Sie wirklich alle Verknüpfungen mit dieser Quelle (Sensor) entfernen?"));
            EXPECT_EQ(box.primary, QStringLiteral("Alle entfernen"));
            EXPECT_EQ(Resources::Text(u"ConnectListVM_CancelButton"), QStringLiteral("Abbrechen"));
            EXPECT_EQ(f.list->SearchBarLabel(), QStringLiteral("Senken durchsuchen"));
        }
        EXPECT_EQ(f.fileConnections(), 1);
        runSync(f.list->DeleteConnections());
        EXPECT_EQ(s->RelatedElements().Count(), 0);
        EXPECT_EQ(f.fileConnections(), 0);
    }
}

TEST(ConnectListVMTest, AResetWhoseWriteFailsLeavesTheConnections)
{
    ConnectFixture f;
    auto s = f.sensor();
    auto a = f.actuator();
    f.actuator({40, 40});
    s->AddRelatedElement(a);
    f.editor.visual->SetSidebarHidden(true);
    f.select(s);
    // Whatever the defaults are, the reset has to insert or delete a row, and the file refuses both.
    auto& db = *f.editor.model->db;
    for (const char* op : {"INSERT", "DELETE"})
        db.ExecuteQueryRaw(QStringLiteral("CREATE TEMP TRIGGER Refuse%1 BEFORE %1 ON Sensor_Actor_Connections "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                               .arg(QLatin1String(op)));
    EXPECT_THROW(runSync(f.list->RestoreConnections()), SQLiteException);
    EXPECT_TRUE(s->RelatedElements().Contains(a));
    EXPECT_EQ(s->RelatedElements().Count(), 1);
    EXPECT_EQ(f.fileConnections(), 1);
    db.ExecuteQueryRaw(QStringLiteral("DROP TRIGGER temp.RefuseINSERT;"));
    db.ExecuteQueryRaw(QStringLiteral("DROP TRIGGER temp.RefuseDELETE;"));
    runSync(f.list->RestoreConnections());
    EXPECT_EQ(f.fileConnections(), s->RelatedElements().Count());
}

TEST(ConnectListVMTest, InViewerModeTicksWriteNothing)
{
    ConnectFixture f;
    auto s = f.sensor();
    auto a = f.actuator();
    f.select(s);
    f.editor.model->projectInfo->SetInViewerMode(true);
    f.only().Rows.front()->SetConnected(true);
    ConnectListVM::ChangeAllGroupRelationship(f.only(), true);
    f.editor.visual->SetSidebarHidden(true);
    runSync(f.list->RestoreConnections());
    EXPECT_FALSE(s->RelatedElements().Contains(a));
    EXPECT_EQ(f.fileConnections(), 0);
    EXPECT_FALSE(f.list->RestoreConnectionsCommand()->IsEnabled());
    EXPECT_TRUE(f.boxes->boxes.empty());
}

TEST(ConnectListVMTest, EachSelectionRegroupsThePartnersOnce)
{
    ConnectFixture f;
    auto s1 = f.sensor();
    auto s2 = f.sensor({30, 30});
    f.actuator();
    f.actuator({40, 40});
    int regroupings = 0;
    const ScopedConnection counting = f.list->PropertyChanged.connect([&](const QString& name) {
        if (name == QLatin1String(ConnectListVM::GroupedPotentialConnectionsProperty))
            ++regroupings;
    });
    for (const std::shared_ptr<ISelectable>& next : std::vector<std::shared_ptr<ISelectable>>{s1, s2, nullptr}) {
        regroupings = 0;
        f.select(next);
        EXPECT_EQ(regroupings, 1);
    }
    // A tick changes the rows' state, not the grouping.
    f.select(s1);
    regroupings = 0;
    f.list->GroupedPotentialConnections().front().Rows.front()->SetConnected(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(regroupings, 0);
}
