#include "data/config/UnauthorizedAccessError.h"
#include "data/model/VanrikSystem.h"
#include "data/service/ElementConfigurationService.h"
#include "data/viewmodel/gallery/GalleryFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

using Change = CollectionChange<std::shared_ptr<Sensortype>>;

// A catalogue with one sensor type the project does not have: one migration to count.
void offerANewSensorType(GalleryFixture& f)
{
    ConfigSensorType added;
    added.Identifier = Guid::newGuid();
    added.Name = QStringLiteral("Handmelder");
    f.configuration->config = catalogue({}, {added});
}

// The shipped catalogue reader over a folder of the test's; a denied read where the test asks for one (the tests
// may run with every right to read).
class CatalogueInFolder : public FakeConfigurationService
{
public:
    CatalogueInFolder(IElementTypeRepository& types, QString folder, bool denied)
        : m_real(types), m_folder(std::move(folder)), m_denied(denied)
    {
    }
    QCoro::Task<std::optional<VanrikConfig>> LoadDefaultConfiguration(NText, bool filter, NText region) override
    {
        if (m_denied)
            throw UnauthorizedAccessError(QStringLiteral("Access to the path '%1' is denied.").arg(m_folder));
        return m_real.LoadDefaultConfiguration(m_folder, filter, std::move(region));
    }

private:
    ElementConfigurationService m_real;
    QString m_folder;
    bool m_denied;
};

} // namespace

TEST(GalleryVMTest, IncrementalUpdatesOfTheSensorList)
{
    GalleryFixture f;
    auto a = f.sensor(QStringLiteral("Alpha"));
    auto b = f.sensor(QStringLiteral("Beta"));
    auto foreign = std::make_shared<Sensortype>();
    foreign->setName(QStringLiteral("Fremd"));
    f.vm->RestartUpdates();
    const QStringList sorted{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Rauchmelder")};
    ASSERT_EQ(f.sensorNames(), sorted);

    struct Case
    {
        const char* what;
        Change change;
        bool rebuilt;
        QStringList after;
    };
    const Case cases[] = {
        {"add", Change::add({foreign}), true, sorted},
        {"remove listed", Change::remove({a}), false, {QStringLiteral("Beta"), QStringLiteral("Rauchmelder")}},
        {"remove unlisted", Change::remove({foreign}), false, sorted},
        {"remove without items", Change::remove({}), true, sorted},
        {"move listed", Change::move(a, 0, 2), false, {QStringLiteral("Beta"), QStringLiteral("Rauchmelder"), QStringLiteral("Alpha")}},
        {"move unlisted", Change::move(foreign, 0, 1), true, sorted},
        {"move two", Change{CollectionChangeAction::Move, {a, b}, {a, b}, 1, 0}, true, sorted},
        {"replace", Change::replace(a, b, 0), true, sorted},
        {"reset", Change::reset(), true, sorted},
    };
    for (const auto& c : cases) {
        f.vm->setSensorFilter(QStringLiteral("x"));  // back to the sorted list for every case
        f.vm->setSensorFilter(QString());
        bool rebuilt = false;
        ScopedConnection watch = f.vm->Sensors().CollectionChanged.connect(
            [&](const Change& change) { rebuilt |= change.action == CollectionChangeAction::Reset; });
        f.file.types->Sensortypes().CollectionChanged.emit(c.change);
        EXPECT_EQ(rebuilt, c.rebuilt) << c.what;
        EXPECT_EQ(f.sensorNames(), c.after) << c.what;
    }
}

TEST(GalleryVMTest, HidingRestoringAndRenamingWorkInPlace)
{
    GalleryFixture f;
    auto alpha = f.sensor(QStringLiteral("Alpha"));
    auto mitte = f.sensor(QStringLiteral("Mitte"));
    f.vm->RestartUpdates();
    bool rebuilt = false;
    ScopedConnection watch = f.vm->Sensors().CollectionChanged.connect(
        [&](const Change& change) { rebuilt |= change.action == CollectionChangeAction::Reset; });

    mitte->setHidden(true);
    pumpEvents();
    EXPECT_FALSE(rebuilt);
    EXPECT_EQ(f.sensorNames(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Rauchmelder")}));
    mitte->setHidden(false);
    pumpEvents();
    EXPECT_EQ(f.sensorNames(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Mitte"), QStringLiteral("Rauchmelder")}));

    // A rename moves the type where the rebuilt list would put it (by letter, not by code point: "nord"
    // goes before "Rauchmelder"), up, down and to the end.
    struct Rename { const char* name; QStringList after; };
    const Rename renames[] = {
        {"Zeta", {QStringLiteral("Mitte"), QStringLiteral("Rauchmelder"), QStringLiteral("Zeta")}},
        {"nord", {QStringLiteral("Mitte"), QStringLiteral("nord"), QStringLiteral("Rauchmelder")}},
        {"Aa", {QStringLiteral("Aa"), QStringLiteral("Mitte"), QStringLiteral("Rauchmelder")}},
    };
    rebuilt = false;
    for (const auto& r : renames) {
        alpha->setName(QString::fromLatin1(r.name));
        pumpEvents();
        EXPECT_EQ(f.sensorNames(), r.after) << r.name;
    }
    EXPECT_FALSE(rebuilt);

    f.vm->setShowDeletedElements(true);
    mitte->setHidden(true);
    pumpEvents();
    EXPECT_TRUE(f.sensorNames().contains(QStringLiteral("Mitte")));
    f.vm->setShowDeletedElements(false);
    EXPECT_FALSE(f.sensorNames().contains(QStringLiteral("Mitte")));
}

TEST(GalleryVMTest, FiltersAndAvailability)
{
    GalleryFixture f;
    auto quillet = f.sensor(QStringLiteral("Nur Quillet"));
    quillet->setAvailability(PlanElementTypeAvailability::QuilletOnly);
    auto classic = f.sensor(QStringLiteral("Nicht Quillet"));
    classic->setAvailability(PlanElementTypeAvailability::NotInQuillet);
    f.vm->RestartUpdates();
    EXPECT_EQ(f.sensorNames(), (QStringList{QStringLiteral("Nicht Quillet"), QStringLiteral("Rauchmelder")}));
    f.file.projectInfo->SetInQuilletMode(true);
    f.vm->setSensorFilter(QStringLiteral("  quil  nur "));
    EXPECT_EQ(f.sensorNames(), QStringList{QStringLiteral("Nur Quillet")});
    f.vm->setSensorFilter(QStringLiteral("RM"));  // the abbreviation counts
    EXPECT_EQ(f.sensorNames(), QStringList{QStringLiteral("Rauchmelder")});
}

TEST(GalleryVMTest, CategoriesFollowTheRepositoryAndRenumberOnReorder)
{
    GalleryFixture f;
    auto tore = f.category(QStringLiteral("Tore"));
    auto alarm = f.category(QStringLiteral("Alarmierung"));
    auto lueftung = f.category(QStringLiteral("Lüftung"));
    f.vm->RestartUpdates();
    ASSERT_EQ(f.categoryNames(), (QStringList{QStringLiteral("Tore"), QStringLiteral("Alarmierung"), QStringLiteral("Lüftung")}));

    // The view drags "Lüftung" to the top: every shown category gets its position.
    auto moved = f.vm->Categories()[2];
    f.vm->Categories().RemoveAt(2);
    f.vm->Categories().Insert(0, moved);
    pumpEvents();
    EXPECT_EQ(lueftung->SortIndex(), 0);
    EXPECT_EQ(tore->SortIndex(), 1);
    EXPECT_EQ(alarm->SortIndex(), 2);
    EXPECT_EQ(reopenTypes(f.file)->ActorCategories().Count(), 3);

    // With a filter set the order is left alone.
    f.vm->setCategoryFilter(QStringLiteral("o"));
    ASSERT_EQ(f.categoryNames(), (QStringList{QStringLiteral("Tore")}));
    EXPECT_FALSE(f.vm->CanReorderCategories());
    moved = f.vm->Categories()[0];
    f.vm->Categories().RemoveAt(0);
    f.vm->Categories().Insert(0, moved);
    EXPECT_EQ(tore->SortIndex(), 1);
    f.vm->setCategoryFilter(QString());

    // Deleting removes only that entry; inserting rebuilds in sort order.
    runSync(f.file.types->DeleteCategory(tore));
    EXPECT_EQ(f.categoryNames(), (QStringList{QStringLiteral("Lüftung"), QStringLiteral("Alarmierung")}));
    EXPECT_EQ(f.vm->Categories()[0]->ActorCategory(), lueftung);
    f.category(QStringLiteral("Aufzüge"));
    EXPECT_EQ(f.categoryNames(), (QStringList{QStringLiteral("Lüftung"), QStringLiteral("Alarmierung"), QStringLiteral("Aufzüge")}));
}

TEST(GalleryVMTest, SortingAlphabeticallyAsksFirst)
{
    GalleryFixture f;
    auto tore = f.category(QStringLiteral("Tore"));
    auto alarm = f.category(QStringLiteral("Alarmierung"));
    f.vm->RestartUpdates();
    f.vm->setCategoryFilter(QStringLiteral("Tore"));

    f.boxes->answers.push_back(MessageBoxResult::Cancel);
    runSync(f.vm->SortCategoriesAlphabetically(87231));
    EXPECT_EQ(tore->SortIndex(), 0);
    EXPECT_EQ(alarm->SortIndex(), 1);
    ASSERT_EQ(f.boxes->boxes.size(), 1u);
    EXPECT_EQ(f.boxes->boxes[0].windowId, std::optional<qint64>(87231));
    EXPECT_EQ(f.boxes->boxes[0].primary, QStringLiteral("Sortieren"));

    runSync(f.vm->SortCategoriesAlphabetically(87231));  // OK: all categories, also the filtered-out ones
    EXPECT_EQ(alarm->SortIndex(), 0);
    EXPECT_EQ(tore->SortIndex(), 1);
}

TEST(GalleryVMTest, ABurstOfChangesCountsTheMigrationsOnce)
{
    GalleryFixture f;
    offerANewSensorType(f);
    f.vm->RestartUpdates();
    std::vector<bool> has;
    ScopedConnection c = f.vm->PropertyChanged.connect([&](const QString& name) {
        if (name == QLatin1String(GalleryVM::HasMigrationsProperty))
            has.push_back(f.vm->HasMigrations());
    });

    for (int i = 0; i < 10; ++i)
        f.sensor(QStringLiteral("Typ %1").arg(i));
    pumpEvents();
    EXPECT_EQ(f.configuration->loads, 0);
    EXPECT_TRUE(f.timer->IsRunning());
    EXPECT_EQ(f.timer->IntervalMs(), 200);
    f.timer->Fire();
    f.timer->Fire();  // stopped after its tick: no second count
    pumpEvents();
    EXPECT_EQ(f.configuration->loads, 1);
    EXPECT_EQ(f.vm->AvailableMigrations(), 1);
    EXPECT_EQ(has, std::vector<bool>{true});

    f.configuration->config.reset();  // no catalogue: the count stays
    runSync(f.vm->RefreshMigrationsCount());
    EXPECT_EQ(f.vm->AvailableMigrations(), 1);
}

TEST(GalleryVMTest, ACatalogueThatCannotBeReadLeavesTheCountAsItIsAndIsLogged)
{
    GalleryFixture f;
    offerANewSensorType(f);
    runSync(f.vm->RefreshMigrationsCount());
    ASSERT_EQ(f.vm->AvailableMigrations(), 1);

    const struct
    {
        const char* name;
        const char* content; // null: no file
        bool denied;
    } cases[] = {
        {"missing file", nullptr, false},
        {"damaged JSON", "{\"Sensortypes\": [", false},
        {"denied read", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        if (c.content) {
            QFile file(folder.filePath(QStringLiteral("config_default.json")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        f.configuration->instead = std::make_shared<CatalogueInFolder>(*f.file.types, folder.path(), c.denied);
        const std::size_t logged = f.logger->entries().size();
        // Also through the quiet timer, whose recount nobody waits for.
        f.vm->RestartUpdates();
        f.sensor(QString::fromLatin1(c.name));
        f.timer->Fire();
        pumpEvents();
        f.vm->StopUpdates();
        EXPECT_NO_THROW(runSync(f.vm->RefreshMigrationsCount()));
        EXPECT_EQ(f.vm->AvailableMigrations(), 1);
        const auto entries = f.logger->entries();
        ASSERT_EQ(entries.size(), logged + 2);
        EXPECT_EQ(entries.back().level, LogLevel::Warning);
        EXPECT_FALSE(entries.back().error.isEmpty());
    }
}

TEST(GalleryVMTest, CategoryEntryCanBeDeletedOnlyWhileUnused)
{
    GalleryFixture f;
    auto unused = f.category(QStringLiteral("Tore"));
    auto withType = f.category(QStringLiteral("Klappen"));
    f.actuator(QStringLiteral("Klappe"), withType);
    f.vm->RestartUpdates();
    ASSERT_EQ(f.vm->Categories().Count(), 2);
    auto& toreEntry = *f.vm->Categories()[0];
    auto& klappenEntry = *f.vm->Categories()[1];
    EXPECT_FALSE(klappenEntry.CanDelete());
    EXPECT_EQ(klappenEntry.Actortypes().Count(), 1);
    EXPECT_TRUE(toreEntry.CanDelete());

    std::vector<QString> notified;
    ScopedConnection c = toreEntry.PropertyChanged.connect([&](const QString& n) { notified.push_back(n); });
    auto system = runSync(f.file.tags->CreateSystem(QStringLiteral("Tor 1"), unused));
    f.file.tags->TagsChanged.emit(ITagRepository::TagChange::add({system}));
    EXPECT_FALSE(toreEntry.CanDelete());
    EXPECT_EQ(toreEntry.SystemsCount(), 1);
    EXPECT_FALSE(notified.empty());
}
