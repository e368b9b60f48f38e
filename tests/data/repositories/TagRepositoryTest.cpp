#include "data/database/ElementFileFixture.h"
#include "data/database/FloorDatabaseService.h"
#include "data/database/TagDatabaseService.h"
#include "data/repositories/FloorRepository.h"
#include "utility/ManualDelay.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/repositories/TagRepository.h"
#include "utility/Errors.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <deque>

namespace vanrik::test {
namespace {

// Draws scripted key numbers, then falls back to the real generator.
class ScriptedTagRepository : public TagRepository
{
public:
    using TagRepository::TagRepository;
    std::deque<int> numbers;

protected:
    int DrawKeyNumber() override
    {
        if (numbers.empty())
            return TagRepository::DrawKeyNumber();
        const int n = numbers.front();
        numbers.pop_front();
        return n;
    }
};

// The element file with a real tag service and repository over it.
struct TagFile : ElementFile
{
    std::shared_ptr<TagDatabaseService> tagService = std::make_shared<TagDatabaseService>(db, logger);
    std::shared_ptr<ScriptedTagRepository> tagRepo = std::make_shared<ScriptedTagRepository>(tagService);
    QLocale previousLocale;

    TagFile() { QLocale::setDefault(QLocale(QLocale::English)); }
    ~TagFile() { QLocale::setDefault(previousLocale); }

    void exec(const QString& sql) { database->ExecuteQueryRaw(sql); }

    // A fresh tag repository restored from the file, over freshly loaded elements.
    void restore()
    {
        load();
        tagRepo = std::make_shared<ScriptedTagRepository>(tagService);
        runSync(tagRepo->RestoreTags(repository.get(), types.get()));
    }

    template <typename T, typename Type>
    std::shared_ptr<T> add(const std::shared_ptr<Type>& type, const QString& code)
    {
        auto element = std::make_shared<T>(type);
        element->setIdentificationCode(code);
        element->SetPosition(floor1, QVector2D(1.0f, 2.0f), nullptr);
        runSync(repository->AddElement(element, true, true));
        return element;
    }

    std::shared_ptr<VanrikSystem> system(const QString& name) const
    {
        return std::dynamic_pointer_cast<VanrikSystem>(tagRepo->GetTag(name));
    }
    QStringList tagNames(const PlanElement& element) const
    {
        QStringList names;
        for (const auto& tag : element.Tags())
            names.append(tag->Name());
        names.sort();
        return names;
    }
};

TEST(TagDatabaseServiceTest, AFailedSystemInsertLeavesNoTagId)
{
    TagFile file;
    file.exec(QStringLiteral("CREATE TRIGGER NoSystems BEFORE INSERT ON Systems BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    VanrikSystem system(QStringLiteral("A00042"));
    system.setName(QStringLiteral("Lüftung 1"));
    const qint64 before = system.TagId();
    EXPECT_ANY_THROW(runSync(file.tagService->InsertTag(&system)));
    EXPECT_EQ(system.TagId(), before);
    EXPECT_EQ(file.rows(QStringLiteral("SELECT count(*) FROM Tags WHERE Name = 'Lüftung 1';")), QStringList{"0"});
}

TEST(TagDatabaseServiceTest, StoresSystemsAndTagsAndLoadsSystemsFirst)
{
    TagFile file;
    auto category = runSync(file.types->InsertCategory(QStringLiteral("Lüftung")));
    ElementTag text(QStringLiteral("Notiz"));
    runSync(file.tagService->InsertTag(&text));
    VanrikSystem system(QStringLiteral("A00042"));
    system.setName(QStringLiteral("Lüftung 1"));
    system.setCategory(category);
    runSync(file.tagService->InsertTag(&system));
    VanrikSystem bare(QStringLiteral("A00043"));
    bare.setName(QStringLiteral("Ohne"));
    runSync(file.tagService->InsertTag(&bare));

    EXPECT_EQ(file.rows(QStringLiteral("SELECT s.VanrikSystemId, t.Name, s.ActorCategory, s.OnSiteKey FROM Systems s "
                                       "JOIN Tags t ON t.TagId = s.TagId ORDER BY s.VanrikSystemId;")),
              QStringList({QStringLiteral("%1|Lüftung 1|%2|A00042").arg(system.SystemId()).arg(*category->ActorCategoryId()),
                           QStringLiteral("%1|Ohne|NULL|A00043").arg(bare.SystemId())}));

    system.setName(QStringLiteral("Lüftung 2"));
    system.setOnSiteKey(QStringLiteral("A00044"));
    runSync(file.tagService->UpdateTag(&system));
    file.exec(QStringLiteral("INSERT INTO Tags (Name, Type, Deleted) VALUES ('gone', 'TEXT', 1);"));

    const auto loaded = runSync(file.tagService->LoadAllTags(file.types.get()));
    QStringList seen;
    for (const auto& tag : loaded)
        seen.append(tag->Type() + u':' + tag->Name());
    EXPECT_EQ(seen, QStringList({QStringLiteral("SYSTEM:Lüftung 2"), QStringLiteral("SYSTEM:Ohne"),
                                 QStringLiteral("TEXT:_vanrik_favorite"), QStringLiteral("TEXT:Notiz")}));
    auto first = std::dynamic_pointer_cast<VanrikSystem>(loaded[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Category(), category);
    EXPECT_EQ(first->OnSiteKey(), QStringLiteral("A00044"));
    EXPECT_EQ(first->SystemId(), system.SystemId());
    EXPECT_EQ(std::dynamic_pointer_cast<VanrikSystem>(loaded[1])->Category(), nullptr);
}

TEST(TagDatabaseServiceTest, DeletingATagRemovesItsLinksAndAnUnknownCategoryIsDropped)
{
    TagFile file;
    auto sensor = file.add<Sensor>(file.smoke, QStringLiteral("S1"));
    VanrikSystem system(QStringLiteral("A00001"));
    system.setName(QStringLiteral("S"));
    runSync(file.tagService->InsertTag(&system));
    runSync(file.tagService->AddMapping(&system, sensor.get()));
    EXPECT_EQ(runSync(file.tagService->GetAllMappings(&system)), std::vector<qint64>{*sensor->PlanElementId()});
    runSync(file.tagService->DeleteTag(&system));
    EXPECT_TRUE(file.rows(QStringLiteral("SELECT * FROM Tag_Elements;")).isEmpty());
    EXPECT_TRUE(file.rows(QStringLiteral("SELECT * FROM Systems;")).isEmpty());

    file.exec(QStringLiteral("PRAGMA foreign_keys = OFF;"));  // a category row that is gone
    file.exec(QStringLiteral("INSERT INTO Tags (TagId, Name, Type) VALUES (77, 'X', 'SYSTEM');"));
    file.exec(QStringLiteral("INSERT INTO Systems (TagId, ActorCategory, OnSiteKey) VALUES (77, 999, 'A1234');"));
    const auto loaded = runSync(file.tagService->LoadAllTags(file.types.get()));
    const auto x = std::find_if(loaded.begin(), loaded.end(), [](const auto& tag) { return tag->TagId() == 77; });
    ASSERT_NE(x, loaded.end());
    EXPECT_EQ(std::dynamic_pointer_cast<VanrikSystem>(*x)->Category(), nullptr);
    EXPECT_TRUE(file.logger->contains(QStringLiteral("Systems row of tag 77 names the missing category 999")));
}

TEST(TagRepositoryTest, OnSiteKeysHaveFiveDigitsAndAreDrawnAgainWhenTaken)
{
    for (const auto& [n, key] : std::vector<std::pair<int, QString>>{
             {42, QStringLiteral("A00042")}, {0, QStringLiteral("A00000")}, {99999, QStringLiteral("A99999")}})
        EXPECT_EQ(TagRepository::FormatOnSiteKey(n), key);

    TagFile file;
    file.restore();
    file.tagRepo->numbers = {42};
    auto first = runSync(file.tagRepo->CreateSystem(QStringLiteral("A"), nullptr));
    EXPECT_EQ(first->OnSiteKey(), QStringLiteral("A00042"));
    file.tagRepo->numbers = {42, 42, 7};
    EXPECT_EQ(file.tagRepo->CreateNewUniqueOnSiteKey(), QStringLiteral("A00007"));
}

TEST(TagRepositoryTest, RestoreReKeysDuplicatesLinksElementsAndAddsTheFavouriteTag)
{
    TagFile file;
    auto sensor = file.add<Sensor>(file.smoke, QStringLiteral("S1"));
    const qint64 id = *sensor->PlanElementId();
    file.exec(QStringLiteral("DELETE FROM Tags;"));
    file.exec(QStringLiteral("PRAGMA foreign_keys = OFF;"));  // a link to an element that is gone
    file.exec(QStringLiteral("INSERT INTO Tags (TagId, Name, Type) VALUES (1, 'One', 'SYSTEM'), (2, 'Two', 'SYSTEM');"));
    file.exec(QStringLiteral("INSERT INTO Systems (TagId, OnSiteKey) VALUES (1, 'A1234'), (2, 'A1234');"));
    file.exec(QStringLiteral("INSERT INTO Tag_Elements (TagId, PlanElementId) VALUES (1, %1), (2, 4242);").arg(id));

    std::vector<CollectionChangeAction> actions;
    file.load();
    file.tagRepo = std::make_shared<ScriptedTagRepository>(file.tagService);
    ScopedConnection c = file.tagRepo->TagsChanged.connect([&](const ITagRepository::TagChange& e) { actions.push_back(e.action); });
    file.tagRepo->numbers = {42};
    runSync(file.tagRepo->RestoreTags(file.repository.get(), file.types.get()));

    EXPECT_EQ(file.system(QStringLiteral("One"))->OnSiteKey(), QStringLiteral("A1234"));
    EXPECT_EQ(file.system(QStringLiteral("Two"))->OnSiteKey(), QStringLiteral("A00042"));
    EXPECT_EQ(file.rows(QStringLiteral("SELECT OnSiteKey FROM Systems ORDER BY TagId;")),
              QStringList({QStringLiteral("A1234"), QStringLiteral("A00042")}));
    EXPECT_EQ(actions, std::vector({CollectionChangeAction::Add, CollectionChangeAction::Reset}));
    const auto favorite = file.tagRepo->GetTag(QStringLiteral("_vanrik_favorite"));
    ASSERT_TRUE(favorite);
    EXPECT_EQ(file.rows(QStringLiteral("SELECT COUNT(*) FROM Tags WHERE Name = '_vanrik_favorite';")),
              QStringList{QStringLiteral("1")});

    const auto loaded = file.repository->GetElementById(id);
    EXPECT_EQ(loaded->FavoriteTag(), favorite);
    EXPECT_EQ(file.tagNames(*loaded), QStringList{QStringLiteral("One")});
    EXPECT_EQ(file.system(QStringLiteral("One"))->Elements().Count(), 1);
    EXPECT_EQ(file.system(QStringLiteral("Two"))->Elements().Count(), 0);

    // Links follow the element collection from now on: one row out, one row in.
    loaded->setIsFavorite(true);
    loaded->RemoveTag(file.system(QStringLiteral("One")));
    EXPECT_EQ(file.rows(QStringLiteral("SELECT TagId FROM Tag_Elements ORDER BY TagId;")),
              QStringList({QStringLiteral("2"), QString::number(favorite->TagId())}));
}

TEST(TagRepositoryTest, OrphanSubSystemsBecomeTopLevelWithTheBestCategory)
{
    TagFile file;
    auto first = runSync(file.types->InsertCategory(QStringLiteral("Erste")));
    auto second = runSync(file.types->InsertCategory(QStringLiteral("Zweite")));
    file.exec(QStringLiteral("INSERT INTO Tags (TagId, Name, Type) VALUES (10, 'A', 'SYSTEM'), (11, 'A\\B', 'SYSTEM'), "
                             "(12, 'B\\C', 'SYSTEM'), (13, 'X\\Y', 'SYSTEM');"));
    file.exec(QStringLiteral("INSERT INTO Systems (TagId, ActorCategory, OnSiteKey) VALUES (10, %1, 'A00001'), "
                             "(11, NULL, 'A00002'), (12, NULL, 'A00003'), (13, NULL, 'A00004');")
                  .arg(*second->ActorCategoryId()));
    file.restore();

    EXPECT_EQ(file.system(QStringLiteral("C"))->Category(), second);  // like A\B: the category of A
    EXPECT_EQ(file.system(QStringLiteral("Y"))->Category(), first);   // nothing alike: the first category
    EXPECT_TRUE(file.system(QStringLiteral("A\\B")));
    EXPECT_EQ(file.rows(QStringLiteral("SELECT t.Name, s.ActorCategory FROM Tags t JOIN Systems s ON s.TagId = t.TagId "
                                       "WHERE t.TagId IN (12, 13) ORDER BY t.TagId;")),
              QStringList({QStringLiteral("C|%1").arg(*second->ActorCategoryId()),
                           QStringLiteral("Y|%1").arg(*first->ActorCategoryId())}));
}

TEST(TagRepositoryTest, OrphanPromotedOntoATakenNameTakesACopyName)
{
    struct Case { QString systems; QStringList names; };
    const std::vector<Case> cases {
        {QStringLiteral("(20, 'C'), (21, 'B\\C')"), {QStringLiteral("C"), QStringLiteral("C (Copy)")}},
        {QStringLiteral("(20, 'B\\C'), (21, 'D\\C')"), {QStringLiteral("C"), QStringLiteral("C (Copy)")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systems.toStdString());
        TagFile file;
        file.exec(QStringLiteral("INSERT INTO Tags (TagId, Name, Type) SELECT column1, column2, 'SYSTEM' FROM (VALUES %1);")
                      .arg(c.systems));
        file.exec(QStringLiteral("INSERT INTO Systems (TagId, OnSiteKey) VALUES (20, 'A00001'), (21, 'A00002');"));
        file.restore();
        EXPECT_EQ(file.rows(QStringLiteral("SELECT Name FROM Tags WHERE TagId IN (20, 21) ORDER BY TagId;")), c.names);
        for (const QString& name : c.names)
            EXPECT_TRUE(file.system(name)) << name.toStdString();
    }
}

TEST(TagRepositoryTest, NamesAndCopyNames)
{
    TagFile file;
    file.restore();
    auto x = runSync(file.tagRepo->CreateSystem(QStringLiteral("X"), nullptr));
    struct Case { NText name; const ElementTag* tag; bool valid; };
    for (const auto& c : std::vector<Case>{{QStringLiteral("A\\B\\C"), nullptr, false},
                                           {QStringLiteral("A\\B"), nullptr, true},
                                           {QStringLiteral("X"), nullptr, false},
                                           {QStringLiteral("X"), x.get(), true},
                                           {QStringLiteral("  "), nullptr, false},
                                           {NText(), nullptr, false}})
        EXPECT_EQ(file.tagRepo->IsValidTagName(c.name, c.tag), c.valid) << c.name.value_or(QStringLiteral("<null>")).toStdString();

    EXPECT_EQ(file.tagRepo->GenerateUniqueCopyName(QStringLiteral("X")), QStringLiteral("X (Copy)"));
    runSync(file.tagRepo->CreateSystem(QStringLiteral("X (Copy)"), nullptr));
    EXPECT_EQ(file.tagRepo->GenerateUniqueCopyName(QStringLiteral("X")), QStringLiteral("X (Copy 2)"));
    runSync(file.tagRepo->CreateTag(QStringLiteral("X (Copy 2)"), QStringLiteral("TEXT")));
    EXPECT_EQ(file.tagRepo->GenerateUniqueCopyName(QStringLiteral("X")), QStringLiteral("X (Copy 3)"));
    EXPECT_EQ(file.tagRepo->GenerateUniqueCopyName(QStringLiteral("A\\B")), QStringLiteral("A\\B (Copy)"));
}

TEST(TagRepositoryTest, EditingAnnouncesWhetherTheEditedNameIsValid)
{
    TagFile file;
    file.restore();
    runSync(file.tagRepo->CreateSystem(QStringLiteral("A"), nullptr));
    auto sub = runSync(file.tagRepo->CreateSystem(QStringLiteral("A\\B"), nullptr));
    sub->setEditedName(QStringLiteral("C\\D\\E"));
    EXPECT_FALSE(sub->EditedTagNameIsValid());
    sub->setEditedName(QStringLiteral("B"));
    EXPECT_TRUE(sub->EditedTagNameIsValid());
    sub->setEditingParentName(NText(QStringLiteral("A")));
    EXPECT_TRUE(sub->EditedTagNameIsValid());  // its own name
}

TEST(TagRepositoryTest, MergeMovesElementsKeepsTheirOtherTagsAndReparentsSubSystems)
{
    TagFile file;
    file.restore();
    auto source = runSync(file.tagRepo->CreateSystem(QStringLiteral("S"), nullptr));
    auto sourceSub = runSync(file.tagRepo->CreateSystem(QStringLiteral("S\\Sub"), nullptr));
    auto super = runSync(file.tagRepo->CreateSystem(QStringLiteral("T"), nullptr));
    auto target = runSync(file.tagRepo->CreateSystem(QStringLiteral("T\\U"), nullptr));
    auto note = runSync(file.tagRepo->CreateTag(QStringLiteral("Notiz"), QStringLiteral("TEXT")));
    auto actuator = file.add<Actor>(file.damper, QStringLiteral("K1"));
    actuator->AddTag(source);
    actuator->AddTag(note);
    actuator->setFavoriteTag(file.tagRepo->GetTag(QStringLiteral("_vanrik_favorite")));
    actuator->setIsFavorite(true);

    runSync(file.tagRepo->MergeSystems(source, target));

    EXPECT_EQ(file.tagNames(*actuator), QStringList({QStringLiteral("Notiz"), QStringLiteral("T\\U"),
                                                     QStringLiteral("_vanrik_favorite")}));
    EXPECT_FALSE(file.tagRepo->GetTag(QStringLiteral("S")));
    EXPECT_EQ(sourceSub->Name(), QStringLiteral("T\\Sub"));
    EXPECT_EQ(file.rows(QStringLiteral("SELECT t.Name FROM Tag_Elements l JOIN Tags t ON t.TagId = l.TagId ORDER BY t.Name;")),
              QStringList({QStringLiteral("Notiz"), QStringLiteral("T\\U"), QStringLiteral("_vanrik_favorite")}));
    EXPECT_EQ(file.rows(QStringLiteral("SELECT Name FROM Tags WHERE Type = 'SYSTEM' ORDER BY Name;")),
              QStringList({QStringLiteral("T"), QStringLiteral("T\\Sub"), QStringLiteral("T\\U")}));

    // A system merged into its own sub-system takes the sub-system in instead.
    auto sensor = file.add<Sensor>(file.smoke, QStringLiteral("S2"));
    sensor->AddTag(target);
    runSync(file.tagRepo->MergeSystems(super, target));
    EXPECT_EQ(file.tagNames(*sensor), QStringList{QStringLiteral("T")});
    EXPECT_FALSE(file.tagRepo->GetTag(QStringLiteral("T\\U")));
}

TEST(TagRepositoryTest, DeletingASuperSystemDeletesItsSubSystemsButNoElements)
{
    TagFile file;
    file.restore();
    auto a = runSync(file.tagRepo->CreateSystem(QStringLiteral("A"), nullptr));
    auto ab = runSync(file.tagRepo->CreateSystem(QStringLiteral("A\\B"), nullptr));
    auto actuator = file.add<Actor>(file.damper, QStringLiteral("K1"));
    actuator->AddTag(ab);
    runSync(file.tagRepo->DeleteSystem(a));
    EXPECT_FALSE(file.tagRepo->GetTag(QStringLiteral("A\\B")));
    EXPECT_EQ(actuator->Tags().Count(), 0);
    EXPECT_TRUE(file.repository->Contains(actuator.get()));
    EXPECT_EQ(file.rows(QStringLiteral("SELECT COUNT(*) FROM Systems;")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(file.rows(QStringLiteral("SELECT COUNT(*) FROM Tag_Elements;")), QStringList{QStringLiteral("0")});
}

// A delete the file refuses keeps the system in the list, where it stood, and written through; nothing is
// announced as removed.
TEST(TagRepositoryTest, ADeleteTheFileRefusesKeepsTheSystem)
{
    TagFile file;
    file.restore();
    auto a = runSync(file.tagRepo->CreateSystem(QStringLiteral("A"), nullptr));
    runSync(file.tagRepo->CreateSystem(QStringLiteral("B"), nullptr));
    const auto order = file.tagRepo->GetTags();
    int removed = 0;
    ScopedConnection c = file.tagRepo->TagsChanged.connect([&](const auto& change) {
        removed += change.action == CollectionChangeAction::Remove;
    });
    file.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON main.Tags BEGIN SELECT RAISE(ABORT, 'refused'); END;"));

    EXPECT_ANY_THROW(runSync(file.tagRepo->DeleteSystem(a)));
    EXPECT_EQ(file.tagRepo->GetTags(), order);
    EXPECT_EQ(removed, 0);
    a->setName(QStringLiteral("A1"));
    EXPECT_EQ(file.rows(QStringLiteral("SELECT Name FROM Tags WHERE Type = 'SYSTEM' ORDER BY Name;")),
              QStringList({QStringLiteral("A1"), QStringLiteral("B")}));

    file.exec(QStringLiteral("DROP TRIGGER refuse;"));
    runSync(file.tagRepo->DeleteSystem(a));
    EXPECT_FALSE(file.tagRepo->GetTag(QStringLiteral("A1")));
    EXPECT_EQ(removed, 1);
}

TEST(TagRepositoryTest, ReadOnlyRestoreRepairsInMemoryOnly)
{
    // Not a ProjectDatabase behind the service, so force the flag through a subclass.
    struct ReadOnlyService : TagDatabaseService
    {
        using TagDatabaseService::TagDatabaseService;
        bool IsReadOnly() const override { return true; }
    };
    TagFile file;
    file.exec(QStringLiteral("DELETE FROM Tags;"));
    file.exec(QStringLiteral("INSERT INTO Tags (TagId, Name, Type) VALUES (1, 'One', 'SYSTEM'), (2, 'B\\C', 'SYSTEM');"));
    file.exec(QStringLiteral("INSERT INTO Systems (TagId, OnSiteKey) VALUES (1, 'A1234'), (2, 'A1234');"));
    file.load();
    auto repo = std::make_shared<TagRepository>(std::make_shared<ReadOnlyService>(file.db));
    const int before = file.db->transactions;
    runSync(repo->RestoreTags(file.repository.get(), file.types.get()));

    EXPECT_TRUE(repo->GetTag(QStringLiteral("_vanrik_favorite")));
    EXPECT_TRUE(repo->GetTag(QStringLiteral("C")));
    EXPECT_EQ(file.db->transactions, before);
    EXPECT_EQ(file.rows(QStringLiteral("SELECT Name || '|' || OnSiteKey FROM Tags JOIN Systems USING (TagId) ORDER BY TagId;")),
              QStringList({QStringLiteral("One|A1234"), QStringLiteral("B\\C|A1234")}));
}

TEST(TagRepositoryTest, DuplicateCopiesSubSystemsAndConnectionsAndKeepsTheSourcesTags)
{
    TagFile file;
    file.restore();
    FloorRepository floors(std::make_shared<FloorDatabaseService>(file.db), file.logger, std::make_shared<ManualDelay>());
    EXPECT_THROW(runSync(file.tagRepo->DuplicateSystem(nullptr, file.repository.get(), &floors)), ArgumentNullError);
    auto a = runSync(file.tagRepo->CreateSystem(QStringLiteral("A"), nullptr));
    EXPECT_THROW(runSync(file.tagRepo->DuplicateSystem(a, file.repository.get(), &floors)), InvalidOperationError);
    runSync(floors.RestoreFloors());

    auto abc = runSync(file.tagRepo->CreateSystem(QStringLiteral("A\\Abc"), nullptr));
    auto note = runSync(file.tagRepo->CreateTag(QStringLiteral("Notiz"), QStringLiteral("TEXT")));
    auto inA = file.add<Sensor>(file.smoke, QStringLiteral("S1"));
    auto outside = file.add<Sensor>(file.smoke, QStringLiteral("S2"));
    auto inAbc = file.add<Actor>(file.damper, QStringLiteral("K1"));
    inA->setMainSystem(a);
    inA->AddTag(note);
    inAbc->setMainSystem(abc);
    inA->AddRelatedElement(inAbc);
    outside->AddRelatedElement(inAbc);

    auto copy = runSync(file.tagRepo->DuplicateSystem(a, file.repository.get(), &floors));
    EXPECT_EQ(copy->Name(), QStringLiteral("A (Copy)"));
    auto copySub = file.system(QStringLiteral("A (Copy)\\Abc"));
    ASSERT_TRUE(copySub);
    ASSERT_EQ(copy->Elements().Count(), 1);
    ASSERT_EQ(copySub->Elements().Count(), 1);
    auto* sensorCopy = dynamic_cast<Sensor*>(copy->Elements().at(0));
    auto actuatorCopy = std::dynamic_pointer_cast<Actor>(copySub->Elements().at(0)->shared_from_this());
    ASSERT_TRUE(sensorCopy && actuatorCopy);
    EXPECT_TRUE(sensorCopy->IsOnFloor(floors.Drawer().get()));
    EXPECT_TRUE(sensorCopy->RelatedElements().Contains(actuatorCopy));
    EXPECT_FALSE(sensorCopy->RelatedElements().Contains(inAbc));
    EXPECT_TRUE(outside->RelatedElements().Contains(inAbc));
    EXPECT_TRUE(outside->RelatedElements().Contains(actuatorCopy));
    // The sources keep every tag they had.
    EXPECT_EQ(file.tagNames(*inA), QStringList({QStringLiteral("A"), QStringLiteral("Notiz")}));
    EXPECT_EQ(file.tagNames(*inAbc), QStringList{QStringLiteral("A\\Abc")});
    EXPECT_EQ(file.rows(QStringLiteral("SELECT COUNT(*) FROM Tag_Elements;")), QStringList{QStringLiteral("5")});
}


TEST(TagRepositoryTest, LinksMadeInABulkWriteReachTheFileTogetherAtItsEnd)
{
    TagFile file;
    file.restore();
    const auto system = runSync(file.tagRepo->CreateSystem(QStringLiteral("A"), nullptr));
    const auto favourite = file.tagRepo->GetTag(QStringLiteral("_vanrik_favorite"));
    const auto k1 = file.add<Actor>(file.damper, QStringLiteral("K1"));
    const auto k2 = file.add<Actor>(file.damper, QStringLiteral("K2"));
    k2->AddTag(system);
    const QString links = QStringLiteral(
        "SELECT l.PlanElementId || ':' || t.Name FROM Tag_Elements l JOIN Tags t ON t.TagId = l.TagId ORDER BY 1;");
    const QStringList before = file.rows(links);
    ASSERT_EQ(before.size(), 1);

    file.tagRepo->BeginBulkWrite();
    file.tagRepo->BeginBulkWrite(); // nested: the outer end writes
    k1->AddTag(system);
    k1->setFavoriteTag(favourite);
    k1->setIsFavorite(true);
    k2->RemoveTag(system);
    runSync(file.tagRepo->EndBulkWrite());
    EXPECT_EQ(file.rows(links), before);
    runSync(file.tagRepo->EndBulkWrite());
    const QString id = QString::number(*k1->PlanElementId());
    EXPECT_EQ(file.rows(links), QStringList({id + QStringLiteral(":A"), id + QStringLiteral(":_vanrik_favorite")}));

    // Outside a bulk write every link is written at once again; an unmatched end does nothing.
    k2->AddTag(system);
    EXPECT_EQ(file.rows(links).size(), 3);
    EXPECT_NO_THROW(runSync(file.tagRepo->EndBulkWrite()));
}

} // namespace
} // namespace vanrik::test
