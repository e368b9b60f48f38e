#include "common/TestSupport.h"
#include "data/export/JsonExporter.h"
#include "data/export/MatrixFixtures.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/repositories/ModelSnapshot.h"
#include "data/repositories/TagRepository.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

ModelSnapshot::Sources sourcesOf(const ProjectModel& model)
{
    ModelSnapshot::Sources sources;
    sources.elements = model.elements.get();
    sources.zones = model.zones.get();
    sources.tags = model.tags.get();
    sources.project = model.project.get();
    sources.types = model.types.get();
    sources.floors = model.floors.get();
    return sources;
}

// The project route's document: every element with its children, connections, zones, floors, tags and systems, and
// the types and categories.
QString projectDocument(std::shared_ptr<IElementRepository> elements, std::shared_ptr<IElementTypeRepository> types,
                        std::shared_ptr<ITagRepository> tags, std::shared_ptr<IFloorRepository> floors,
                        std::shared_ptr<IZoneRepository> zones)
{
    return JsonExporter(std::move(elements), std::move(types), std::move(tags), std::move(floors), std::move(zones))
        .CreateElementsJson(true);
}

// Every sheet of the inspection book, grouped by system.
QString book(MatrixProject& p, ITagRepository* tags, IElementRepository* elements, IZoneRepository* zones,
             IProjectRepository* project)
{
    PruefbuchExporter exporter(std::nullopt, std::nullopt, p.design(), tags, elements, zones, true, &p.settings, project,
                               nullptr, ExportSortOrder::Standard, p.clock);
    const auto document = MatrixProject::build(exporter);
    QString dump;
    for (std::size_t i = 0; i < document->Tables.size(); ++i)
        dump += dumpGrid(*MatrixProject::sheet(*document, i));
    return dump;
}

} // namespace

// A snapshot reads as the model read when it was taken, through every repository the exports use; what changes in
// the model afterwards stays out of it, and it refuses changes of its own.
TEST(ModelSnapshotTest, ReadsAsTheModelDidWhenTaken)
{
    MatrixProject p;
    fillProjectA(p);
    fillProjectB(p);
    const auto sensors = p.model.elements->GetListOfSensors();
    const auto favorite = p.model.tags->GetTag(TagRepository::kFavoriteTagName.toString());
    sensors.front()->setFavoriteTag(favorite);
    sensors.front()->setIsFavorite(true);
    const auto late = std::make_shared<Zone>(QStringLiteral("Gelöscht"));
    runSync(p.model.zones->AddZone(late));
    runSync(p.model.zones->SoftDeleteZone(late));

    auto& m = p.model;
    const QString document = projectDocument(m.elements, m.types, m.tags, m.floors, m.zones);
    const QString sheets = book(p, m.tags.get(), m.elements.get(), m.zones.get(), m.project.get());
    const auto snapshot = ModelSnapshot::Take(sourcesOf(m));
    const auto copiedDocument = [&] {
        return projectDocument(snapshot->Elements(), snapshot->Types(), snapshot->Tags(), snapshot->Floors(),
                               snapshot->Zones());
    };
    const auto copiedSheets = [&] {
        return book(p, snapshot->Tags().get(), snapshot->Elements().get(), snapshot->Zones().get(),
                    snapshot->Project().get());
    };
    EXPECT_EQ(copiedDocument(), document);
    EXPECT_EQ(copiedSheets(), sheets);
    ASSERT_EQ(snapshot->Zones()->DeletedZones().size(), 1);
    EXPECT_EQ(snapshot->Zones()->DeletedZones().front()->Name(), QStringLiteral("Gelöscht"));

    // Texts, links and connections of the model change: the snapshot keeps what it copied.
    const auto s1 = sensors.front();
    const auto actuator = s1->RelatedElements().toVector().front();
    s1->setLocationInRoom(QStringLiteral("Keller"));
    s1->RemoveRelatedElement(actuator);
    s1->setIsFavorite(false);
    s1->ElementType()->setName(QStringLiteral("Wärmemelder"));
    p.model.zones->GetList(nullptr).front()->SetName(QStringLiteral("Neu"));
    std::dynamic_pointer_cast<VanrikSystem>(p.model.tags->GetTag(QStringLiteral("RWA")))->setCategory(nullptr);
    p.project()->setUserVersion(QStringLiteral("2.0"));
    ASSERT_NE(projectDocument(m.elements, m.types, m.tags, m.floors, m.zones), document);
    EXPECT_EQ(copiedDocument(), document);
    EXPECT_EQ(copiedSheets(), sheets);

    EXPECT_EQ(snapshot->CopyOf(s1)->LocationInRoom(), NText(QStringLiteral("Eingang")));
    EXPECT_EQ(snapshot->CopyOf(std::shared_ptr<Sensor>()), nullptr);
    EXPECT_THROW(runSync(snapshot->Elements()->DeleteElement(snapshot->CopyOf(s1))), NotSupportedError);
    EXPECT_THROW(runSync(snapshot->Zones()->AddZone(std::make_shared<Zone>(QStringLiteral("Z")))), NotSupportedError);
}
