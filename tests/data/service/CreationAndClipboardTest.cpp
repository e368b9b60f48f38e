#include "data/service/EditorFixture.h"

#include "data/model/Actor.h"
#include "data/model/ElementTag.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QString newProject(const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("Plan.vanrik")); }

QVector2D canvasPosition(const PlanElement& e, const std::shared_ptr<Floor>& floor)
{
    return floor->StorageToCanvas(e.GetPosition(floor.get()));
}

} // namespace

TEST(ElementNumbering, FirstDigitRunOfAnyScriptIn64Bits)
{
    struct Case
    {
        NText name;
        std::optional<qint64> value;
    };
    const Case cases[] = {
        {QStringLiteral("12"), 12},
        {QStringLiteral("BM12-3"), 12},
        {QStringLiteral("12a"), 12},
        {QStringLiteral("Lobby"), std::nullopt},
        {std::nullopt, std::nullopt},
        {QStringLiteral("2147483647"), 2147483647},
        {QStringLiteral("Raum 2147483648"), 2147483648LL},
        {QStringLiteral("99999999999999999999"), std::nullopt},
        // Arabic-Indic and Devanagari digits count like ASCII ones.
        {QString::fromUtf8("ش\u0663\u0664"), 34},
        {QString::fromUtf8("\u0967\u0968x"), 12},
        // Digits outside the basic plane (mathematical bold) are read as whole code points.
        {QStringLiteral("BM") + QString::fromUcs4(U"\U0001D7D7"), 9},
        {QString::fromUcs4(U"R\U0001D7CF\U0001D7D0-3"), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.value_or(QStringLiteral("<null>")).toStdString());
        EXPECT_EQ(CreateElementService::FirstNumber(c.name), c.value);
    }
}

TEST(ElementCreation, NumbersPerTypeFromTheLargestFirstDigitRun)
{
    QTemporaryDir dir;
    Editor editor(newProject(dir));
    auto first = editor.place(editor.smoke, QVector2D(100, 100));
    EXPECT_EQ(first->Number(), u"1");
    EXPECT_EQ(editor.place(editor.damper, QVector2D(120, 100))->Number(), u"1");

    first->setNumber(QStringLiteral("BM5"));
    editor.place(editor.smoke, QVector2D(10, 10))->setNumber(QStringLiteral("12a"));
    EXPECT_EQ(editor.place(editor.smoke, QVector2D(20, 20))->Number(), u"13");

    editor.place(editor.smoke, QVector2D(30, 30))->setNumber(QStringLiteral("2147483647"));
    EXPECT_EQ(editor.place(editor.smoke, QVector2D(40, 40))->Number(), u"2147483648");
    // The actuators kept their own count.
    EXPECT_EQ(editor.place(editor.damper, QVector2D(50, 50))->Number(), u"2");

    // A bold nine outside the basic plane counts as 9.
    editor.place(editor.damper, QVector2D(60, 60))->setNumber(QStringLiteral("BM") + QString::fromUcs4(U"\U0001D7D7"));
    EXPECT_EQ(editor.place(editor.damper, QVector2D(70, 70))->Number(), u"10");
}

TEST(ElementCreation, PlacesAtTheStoragePointAndStoresTheElement)
{
    QTemporaryDir dir;
    {
        Editor editor(newProject(dir));
        int adding = 0;
        ScopedConnection c = editor.create->PropertyChanged.connect([&](const QString& n) {
            if (n == u"AddingElement")
                ++adding;
        });
        auto sensor = editor.place(editor.smoke, QVector2D(200, 150));
        EXPECT_EQ(canvasPosition(*sensor, editor.eg), QVector2D(200, 150));
        EXPECT_EQ(adding, 2);
        EXPECT_FALSE(editor.create->AddingElement());
        EXPECT_TRUE(sensor->PlanElementId());
        EXPECT_TRUE(editor.model->analytics->events.contains(u"AddingSensor"));
        const long drawerOwners = editor.model->floors->Drawer().use_count();
        auto drawn = runSync(editor.create->CreateElementInDrawer(editor.damper->Identifier()));
        EXPECT_TRUE(drawn->IsOnFloor(editor.model->floors->Drawer().get()));
        // The new element is the drawer's one further owner; a lost reference would free the drawer early.
        EXPECT_EQ(editor.model->floors->Drawer().use_count(), drawerOwners + 1);
    }
    Editor reopened(newProject(dir), false);
    ASSERT_EQ(reopened.model->elements->GetList().size(), 2u);
}

TEST(ElementCreation, RefusesWithoutFloorAndInViewerMode)
{
    QTemporaryDir dir;
    Editor editor(newProject(dir));
    EXPECT_THROW(runSync(editor.create->AddElement(QVector2D(), editor.smoke, nullptr)), InvalidOperationError);
    editor.model->projectInfo->SetInViewerMode(true);
    EXPECT_THROW(editor.place(editor.smoke, QVector2D()), InvalidOperationError);
    EXPECT_THROW(runSync(editor.createZone->CreateZone(QVector2D(), editor.eg)), InvalidOperationError);
    EXPECT_TRUE(editor.model->elements->GetList().empty());
}

TEST(ZoneCreation, NamesFromTheLargestNumberWithUnnumberedNamesCountingOne)
{
    QTemporaryDir dir;
    Editor editor(newProject(dir));
    auto first = runSync(editor.createZone->CreateZone(QVector2D(10, 10), editor.eg));
    EXPECT_EQ(first->Name(), u"1");
    first->SetName(QStringLiteral("Foyer"));
    EXPECT_EQ(editor.createZone->GenerateNewName(), u"2");
    auto other = runSync(editor.createZone->CreateZone(QVector2D(10, 10), editor.og));
    other->SetName(QStringLiteral("Zone 3"));
    EXPECT_EQ(editor.createZone->GenerateNewName(), u"4");
    first->SetName(QStringLiteral("Zone ") + QString::fromUcs4(U"\U0001D7D7"));
    EXPECT_EQ(editor.createZone->GenerateNewName(), u"10");
    first->SetName(QStringLiteral("Foyer"));
    runSync(editor.model->zones->SoftDeleteZone(other));
    EXPECT_EQ(editor.createZone->GenerateNewName(), u"2");
}

TEST(ZoneCreation, OneAreaWithOneCornerAtTheClickedPoint)
{
    QTemporaryDir dir;
    Editor editor(newProject(dir));
    auto zone = runSync(editor.createZone->CreateZone(QVector2D(240, 120), editor.eg));
    const auto areas = zone->GetZoneAreas(editor.eg.get());
    ASSERT_EQ(areas.size(), 1);
    EXPECT_EQ(areas[0]->OriginStorage(), editor.eg->ScreenToStorage(QVector2D(240, 120)));
    EXPECT_EQ(areas[0]->StoragePoints(), (QList<QVector2D>{QVector2D(0, 0)}));
    EXPECT_TRUE(zone->Id());
}

TEST(ZoneCreation, FreePaletteColoursFirstAndTheOverrideWithFillAlpha)
{
    QTemporaryDir dir;
    Editor editor(newProject(dir));
    const QList<VanrikColor> palette = DefaultColorPalette().GetSemiTransparentColors();
    QList<std::shared_ptr<Zone>> zones;
    for (qsizetype i = 0; i < palette.size(); ++i) {
        auto zone = runSync(editor.createZone->CreateZone(QVector2D(10, 10), editor.eg));
        zone->SetZoneColor(palette[i]);
        zones.append(zone);
    }
    // Every colour taken: still a palette colour.
    EXPECT_TRUE(palette.contains(editor.createZone->RandomColor()));
    // One freed: that one.
    zones[7]->SetZoneColor(VanrikColor(1, 2, 3, 4));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(editor.createZone->RandomColor(), palette[7]);

    editor.settings->Set(QStringLiteral("OverrideNewZoneColor"), std::optional<VanrikColor>(VanrikColor(10, 20, 30, 255)));
    auto overridden = runSync(editor.createZone->CreateZone(QVector2D(10, 10), editor.eg));
    EXPECT_EQ(overridden->ZoneColor(), VanrikColor(10, 20, 30, 0x40));
}

TEST(ZoneCombination, MovesAreasCommentsAndImagesAndSurvivesReopening)
{
    QTemporaryDir dir;
    const QByteArray picture("\x89PNG\r\n\x1a\nmerged", 14);
    {
        Editor editor(newProject(dir));
        auto target = editor.square(QVector2D(0, 0));
        auto second = editor.square(QVector2D(300, 0));
        auto third = editor.square(QVector2D(0, 300), 100, editor.og);
        target->SetName(QStringLiteral("Ziel"));
        editor.comment(QStringLiteral("zu Zone 2"), CommentType::Zone, *second->Id(), second);
        editor.image(AttachmentType::Zone, *third->Id(), picture);
        auto manual = editor.place(editor.smoke, QVector2D(350, 50));
        manual->setZonesManualOverride(true);
        manual->Zones().Clear();
        manual->Zones().Add(second);
        ProjectModel::settle();

        runSync(editor.createZone->CombineZone(target, QList<std::shared_ptr<Zone>>{target, second, third}));
        ProjectModel::settle();
        EXPECT_EQ(editor.model->zones->GetList(nullptr), (QList<std::shared_ptr<Zone>>{target}));
        EXPECT_EQ(manual->Zones().items(), (std::vector<std::shared_ptr<Zone>>{target}));
        EXPECT_EQ(target->GetZoneAreas(editor.eg.get()).size(), 2);
        EXPECT_EQ(target->GetZoneAreas(editor.og.get()).size(), 1);
    }
    Editor reopened(newProject(dir), false);
    const auto zones = reopened.model->zones->GetList(nullptr);
    ASSERT_EQ(zones.size(), 1);
    const auto& zone = zones[0];
    EXPECT_EQ(zone->Name(), u"Ziel");
    EXPECT_EQ(zone->GetZoneAreas(reopened.eg.get()).size(), 2);
    EXPECT_EQ(zone->GetZoneAreas(reopened.og.get()).size(), 1);
    for (const auto& area : zone->GetZoneAreas(reopened.eg.get()))
        EXPECT_EQ(area->StoragePoints().size(), 4);
    const auto comments = runSync(reopened.model->comments->LoadComments(*zone->Id(), CommentType::Zone));
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0]->Message(), u"zu Zone 2");
    const auto images = runSync(reopened.attachments->LoadAttachmentsForZone(zone));
    ASSERT_EQ(images->size(), 1u);
    runSync(images->front()->LoadData(*reopened.attachments));
    EXPECT_EQ(images->front()->Data(), picture);
    const auto manual = reopened.model->elements->GetList().front();
    EXPECT_EQ(manual->Zones().items(), (std::vector<std::shared_ptr<Zone>>{zone}));
}

// The file takes nothing of a refused merge: the project shows every zone with its areas again, and the elements
// with zones given by hand keep theirs.
TEST(ZoneCombination, AMergeTheFileRefusesLeavesZonesAreasAndElementsAsTheFileHoldsThem)
{
    QTemporaryDir dir;
    {
        Editor editor(newProject(dir));
        auto target = editor.square(QVector2D(0, 0));
        auto second = editor.square(QVector2D(300, 0));
        auto third = editor.square(QVector2D(0, 300), 100, editor.og);
        auto manual = editor.place(editor.smoke, QVector2D(350, 50));
        manual->setZonesManualOverride(true);
        manual->Zones().Clear();
        manual->Zones().Add(second);
        ProjectModel::settle();

        // The file refuses to let a zone row go, as it refuses any write on a full disk.
        editor.model->db->ExecuteQueryRaw(QStringLiteral(
            "CREATE TEMP TRIGGER RefuseZoneDelete BEFORE DELETE ON Zones BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
        EXPECT_ANY_THROW(runSync(editor.createZone->CombineZone(target, QList<std::shared_ptr<Zone>>{target, second, third})));
        ProjectModel::settle();
        EXPECT_EQ(editor.model->zones->GetList(nullptr).size(), 3);
        EXPECT_EQ(target->GetZoneAreas(editor.eg.get()).size(), 1);
        EXPECT_FALSE(target->IsOnFloor(editor.og.get()));
        EXPECT_EQ(second->GetZoneAreas(editor.eg.get()).size(), 1);
        EXPECT_EQ(third->GetZoneAreas(editor.og.get()).size(), 1);
        EXPECT_EQ(manual->Zones().items(), (std::vector<std::shared_ptr<Zone>>{second}));
    }
    Editor reopened(newProject(dir), false);
    const auto zones = reopened.model->zones->GetList(nullptr);
    ASSERT_EQ(zones.size(), 3);
    for (const auto& zone : zones)
        EXPECT_EQ(zone->GetFloors().size(), 1) << zone->Name().toStdString();
    const auto manual = reopened.model->elements->GetList().front();
    ASSERT_EQ(manual->Zones().Count(), 1);
    EXPECT_EQ(manual->Zones().items().front()->GetFirstZoneArea(nullptr)->Origin(), QVector2D(300, 0));
}

TEST(Clipboard, CopyLandsBesideTheSourceOnItsFloorAndInPlaceOnAnother)
{
    QTemporaryDir dir;
    Editor editor(newProject(dir));
    auto sensor = editor.place(editor.smoke, QVector2D(200, 100));
    runSync(editor.pasteBoard->Copy(sensor));
    auto same = std::dynamic_pointer_cast<PlanElement>(runSync(editor.pasteBoard->Paste(editor.eg)));
    ASSERT_TRUE(same);
    EXPECT_EQ(canvasPosition(*same, editor.eg), QVector2D(230, 130));
    EXPECT_EQ(same->Number(), sensor->Number());
    auto other = std::dynamic_pointer_cast<PlanElement>(runSync(editor.pasteBoard->Paste(editor.og)));
    EXPECT_EQ(canvasPosition(*other, editor.og), QVector2D(200, 100));
    EXPECT_EQ(editor.model->elements->GetList().size(), 3u);

    auto zone = editor.square(QVector2D(50, 60));
    runSync(editor.pasteBoard->Copy(zone));
    auto pastedZone = std::dynamic_pointer_cast<Zone>(runSync(editor.pasteBoard->Paste(editor.eg)));
    ASSERT_TRUE(pastedZone);
    EXPECT_EQ(pastedZone->GetFirstZoneArea(nullptr)->Origin(), QVector2D(140, 150));
    EXPECT_EQ(pastedZone->Name(), zone->Name());
    auto atPoint = std::dynamic_pointer_cast<Zone>(runSync(editor.pasteBoard->PasteAtPosition(editor.og, QVector2D(500, 400), false)));
    EXPECT_EQ(atPoint->GetFirstZoneArea(nullptr)->Origin(), QVector2D(500, 400));
    auto centred = std::dynamic_pointer_cast<Zone>(runSync(editor.pasteBoard->PasteAtPosition(editor.og, QVector2D(500, 400), true)));
    EXPECT_EQ(centred->GetFirstZoneArea(nullptr)->Origin(), QVector2D(450, 350));
}

TEST(Clipboard, CutAndPasteOfAnActuatorRestoresPlaceConnectionsCommentsTagsAndImages)
{
    QTemporaryDir dir;
    const QByteArray picture("\x89PNG\r\n\x1a\nactuator", 16);
    Editor editor(newProject(dir));
    auto damper = editor.place(editor.damper, QVector2D(300, 200));
    auto child = runSync(damper->AddChild(QStringLiteral("Stufe 2"), editor.model->elements.get(), editor.create.get()));
    auto toMain = std::dynamic_pointer_cast<Sensor>(editor.place(editor.smoke, QVector2D(10, 10)));
    auto toChild = std::dynamic_pointer_cast<Sensor>(editor.place(editor.smoke, QVector2D(20, 20)));
    toMain->AddRelatedElement(damper);
    toChild->AddRelatedElement(child);
    auto tag = runSync(editor.model->tags->CreateTag(QStringLiteral("Brandabschnitt A"), QStringLiteral("TEXT")));
    damper->AddTag(tag);
    editor.comment(QStringLiteral("prüfen"), CommentType::Element, *damper->PlanElementId(), damper);
    editor.image(AttachmentType::Element, *damper->PlanElementId(), picture);
    ProjectModel::settle();

    editor.selection->SetSelectedElement(damper);
    runSync(editor.visual->CutSelection());
    ProjectModel::settle();
    EXPECT_FALSE(editor.model->elements->Contains(damper.get()));
    EXPECT_EQ(editor.selection->SelectedElement(), nullptr);

    runSync(editor.visual->PasteSelection());
    ProjectModel::settle();
    auto pasted = std::dynamic_pointer_cast<Actor>(editor.selection->SelectedPlanElement());
    ASSERT_TRUE(pasted);
    EXPECT_NE(pasted, damper);
    EXPECT_EQ(canvasPosition(*pasted, editor.eg), QVector2D(300, 200));
    ASSERT_EQ(pasted->Children().Count(), 1);
    const auto pastedChild = pasted->Children().items().front();
    EXPECT_TRUE(toMain->IsConnected({pasted}));
    EXPECT_FALSE(toMain->IsConnected({pastedChild}));
    EXPECT_TRUE(toChild->IsConnected({pastedChild}));
    EXPECT_TRUE(pasted->Tags().Contains(tag));
    const auto comments = runSync(editor.model->comments->LoadCommentsForElement(pasted));
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0]->Message(), u"prüfen");
    const auto images = runSync(editor.attachments->LoadAttachmentsForElement(pasted));
    ASSERT_EQ(images->size(), 1u);
    runSync(images->front()->LoadData(*editor.attachments));
    EXPECT_EQ(images->front()->Data(), picture);
    EXPECT_TRUE(editor.model->analytics->events.contains(u"PasteActuator"));
}

TEST(Clipboard, APastedSensorDropsAnActuatorDeletedSinceTheCopy)
{
    QTemporaryDir dir;
    Editor editor(newProject(dir));
    auto kept = editor.place(editor.damper, QVector2D(10, 10));
    auto gone = editor.place(editor.damper, QVector2D(20, 20));
    auto sensor = std::dynamic_pointer_cast<Sensor>(editor.place(editor.smoke, QVector2D(30, 30)));
    sensor->AddRelatedElement(kept);
    sensor->AddRelatedElement(gone);
    runSync(editor.pasteBoard->Copy(sensor));
    runSync(editor.model->elements->DeleteElement(gone));
    auto pasted = std::dynamic_pointer_cast<Sensor>(runSync(editor.pasteBoard->Paste(editor.eg)));
    ASSERT_TRUE(pasted);
    EXPECT_TRUE(pasted->IsConnected({kept}));
    EXPECT_EQ(pasted->RelatedElements().Count(), 1);
}

TEST(Clipboard, APasteInAQuilletProjectGetsItsSystemAsAPlacedElementDoes)
{
    QTemporaryDir dir;
    Editor editor(newProject(dir));
    editor.model->projectInfo->SetInQuilletMode(true);
    auto sensor = editor.place(editor.smoke, QVector2D(10, 10));
    auto damper = editor.place(editor.damper, QVector2D(50, 50));
    ASSERT_TRUE(sensor->MainSystem() && damper->MainSystem());

    runSync(editor.pasteBoard->Copy(sensor));
    auto pastedSensor = std::dynamic_pointer_cast<PlanElement>(runSync(editor.pasteBoard->Paste(editor.eg)));
    ASSERT_TRUE(pastedSensor);
    EXPECT_EQ(pastedSensor->MainSystem(), sensor->MainSystem()) << "the sensors' system";

    runSync(editor.pasteBoard->Copy(damper));
    auto pastedDamper = std::dynamic_pointer_cast<PlanElement>(runSync(editor.pasteBoard->Paste(editor.eg)));
    ASSERT_TRUE(pastedDamper);
    ASSERT_TRUE(pastedDamper->MainSystem());
    // Each actuator of a Quillet project is a system of its own, of its type's category.
    EXPECT_NE(pastedDamper->MainSystem(), damper->MainSystem());
    EXPECT_EQ(pastedDamper->MainSystem()->Category(), damper->MainSystem()->Category());
    EXPECT_TRUE(pastedDamper->Tags().Contains(pastedDamper->MainSystem()));
}

TEST(Clipboard, EnabledRulesOfTheEditorCommands)
{
    QTemporaryDir dir;
    Editor editor(newProject(dir));
    auto& visual = *editor.visual;
    EXPECT_FALSE(visual.PasteCurrentSelection()->IsEnabled());
    EXPECT_FALSE(visual.CutCurrentSelection()->IsEnabled());
    EXPECT_FALSE(visual.CopyCurrentSelection()->IsEnabled());

    auto sensor = editor.place(editor.smoke, QVector2D(10, 10));
    editor.selection->SetSelectedElement(sensor);
    EXPECT_TRUE(visual.CutCurrentSelection()->IsEnabled());
    EXPECT_TRUE(visual.CopyCurrentSelection()->IsEnabled());
    EXPECT_TRUE(visual.DeselectAllCommand()->IsEnabled());

    runSync(visual.CopySelection());
    EXPECT_TRUE(editor.pasteBoard->CanPaste());
    EXPECT_TRUE(visual.PasteCurrentSelection()->IsEnabled());

    editor.model->projectInfo->SetInViewerMode(true);
    editor.selection->SetSelectedElement(nullptr);
    editor.selection->SetSelectedElement(sensor);
    EXPECT_FALSE(visual.CutCurrentSelection()->IsEnabled());
    EXPECT_FALSE(editor.pasteBoard->CanPaste());
    runSync(visual.CutSelection());
    EXPECT_TRUE(editor.model->elements->Contains(sensor.get()));
    runSync(editor.pasteBoard->Copy(sensor));
    EXPECT_FALSE(visual.PasteCurrentSelection()->IsEnabled());
    EXPECT_EQ(runSync(editor.pasteBoard->Paste(editor.eg)), nullptr);
    EXPECT_EQ(editor.model->elements->GetList().size(), 1u);

    editor.model->projectInfo->SetInViewerMode(false);
    visual.SetSelectedFloor(editor.eg);
    runSync(visual.PasteSelection());
    EXPECT_EQ(editor.model->elements->GetList().size(), 2u);
    EXPECT_NE(editor.selection->SelectedElement(), sensor);
}
