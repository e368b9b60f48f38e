#include "app/ProjectScopeSupport.h"
#include "data/config/PreferredIcons.h"
#include "data/model/Actor.h"
#include "data/model/ActorCategory.h"
#include "data/model/ElementTag.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QString point(const QVector2D& p) { return QStringLiteral("(%1;%2)").arg(p.x()).arg(p.y()); }

QString floorName(const std::shared_ptr<Floor>& f) { return f ? f->InternalName().value_or(QString()) : QStringLiteral("-"); }

QString joined(QStringList items)
{
    items.sort();
    return items.join(u',');
}

// The open model as text, in an order independent of load order: what must survive a close and
// an open.
QStringList describe(ServiceScope& scope)
{
    QStringList lines;
    auto types = get<IElementTypeRepository>(scope);
    lines << QStringLiteral("types %1 sensors, %2 actuators, %3 categories")
                 .arg(types->Sensortypes().toVector().size())
                 .arg(types->Actortypes().toVector().size())
                 .arg(types->ActorCategories().toVector().size());

    auto floors = get<IFloorRepository>(scope);
    for (const auto& f : floors->AllFloors())
        lines << QStringLiteral("floor %1 #%2").arg(floorName(f)).arg(f->SortIndex());
    lines << QStringLiteral("drawer %1").arg(floorName(floors->Drawer()));

    QStringList elements;
    for (const auto& e : get<IElementRepository>(scope)->GetList()) {
        QStringList placed, zones, related;
        for (const auto& f : e->GetFloors())
            placed << floorName(f) + point(e->GetPosition(f.get()));
        for (const auto& z : e->Zones())
            zones << z->Name();
        if (auto sensor = std::dynamic_pointer_cast<Sensor>(e))
            for (const auto& a : sensor->RelatedElements().toVector())
                related << a->Number().value_or(QString());
        elements << QStringLiteral("%1 %2 on [%3] zones [%4] triggers [%5]")
                        .arg(e->Number().value_or(QString()), e->ElementType()->Identifier().toString(), joined(placed),
                             joined(zones), joined(related));
    }
    elements.sort();
    lines << elements;

    QStringList tags;
    for (const auto& t : get<ITagRepository>(scope)->GetTags()) {
        QString line = t->Type() + u' ' + t->Name();
        if (auto system = std::dynamic_pointer_cast<VanrikSystem>(t))
            line += u' ' + (system->Category() ? system->Category()->Name().value_or(QString()) : QStringLiteral("-"));
        tags << line;
    }
    tags.sort();
    lines << tags;

    QStringList zones;
    for (const auto& z : get<IZoneRepository>(scope)->GetList(nullptr)) {
        QStringList areas;
        for (const auto& f : z->GetFloors())
        for (const auto& a : z->GetZoneAreas(f.get())) {
            QStringList points;
            for (const auto& p : a->StoragePoints())
                points << point(p);
            areas << floorName(a->Floor()) + point(a->OriginStorage()) + points.join(QString());
        }
        zones << QStringLiteral("zone %1 [%2]").arg(z->Name(), joined(areas));
    }
    zones.sort();
    lines << zones;
    return lines;
}

template <typename T>
std::shared_ptr<T> typeNamed(const std::vector<std::shared_ptr<T>>& types, const QString& name)
{
    for (const auto& t : types)
        if (t->Name() == name)
            return t;
    return types.empty() ? nullptr : types.front();
}

QCoro::Task<void> placeElements(ServiceScope& scope)
{
    auto floors = get<IFloorRepository>(scope);
    auto types = get<IElementTypeRepository>(scope);
    auto zones = get<IZoneRepository>(scope);
    auto elements = get<IElementRepository>(scope);

    auto upper = co_await floors->CreateFloor(QString::fromUtf8("OG"));
    auto ground = floors->AllFloors().last();

    auto zone = std::make_shared<Zone>(QString::fromUtf8("M1 Treppenhaus"));
    auto area = zone->AddNewZoneArea(ground, QVector2D(100, 100));
    area->SetPoints({QVector2D(0, 0), QVector2D(200, 0), QVector2D(200, 200), QVector2D(0, 200)});
    co_await zones->AddZone(zone);

    const auto sensorTypes = types->Sensortypes().toVector();
    const auto actorTypes = types->Actortypes().toVector();
    std::vector<std::shared_ptr<Actor>> actuators;
    for (int i = 0; i < 2; ++i) {
        auto a = std::make_shared<Actor>(actorTypes[std::size_t(i) % actorTypes.size()]);
        a->setNumber(QString::fromUtf8("A%1").arg(i + 1));
        a->SetPosition(i == 0 ? ground : upper, QVector2D(500.5f + float(i), 40), zones.get());
        co_await elements->AddElement(a, true, true);
        actuators.push_back(a);
    }
    for (int i = 0; i < 3; ++i) {
        auto s = std::make_shared<Sensor>(sensorTypes[std::size_t(i) % sensorTypes.size()]);
        s->setNumber(QString::fromUtf8("S%1").arg(i + 1));
        // The first two lie inside the zone.
        s->SetPosition(ground, QVector2D(150.25f + float(i) * 100, 150), zones.get());
        if (i < 2)
            s->AddRelatedActuators({actuators[std::size_t(i)]});
        co_await elements->AddElement(s, true, true);
    }
}

} // namespace

TEST(OpenProjectEndToEndTest, NewProjectSurvivesCloseAndOpen)
{
    TempXdg xdg;
    const QString path = xdg.file(QStringLiteral("Neubau.vanrik"));
    ProjectHost host;

    QStringList created;
    {
        auto scope = host.root->CreateScope();
        ASSERT_EQ(openProject(*scope, path, true, PreferredIcons::International), DirectlyOpenProjectResult::Opened());

        // What a new project starts with.
        auto floors = get<IFloorRepository>(*scope);
        EXPECT_EQ(floors->AllFloors().size(), 1);
        ASSERT_NE(floors->Drawer(), nullptr);
        EXPECT_EQ(floors->Drawer()->InternalName(), QStringLiteral("##vanrik-internal:Drawer"));
        auto project = get<IProjectRepository>(*scope)->Project();
        ASSERT_NE(project, nullptr);
        EXPECT_NE(project->ProjectID(), Guid());
        EXPECT_FALSE(project->ShowDetectorTypeForSensors());
        auto tags = get<ITagRepository>(*scope);
        auto system = std::dynamic_pointer_cast<VanrikSystem>(tags->GetTag(QStringLiteral("Brandmeldeanlage")));
        ASSERT_NE(system, nullptr);
        EXPECT_NE(system->Category(), nullptr);
        auto types = get<IElementTypeRepository>(*scope);
        EXPECT_GT(types->Sensortypes().toVector().size(), 10u);
        EXPECT_GT(types->Actortypes().toVector().size(), 10u);
        EXPECT_TRUE(get<IElementRepository>(*scope)->GetList().empty());

        runSync(placeElements(*scope));
        created = describe(*scope);
        ProjectServices::CloseProject(*scope);
    }
    ASSERT_FALSE(QFile::exists(ProjectDatabase::LockFilePathFor(path)));

    auto scope = host.root->CreateScope();
    ASSERT_EQ(openProject(*scope, path, false), DirectlyOpenProjectResult::Opened());
    const QStringList reopened = describe(*scope);
    EXPECT_EQ(reopened, created);
    const auto has = [&](const QString& start, const QString& part = QString()) {
        return std::ranges::any_of(created, [&](const QString& l) { return l.startsWith(start) && l.contains(part); });
    };
    EXPECT_TRUE(has(QStringLiteral("TEXT _vanrik_favorite")));
    EXPECT_TRUE(has(QStringLiteral("SYSTEM Brandmeldeanlage ")));
    EXPECT_TRUE(has(QStringLiteral("S1 "), QStringLiteral("zones [M1 Treppenhaus] triggers [A1]")));
    EXPECT_TRUE(has(QStringLiteral("S3 "), QStringLiteral("zones [] triggers []")));
    EXPECT_TRUE(has(QStringLiteral("A2 "), QStringLiteral("on [OG(501.5;40)]")));
    EXPECT_TRUE(host.loggers->log->contains(QStringLiteral("RestoreModel completed in")));
    EXPECT_TRUE(host.loggers->log->contains(QStringLiteral(
        "ms (DatabaseInitialize=")));
    EXPECT_EQ(std::static_pointer_cast<FakeAppSettings>(GetRequiredService<IAppSettings>(host.root.get()))->recent,
              QStringList({path, path}));
    EXPECT_EQ(host.telemetry->tracked, 0);
    ProjectServices::CloseProject(*scope);
}
