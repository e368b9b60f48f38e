#include "data/database/ElementTypeTestDatabase.h"
#include "data/repositories/ElementTypeRepository.h"
#include "data/service/ElementConfigurationService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;


// A read-only file from before types were stored opens as a migrated copy without types: the catalogue's types
// are kept in memory and neither the file nor the copy is written.
TEST(ElementTypeRepositoryReadOnly, TheCatalogueStaysInMemory)
{
    TempXdg xdg;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Old.vanrik"));
    makeProjectFile(path, 13);
    const QByteArray before = fileHash(path);

    int readOnlyErrors = 0;
    ProjectFile project(path, /*readOnly*/ true);
    project.initialize(false, [&] { ++readOnlyErrors; });
    const QString copy = project.db->Path();
    ASSERT_NE(copy, path);
    const QByteArray copyBefore = fileHash(copy);

    std::shared_ptr<ProjectDatabase> db(project.db.get(), [](ProjectDatabase*) {});
    auto service = std::make_shared<ElementTypeDatabaseService>(db);
    ASSERT_TRUE(service->IsReadOnly());
    ElementTypeRepository repo(service);
    int categoriesAdded = 0;
    ScopedConnection added = repo.ActuatorCategoriesChanged.connect([&](const CategoryChangedEventArgs&) { ++categoriesAdded; });
    ElementConfigurationService catalogue(repo);
    runSync(catalogue.LoadDefaultConfig(true, shippedAssets(), PreferredIcons::None));

    EXPECT_TRUE(repo.DefaultConfigLoaded());
    EXPECT_GT(repo.Sensortypes().Count(), 0);
    EXPECT_GT(repo.Actortypes().Count(), 0);
    EXPECT_GT(repo.ActorCategories().Count(), 0);
    EXPECT_EQ(categoriesAdded, repo.ActorCategories().Count());
    std::shared_ptr<Actortype> first;
    for (const auto& a : repo.Actortypes().toVector())
        if (!first && a->ActorCategory())
            first = a;
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->PlanElementTypeId());
    EXPECT_FALSE(first->ActorCategory()->ActorCategoryId());

    // Changes of in-memory types have no row to go to.
    first->setName(QStringLiteral("Umbenannt"));
    first->ActorCategory()->setName(QStringLiteral("Umbenannt"));
    pumpEvents();
    EXPECT_EQ(readOnlyErrors, 0);

    EXPECT_EQ(project.db->ExecuteCountQuery(QStringLiteral("SELECT count(*) FROM PlanElementTypes;")), 0);
    project.db->Dispose();
    EXPECT_EQ(fileHash(copy), copyBefore);
    EXPECT_EQ(fileHash(path), before);
}
