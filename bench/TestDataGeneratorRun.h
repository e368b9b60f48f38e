#pragma once

// The generator's own benchmark run, shared by the benchmarks that measure it alone and beside its page: a new
// project file with three sensor and three actuator types (or the shipped catalogue) and one system, and the view
// model set to place every element at random, every element in the system and the favourite mark on every sensor.
//
// The three test types connect to nothing by default; the catalogue's actuator types connect to its sensor types, as
// in a project a planner starts, so every actuator placed there is connected to the sensors of those types.
#include "common/SourcePaths.h"
#include "common/TestSupport.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/model/Floor.h"
#include "data/service/CreateElementService.h"
#include "data/service/CreateZoneService.h"
#include "data/service/ElementConfigurationService.h"
#include "data/service/ProjectModelFixture.h"
#include "data/viewmodel/devtools/TestDataGeneratorVM.h"
#include "utility/QtContext.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <memory>

namespace vanrik::bench {

struct TestDataGeneratorRun
{
    static constexpr int kPerKind = 5000;
    static QString systemName() { return QStringLiteral("Lüftung"); }

    // The draws of every run (the page's too, where it is measured beside it): each makes the same elements.
    static constexpr quint32 kSeed = 65;

    enum class Types { ThreeTestTypes, Catalogue };

    // A new project file with the types and the system, as the page finds it.
    static std::unique_ptr<test::ProjectModel> newProject(const QString& path, Types types = Types::ThreeTestTypes)
    {
        auto model = std::make_unique<test::ProjectModel>(path);
        model->initialize(true);
        if (types == Types::Catalogue) {
            // As a new project is opened: the catalogue goes in between the file's set-up and the model's restore.
            ElementConfigurationService catalogue(*model->types);
            test::runSync(catalogue.LoadDefaultConfig(true, test::shippedAssets(), PreferredIcons::International));
        }
        model->restore(true);
        if (types == Types::ThreeTestTypes) {
            for (const char* a : {"RM", "WM", "HFM"})
                test::runSync(model->types->InsertSensorType(test::sensorType(QString::fromLatin1(a))));
            for (const char* a : {"BSK", "TFA", "RWA"})
                test::runSync(model->types->InsertActorType(test::actorType(QString::fromLatin1(a)), std::nullopt));
        }
        test::runSync(model->tags->CreateSystem(systemName(), nullptr));
        model->floors->AllFloors().first()->SetPaperSizeMM(QVector2D(1189, 841));
        test::ProjectModel::settle();
        return model;
    }

    std::unique_ptr<test::ProjectModel> model;
    std::unique_ptr<TestDataGeneratorVM> vm;

    // The settings: the benchmark's (every element in the system, the favourite mark on every sensor), or those the
    // page starts with (in no system, the favourite mark drawn like every other value).
    enum class Settings { Benchmark, AsThePageStarts };

    explicit TestDataGeneratorRun(const QString& path, Types types = Types::ThreeTestTypes,
                                  Settings settings = Settings::Benchmark)
        : model(newProject(path, types))
    {
        auto create = std::make_shared<CreateElementService>(model->types, model->floors, model->elements, model->zones,
                                                             model->tags, model->projectInfo, model->analytics, nullptr);
        auto zones = std::make_shared<CreateZoneService>(model->elements, model->zones, model->projectInfo, nullptr);
        vm = std::make_unique<TestDataGeneratorVM>(create, model->elements, model->floors, model->types, model->tags,
                                                   nullptr, nullptr, std::make_shared<QtContext>(qApp), zones,
                                                   std::make_shared<QRandomGenerator>(kSeed));
        vm->SetSensorRandomPlacement(true);
        vm->SetActuatorRandomPlacement(true);
        if (settings == Settings::AsThePageStarts)
            return;
        vm->SetIsPartOfSystem(true);
        // The favourite mark on every sensor and on no actuator: the same number of links in every run.
        vm->SetPropDictValues(18, QStringLiteral("True"), true, false, true);
        vm->SetPropDictValues(18, QStringLiteral("False"), false, false, true);
    }

    // Both kinds, 5 000 each.
    QCoro::Task<void> makeElements() { return vm->UpdateElementsAsync({}, kPerKind, kPerKind, 0.05); }
};

} // namespace vanrik::bench
