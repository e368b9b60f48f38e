#include "data/database/OpenProjectFile.h"
#include "data/database/ProjectDatabaseService.h"
#include "utility/Errors.h"
#include "utility/MemoryLogger.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

TEST(ProjectDatabaseServiceTest, LoadsKnownRowsAndIgnoresTheRest)
{
    OpenProjectFile file;
    const QString storedId = file.q(QStringLiteral("SELECT Value FROM Project WHERE Property = 'ProjectID';"));
    ASSERT_EQ(storedId.size(), 36);

    ProjectDatabaseService service(file.db);
    const auto fresh = runSync(service.LoadProject());
    EXPECT_EQ(fresh->ProjectID().toString(), storedId);
    EXPECT_EQ(fresh->Region(), QStringLiteral("de-DE"));
    EXPECT_EQ(fresh->ObjectName(), std::nullopt);
    EXPECT_FALSE(fresh->IsQuilletProject());

    file.exec(QStringLiteral("INSERT INTO Project VALUES ('ProjectFrozen', '1'), ('Unknown', 'x'), "
                             "('ObjectName', 'Halle'), ('SystemsRuleEnabled', 'true'), ('ProjectWithoutBMZ', 1), "
                             "('MarkedAsFinal', NULL), ('UserVersion', NULL), ('Region', 'de-CH');"));
    const auto p = runSync(service.LoadProject());
    EXPECT_EQ(p->ObjectName(), QStringLiteral("Halle"));
    EXPECT_FALSE(p->SystemsRuleEnabled()); // only "1" is true
    EXPECT_TRUE(p->ProjectWithoutBMZ());
    EXPECT_EQ(p->MarkedAsFinal(), std::nullopt);
    EXPECT_EQ(p->UserVersion(), std::nullopt);
    EXPECT_EQ(p->Region(), QStringLiteral("de-CH"));

    // A value that does not convert keeps the property's default, with a warning; the rest still loads.
    auto logger = std::make_shared<MemoryLogger>();
    ProjectDatabaseService logged(file.db, logger);
    file.exec(QStringLiteral("INSERT OR REPLACE INTO Project VALUES ('MarkedAsFinal', 'soon'), ('ProjectID', 'x');"));
    const auto bad = runSync(logged.LoadProject());
    EXPECT_EQ(bad->MarkedAsFinal(), std::nullopt);
    EXPECT_TRUE(bad->ProjectID().isEmpty());
    EXPECT_EQ(bad->ObjectName(), QStringLiteral("Halle"));
    EXPECT_TRUE(logger->contains(QStringLiteral("Project row MarkedAsFinal is unreadable")));
    EXPECT_TRUE(logger->contains(QStringLiteral("Project row ProjectID is unreadable")));
}

TEST(ProjectDatabaseServiceTest, SavesEachKindAsItsRowForm)
{
    OpenProjectFile file;
    ProjectDatabaseService service(file.db);
    auto p = std::make_shared<Project>();
    p->setObjectName(QStringLiteral("Halle"));
    p->setMarkedAsFinal(DateTime(637000000000000000));
    p->setIsQuilletProject(true);
    p->setProjectID(Guid::parse(QStringLiteral("AABBCCDD-0000-4000-8000-000000000001")));
    for (const char* name : {"ObjectName", "MarkedAsFinal", "IsQuilletProject", "ShowDetectorTypeForSensors",
                             "ProjectID", "Region", "ClientName"})
        runSync(service.SaveProjectProperty(p, QString::fromLatin1(name)));

    EXPECT_EQ(file.q(QStringLiteral("SELECT Property, Value, typeof(Value) FROM Project "
                                    "WHERE Property <> 'ProjectID' OR Value LIKE 'aabb%' ORDER BY Property;")),
              QStringLiteral("ClientName||null\n"
                             "IsQuilletProject|1|integer\n"
                             "MarkedAsFinal|637000000000000000|integer\n"
                             "ObjectName|Halle|text\n"
                             "ProjectID|aabbccdd-0000-4000-8000-000000000001|text\n"
                             "Region|de-DE|text\n"
                             "ShowDetectorTypeForSensors|0|integer"));

    p->setMarkedAsFinal(std::nullopt);
    runSync(service.SaveProjectProperty(p, QStringLiteral("MarkedAsFinal")));
    EXPECT_EQ(file.q(QStringLiteral("SELECT typeof(Value) FROM Project WHERE Property = 'MarkedAsFinal';")),
              QStringLiteral("null"));
    EXPECT_EQ(runSync(service.LoadProject())->MarkedAsFinal(), std::nullopt);

    const QString before = file.q(QStringLiteral("SELECT count(*) FROM Project;"));
    try {
        runSync(service.SaveProjectProperty(p, QStringLiteral("Colour")));
        ADD_FAILURE();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Could not find property"));
    }
    EXPECT_EQ(file.q(QStringLiteral("SELECT count(*) FROM Project;")), before);
    EXPECT_THROW(runSync(service.SaveProjectProperty(nullptr, QStringLiteral("Region"))), ArgumentNullError);
}
