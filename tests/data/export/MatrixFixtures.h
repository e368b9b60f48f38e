#pragma once

#include "ExportTestSupport.h"

#include "common/TestSupport.h"
#include "data/export/CompleteMatrixExporter.h"
#include "data/export/DefaultMatrixDesign.h"
#include "data/export/PruefbuchExporter.h"
#include "data/export/TuevDesign.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/model/Project.h"
#include "data/model/VanrikSystem.h"
#include "data/service/ProjectModelFixture.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

namespace vanrik::test {

// A project built through the real repositories in a real project file, and the exporters over it.
struct MatrixProject
{
    QTemporaryDir dir;
    ProjectModel model{dir.filePath(QStringLiteral("Matrix.vanrik"))};
    std::shared_ptr<Floor> floor;
    MapSettings settings;
    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(DateTime(2024, 3, 5, 9, 30, 0, 0, DateTimeKind::Utc));
    bool tuev = false;
    std::optional<std::vector<std::shared_ptr<ActorCategory>>> categories;

    MatrixProject()
    {
        model.initialize(true);
        floor = model.restore(true);
        floor->SetShortName(QStringLiteral("EG"));
    }

    std::shared_ptr<Project> project() const { return model.project->Project(); }

    std::shared_ptr<Zone> zone(const QString& name, float x, const VanrikColor& color)
    {
        auto z = squareZone(floor, name, x, 0, 100);
        z->SetZoneColor(color);
        runSync(model.zones->AddZone(z));
        return z;
    }

    std::shared_ptr<Sensortype> sensorKind(const QString& abbreviation, const QString& name, bool water = false)
    {
        auto t = sensorType(abbreviation);
        t->setName(name);
        t->setIsWaterRelated(water);
        runSync(model.types->InsertSensorType(t));
        return t;
    }

    std::shared_ptr<Actortype> actuatorKind(const QString& abbreviation, const QString& name, const NText& category)
    {
        auto t = actorType(abbreviation);
        t->setName(name);
        runSync(model.types->InsertActorType(t, category));
        return t;
    }

    template <typename Element, typename Type>
    std::shared_ptr<Element> place(const std::shared_ptr<Type>& type, const QString& number, float x,
                                   const QString& alarmState)
    {
        auto e = std::make_shared<Element>(type);
        e->setNumber(number);
        e->SetPosition(floor, QVector2D(x, 50), model.zones.get());
        runSync(model.elements->AddElement(e, true, true));
        e->setAlarmState(alarmState);
        return e;
    }

    // A child alarm state of the element.
    template <typename Element>
    std::shared_ptr<Element> child(const std::shared_ptr<Element>& parent, const QString& alarmState, float x)
    {
        auto c = place<Element>(std::static_pointer_cast<typename std::conditional_t<
                                    std::is_same_v<Element, Sensor>, Sensortype, Actortype>>(parent->ElementType()),
                                parent->Number().value_or(QString()), x, alarmState);
        runSync(model.elements->ConvertElementToChildElement(c, parent, nullptr));
        // The conversion makes a new child alarm state, named after the former element.
        auto made = std::dynamic_pointer_cast<Element>(parent->Children().at(parent->Children().Count() - 1));
        made->setAlarmState(alarmState);
        return made;
    }

    std::shared_ptr<IMatrixDesign> design()
    {
        if (tuev)
            return std::make_shared<TuevDesign>();
        return std::make_shared<DefaultMatrixDesign>(settings);
    }

    std::unique_ptr<CompleteMatrixExporter> matrix(bool hideUnconnected = false)
    {
        return std::make_unique<CompleteMatrixExporter>(categories, std::nullopt, design(), model.tags.get(),
                                                        model.elements.get(), true, hideUnconnected, &settings,
                                                        model.project.get(), nullptr, ExportSortOrder::Standard, clock);
    }

    std::unique_ptr<PruefbuchExporter> book(std::shared_ptr<Zone> selected = nullptr)
    {
        return std::make_unique<PruefbuchExporter>(categories, std::nullopt, design(), model.tags.get(),
                                                   model.elements.get(), model.zones.get(), true, &settings,
                                                   model.project.get(), std::move(selected),
                                                   ExportSortOrder::Standard, clock);
    }

    // The document an exporter builds, not yet saved; the as-of date is fixed.
    static std::shared_ptr<opendocument::OpenDocumentSpreadsheet> build(MatrixExporter& exporter)
    {
        auto document = exporter.CreateDocument();
        exporter.AsOfDate = DateTime(2024, 3, 5, 9, 30);
        exporter.CreateDocumentContent(document.get());
        return document;
    }

    static std::shared_ptr<opendocument::AutoGrid> sheet(const opendocument::OpenDocumentSpreadsheet& document,
                                                         std::size_t index)
    {
        return std::dynamic_pointer_cast<opendocument::AutoGrid>(document.Tables.at(index));
    }
};

inline QByteArray pngOfSize(int width, int height, QColor color = QColor(0x33, 0x66, 0x99))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// (a) two sensors in two zones, one with two children; three actuators in two categories, one in a sub-system.
inline void fillProjectA(MatrixProject& p)
{
    auto foyer = p.zone(QStringLiteral("Foyer EG"), 0, VanrikColor(0x33, 0x66, 0x99, 0xFF));
    auto stairs = p.zone(QStringLiteral("Treppe"), 200, VanrikColor(255, 0, 0, 255));
    (void)foyer;
    (void)stairs;
    auto smoke = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
    auto button = p.sensorKind(QStringLiteral("DKM"), QStringLiteral("Druckknopfmelder"));
    auto damper = p.actuatorKind(QStringLiteral("BSK"), QStringLiteral("Brandschutzklappe"), QStringLiteral("Lüftung"));
    auto door = p.actuatorKind(QStringLiteral("FST"), QStringLiteral("Feststellanlage"), QStringLiteral("Türen"));
    auto rwa = runSync(p.model.tags->CreateSystem(QStringLiteral("RWA"), damper->ActorCategory()));
    auto rwaStairs = runSync(p.model.tags->CreateSystem(QStringLiteral("RWA\\Treppe"), nullptr));
    (void)rwa;

    auto s1 = p.place<Sensor>(smoke, QStringLiteral("1"), 20, QStringLiteral("Alarm"));
    s1->setLocationInRoom(QStringLiteral("Eingang"));
    auto early = p.child<Sensor>(s1, QStringLiteral("Voralarm"), 20);
    auto main = p.child<Sensor>(s1, QStringLiteral("Hauptalarm"), 20);
    early->setAlarmStateColor(VanrikColor(0xFF, 0xA5, 0x00, 0xFF));
    auto s2 = p.place<Sensor>(button, QStringLiteral("2"), 250, QStringLiteral("Alarm"));
    s2->setLocationInRoom(QStringLiteral("Treppenhaus"));
    s2->setPositionInRoom(PositionInRoom::InWall);

    auto a1 = p.place<Actor>(damper, QStringLiteral("1"), 30, QStringLiteral("zu"));
    a1->setMainSystem(rwaStairs);
    a1->setProductName(QStringLiteral("K90-1"));
    auto a2 = p.place<Actor>(damper, QStringLiteral("2"), 260, QStringLiteral("zu"));
    a2->setConnectedBy(ConnectionType::KOPPLER);
    a2->setLocationKoppler(QStringLiteral("UV 1"));
    a2->setKopplerISP(QStringLiteral("3"));
    a2->setKopplerSteuergruppe(QStringLiteral("12"));
    a2->setKoppelpunkt(QStringLiteral("A4"));
    auto a3 = p.place<Actor>(door, QStringLiteral("1"), 40, QStringLiteral("schließen"));
    a3->setAlarmStateAbbreviation(QStringLiteral("S"));
    s1->AddRelatedElement(a1);
    s1->AddRelatedElement(a3);
    main->AddRelatedElement(a2);
    s2->AddRelatedElement(a2);
    p.project()->setUserVersion(QStringLiteral("1.2"));
}

// (b) a water-related sensor type and an actuator with children.
inline void fillProjectB(MatrixProject& p)
{
    p.zone(QStringLiteral("Lager"), 0, VanrikColor(0xAC, 0xE6, 0xB5, 0x80));
    auto sprinkler = p.sensorKind(QStringLiteral("SPR"), QStringLiteral("Sprinkler"), true);
    auto pump = p.actuatorKind(QStringLiteral("PU"), QStringLiteral("Pumpe"), std::nullopt);
    auto s = p.place<Sensor>(sprinkler, QStringLiteral("1"), 10, QStringLiteral("Fluss"));
    auto a = p.place<Actor>(pump, QStringLiteral("1"), 20, QStringLiteral("aus"));
    auto on = p.child<Actor>(a, QStringLiteral("ein"), 20);
    on->setAlarmStateAbbreviation(QStringLiteral("E"));
    s->AddRelatedElement(on);
}

// (c) actuators but no sensors.
inline void fillProjectC(MatrixProject& p)
{
    auto damper = p.actuatorKind(QStringLiteral("BSK"), QStringLiteral("Brandschutzklappe"), QStringLiteral("Lüftung"));
    p.place<Actor>(damper, QStringLiteral("1"), 30, QStringLiteral("zu"));
}

// (d) company data, a logo twice as wide as high and the inspection body's design.
inline void fillProjectD(MatrixProject& p)
{
    p.tuev = true;
    p.settings.values.insert(QStringLiteral("CreatorCompanyName"), NText(QStringLiteral("Planungsbüro Muster")));
    p.settings.values.insert(QStringLiteral("CreatorCompanyAddress"), NText(QStringLiteral("Hauptstr. 1\r12345 Musterstadt")));
    p.settings.values.insert(QStringLiteral("CreatorName"), NText(QStringLiteral("E. Beispiel")));
    p.settings.SetCompanyLogo(std::make_shared<VanrikImage>(pngOfSize(200, 100)));
    p.project()->setObjectName(QStringLiteral("Rathaus"));
    p.project()->setObjectAddress(QStringLiteral("Markt 2\r12345 Musterstadt"));
    p.project()->setClientName(QStringLiteral("Stadt Musterstadt"));
    p.zone(QStringLiteral("Halle"), 0, VanrikColor(0x8D, 0xB4, 0xE2, 0xFF));
    auto smoke = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
    auto damper = p.actuatorKind(QStringLiteral("BSK"), QStringLiteral("Brandschutzklappe"), QStringLiteral("Lüftung"));
    auto s = p.place<Sensor>(smoke, QStringLiteral("1"), 10, QStringLiteral("Alarm"));
    auto a = p.place<Actor>(damper, QStringLiteral("1"), 20, QStringLiteral("zu"));
    s->AddRelatedElement(a);
}

} // namespace vanrik::test
