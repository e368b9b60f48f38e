#include "common/FakePolicies.h"
#include "data/database/OpenProjectFile.h"
#include "data/database/ProjectDatabaseService.h"
#include "data/repositories/ProjectRepository.h"
#include "data/service/RecordingAnalytics.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct ProjectRepositoryFixture
{
    OpenProjectFile file;
    std::shared_ptr<test::FakePolicies> policies = std::make_shared<test::FakePolicies>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::unique_ptr<ProjectRepository> repo;

    explicit ProjectRepositoryFixture(bool createNew = true) : file(createNew) { makeRepository(); }
    void makeRepository()
    {
        repo = std::make_unique<ProjectRepository>(std::make_shared<ProjectDatabaseService>(file.db), policies, analytics);
    }
    QString rows() const
    {
        return file.q(QStringLiteral("SELECT Property, Value FROM Project WHERE Property <> 'ProjectID' ORDER BY Property;"));
    }
};

} // namespace

TEST(ProjectRepositoryTest, ANewProjectStoresItsRegionAndKind)
{
    ProjectRepositoryFixture f;
    QStringList changes;
    ScopedConnection c = f.repo->PropertyChanged.connect([&](const QString& name) { changes << name; });
    EXPECT_EQ(f.repo->Project(), nullptr);
    runSync(f.repo->Initialize(QStringLiteral("de-CH"), true, true));
    EXPECT_EQ(changes, QStringList{QStringLiteral("Project")});
    EXPECT_EQ(f.rows(), QStringLiteral("IsQuilletProject|1\nRegion|de-CH"));

    // A change is written at once; the same value again writes nothing.
    f.repo->Project()->setObjectName(QStringLiteral("Halle 3"));
    EXPECT_EQ(f.rows(), QStringLiteral("IsQuilletProject|1\nObjectName|Halle 3\nRegion|de-CH"));
    f.file.exec(QStringLiteral("DELETE FROM Project WHERE Property = 'ObjectName';"));
    f.repo->Project()->setObjectName(QStringLiteral("Halle 3"));
    EXPECT_EQ(f.rows(), QStringLiteral("IsQuilletProject|1\nRegion|de-CH"));

    // The same object again is no change.
    f.repo->setProject(f.repo->Project());
    EXPECT_EQ(changes.size(), 1);
}

TEST(ProjectRepositoryTest, OpeningAnExistingProjectWritesNothing)
{
    ProjectRepositoryFixture f;
    runSync(f.repo->Initialize(QStringLiteral("de-DE"), true, false));
    EXPECT_EQ(f.rows(), QStringLiteral("Region|de-DE"));
    f.file.reopen();
    f.makeRepository();
    const QString before = f.file.q(QStringLiteral("SELECT Property, Value FROM Project ORDER BY Property;"));
    runSync(f.repo->Initialize(QStringLiteral("de-CH"), false, true));
    EXPECT_EQ(f.file.q(QStringLiteral("SELECT Property, Value FROM Project ORDER BY Property;")), before);
    EXPECT_EQ(f.repo->Project()->Region(), QStringLiteral("de-DE"));
    EXPECT_FALSE(f.repo->Project()->IsQuilletProject());
}

TEST(ProjectRepositoryTest, BackupRecordsItsUsageEventUnlessThePolicyForbids)
{
    for (const bool telemetry : {true, false}) {
        ProjectRepositoryFixture f;
        f.policies->telemetry = telemetry;
        runSync(f.repo->Initialize(QStringLiteral("de-DE"), true, false));
        const QString backup = runSync(f.repo->BackupDatabase());
        EXPECT_TRUE(QFileInfo::exists(backup));
        EXPECT_NE(backup, f.file.path);
        EXPECT_EQ(f.analytics->events,
                  telemetry ? QStringList{QStringLiteral("BackingUpDatabase")} : QStringList{});
    }
}
