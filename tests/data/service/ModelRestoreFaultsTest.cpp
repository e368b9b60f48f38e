#include "data/service/ProjectModelFixture.h"

#include "data/model/PlanFlag.h"
#include "sqlite/SQLiteException.h"
#include "utility/UnhandledFailures.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Two floors, a zone on each, a plan flag on each, two sensors and two actuators of four types (one on each
// floor per kind) and a system with a category.
void makeProject(const QString& path)
{
    ProjectModel m(path);
    m.initialize(true);
    auto eg = m.restore(true);
    auto og = runSync(m.floors->CreateFloorBelow(QStringLiteral("OG")));
    runSync(m.zones->AddZone(squareZone(eg, QStringLiteral("Z1"), 0, 0, 100)));
    runSync(m.zones->AddZone(squareZone(og, QStringLiteral("Z2"), 0, 0, 100)));
    runSync(m.flags->AddNewFlag(QVector2D(5, 5), eg));
    runSync(m.flags->AddNewFlag(QVector2D(6, 6), og));
    const auto place = [&](std::shared_ptr<PlanElement> element, const QString& number,
                           const std::shared_ptr<Floor>& floor) {
        element->setNumber(number);
        element->SetPosition(floor, QVector2D(10, 10), m.zones.get());
        runSync(m.elements->AddElement(element, true, true));
    };
    for (const auto& [abbreviation, number, floor] :
         {std::tuple{"RM", "S1", eg}, std::tuple{"HM", "S2", og}}) {
        auto type = sensorType(QString::fromLatin1(abbreviation));
        runSync(m.types->InsertSensorType(type));
        place(std::make_shared<Sensor>(type), QString::fromLatin1(number), floor);
    }
    for (const auto& [abbreviation, number, floor] :
         {std::tuple{"BSK", "K1", eg}, std::tuple{"LA", "K2", og}}) {
        auto type = actorType(QString::fromLatin1(abbreviation));
        runSync(m.types->InsertActorType(type, QStringLiteral("Klappen")));
        place(std::make_shared<Actor>(type), QString::fromLatin1(number), floor);
    }
    runSync(m.tags->CreateSystem(QStringLiteral("Lüftung"), m.types->ActorCategories().at(0)));
    ProjectModel::settle();
}

struct FailureRecorder
{
    std::vector<std::exception_ptr> failures;
    FailureRecorder()
    {
        setUnhandledFailureHandler([this](std::exception_ptr failure) { failures.push_back(failure); });
    }
    ~FailureRecorder() { setUnhandledFailureHandler({}); }
};

} // namespace

TEST(ModelRestoreFaultsTest, OneBadRowPerTableIsSkippedWithAWarning)
{
    struct Case
    {
        const char* warning; // a part of the warning; it names the table
        const char* sql;
        size_t elements;
        // Told to the planner once the project is open.
        ElementsLeftOut leftOut = {};
    };
    const Case cases[] = {
        {"PlanElementTypes", "UPDATE PlanElementTypes SET Identifier = 'kaputt' WHERE Abbreviation = 'HM';", 3, {1, 0}},
        {"PlanElementTypes", "UPDATE SensorTypes SET DetectorType = 42 WHERE PlanElementTypeId = "
                             "(SELECT Id FROM PlanElementTypes WHERE Abbreviation = 'RM');", 4},
        {"Floors", "UPDATE Floors SET PdfImportTime = -5 WHERE ShortName = 'OG';", 4},
        {"Floors", "UPDATE Floors SET Background = X'0102030405', PlanHash = 'abc' WHERE SortIndex = 1;", 4},
        // A PNG cut off after its header: its size reads, its pixels do not.
        {"Floors row 1 has a plan that cannot", "UPDATE Floors SET PlanHash = 'abc', Background = "
                   "X'89504e470d0a1a0a0000000d4948445200000040000000400802000000250be6890000006f49444154789cedcf' "
                   "WHERE SortIndex = 1;", 4},
        {"Zones", "UPDATE Zones SET Deleted = -1 WHERE Name = 'Z2';", 4},
        {"PlanFlags", "UPDATE PlanFlags SET Created = -1 WHERE Id = (SELECT MAX(Id) FROM PlanFlags);", 4},
        {"PlanFlags", "UPDATE PlanFlags SET FloorId = 999 WHERE Id = (SELECT MIN(Id) FROM PlanFlags);", 4},
        {"PlanElements", "UPDATE PlanElements SET ExportId = 'kaputt' WHERE Name = 'S1';", 3, {0, 1}},
        {"PlanElements", "UPDATE Sensors SET AlarmStateColor = 'kaputt' WHERE Id = "
                         "(SELECT MAX(Id) FROM Sensors);", 3, {0, 1}},
        {"PlanElements", "UPDATE Actors SET Type = 'f00dbabe-0000-0000-0000-000000000000' WHERE Id = "
                         "(SELECT MIN(Id) FROM Actors);", 3, {1, 0}},
        {"PlanElementLocation", "UPDATE PlanElementLocation SET Point = 'kaputt' WHERE PlanElementId = "
                                "(SELECT Id FROM PlanElements WHERE Name = 'K1');", 4},
        {"PlanElementLocation", "UPDATE PlanElementLocation SET FloorId = 999 WHERE PlanElementId = "
                                "(SELECT Id FROM PlanElements WHERE Name = 'K2');", 4},
        {"Systems", "UPDATE Systems SET ActorCategory = 999;", 4},
        {"Project", "INSERT OR REPLACE INTO Project VALUES ('MarkedAsFinal', 'soon');", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Plant.vanrik"));
        makeProject(path);
        sqliteCli(path, QString::fromLatin1(c.sql));

        {
            ProjectModel model(path, {.createNew = false});
            model.initialize(false);
            ASSERT_NO_THROW(model.restore(false));

            bool warned = false;
            for (const auto& e : model.logger->entries())
                warned = warned || (e.level == LogLevel::Warning && e.message.contains(QString::fromLatin1(c.warning)));
            EXPECT_TRUE(warned) << c.warning;
            EXPECT_EQ(model.elements->GetList().size(), c.elements);
            EXPECT_EQ(model.service->LeftOutElements(), c.leftOut);
            EXPECT_EQ(model.floors->AllFloors().size(), 2);
            EXPECT_TRUE(model.floors->Drawer());
            ProjectModel::settle();
        }
        // What was left out stays in the file, with its place.
        EXPECT_EQ(sqliteCli(path, QStringLiteral("SELECT count(*) FROM PlanElements;")), QStringLiteral("4"));
        EXPECT_EQ(sqliteCli(path, QStringLiteral("SELECT count(*) FROM PlanElementLocation;")), QStringLiteral("4"));
    }
}

TEST(ModelRestoreFaultsTest, ReadOnlyOpenRepairsInMemoryOnly)
{
    TempXdg xdg;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Plant.vanrik"));
    makeProject(path);
    // Everything the restore would otherwise mend in the file: no drawer, no export ids, no favourites tag,
    // two systems with one on-site key.
    sqliteCli(path, QStringLiteral("DELETE FROM Floors WHERE ShortName = '##vanrik-internal:Drawer';"
                                   "UPDATE PlanElements SET ExportId = NULL;"
                                   "DELETE FROM Tags WHERE Name = '_vanrik_favorite';"
                                   "UPDATE Systems SET OnSiteKey = 'A00001';"));
    const QByteArray before = fileHash(path);

    FailureRecorder failures;
    {
        ProjectModel model(path, {.readOnly = true, .createNew = false});
        model.initialize(false);
        model.restore(false);
        ProjectModel::settle();

        ASSERT_TRUE(model.floors->Drawer());
        EXPECT_EQ(model.floors->AllFloors().size(), 2);
        EXPECT_EQ(model.elements->GetList().size(), 4u);
        for (const auto& element : model.elements->GetList())
            EXPECT_FALSE(element->ExportId().isEmpty());
        EXPECT_TRUE(model.tags->GetTag(QStringLiteral("_vanrik_favorite")));
    }
    for (const auto& failure : failures.failures) {
        try {
            std::rethrow_exception(failure);
        } catch (const SQLiteException& e) {
            ADD_FAILURE() << "unhandled: " << e.Sql().toStdString();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "unhandled: " << e.what();
        }
    }
    EXPECT_EQ(fileHash(path), before);
}
