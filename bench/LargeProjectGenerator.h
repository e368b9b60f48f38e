#pragma once

#include "app/ProjectScopeSupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vanrik::bench {

// The large project the benchmarks share, made once per process in one transaction after a regular new-project
// open: 10 floors, 10 000 elements (5 000 sensors, 5 000 actuators, each placed on a floor inside a zone; every
// tenth has its zones set by hand, stored as a link), 30 000 connections (6 per sensor), 500 zones of two areas
// each, 200 plan flags and 2 000 comments (1 000 on flags, 1 000 on elements). With plans, every floor carries a
// plan raster of 7 000 x 5 000 pixels (a PNG, as the import stores it); benchmarks that never look at plans leave
// them out, which saves most of the generation time and memory.
class LargeProjectGenerator
{
public:
    static constexpr int kFloors = 10;
    static constexpr int kPlanWidth = 7000;
    static constexpr int kPlanHeight = 5000;
    static constexpr int kSensors = 5000;
    static constexpr int kActuators = 5000;
    static constexpr int kConnectionsPerSensor = 6;
    static constexpr int kZones = 500;
    static constexpr int kAreasPerZone = 2;
    static constexpr int kFlags = 200;
    static constexpr int kFlagComments = 1000;
    static constexpr int kElementComments = 1000;

    enum class Plans { None, Rasters };

    struct Project
    {
        test::TempXdg xdg;
        QString path = xdg.file(QStringLiteral("Großprojekt.vanrik"));
        test::ProjectHost host{LogLevel::Debug};
    };

    // The project of this process, generated on the first call; a process asks for one kind only (a second call
    // with other plans throws).
    static Project& Get(Plans plans);
    // The project of this process (generated on the first call) opened in a new scope of its host, as the project
    // page opens it.
    static std::shared_ptr<ServiceScope> OpenInNewScope(Plans plans);

private:
    static QByteArray planRaster(int floor);
    static void fill(IDatabase& db, const QList<std::shared_ptr<Floor>>& existingFloors, const QStringList& sensorTypes,
                     const QStringList& actorTypes, Plans plans);
};

} // namespace vanrik::bench
