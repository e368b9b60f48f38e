#include "data/viewmodel/SidebarFixture.h"

#include "common/LanguageScope.h"
#include "common/TestSupport.h"
#include "data/database/FloorDatabaseService.h"
#include "data/export/ExportTestSupport.h"
#include "data/export/PdfElementTypeIndex.h"
#include "data/export/PdfRenderer.h"
#include "data/model/PlanImages.h"
#include "data/service/ProjectModelFixture.h"
#include "data/viewmodel/export/ExportPDFNoPlansError.h"
#include "data/viewmodel/export/ExportPDFVM.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vanrik::test {
namespace {

struct ExportPdfModel : ::testing::Test
{
    LanguageScope german{QLocale::German};
    QTemporaryDir dir;
    ProjectModel model{dir.filePath(QStringLiteral("Export.vanrik"))};
    std::shared_ptr<Floor> eg;
    std::shared_ptr<MapSettings> settings = std::make_shared<MapSettings>();
    std::shared_ptr<MemoryViewState> states = std::make_shared<MemoryViewState>();

    ExportPdfModel()
    {
        model.initialize(true);
        eg = model.restore(true);
        eg->SetShortName(QStringLiteral("EG"));
        eg->SetPaperSizeMM({420, 297});
    }

    std::shared_ptr<ExportPDFVM> vm()
    {
        auto floorData = std::make_shared<FloorDatabaseService>(model.db, model.logger);
        auto renderer = std::make_shared<PdfRenderer>(settings, model.project, model.zones, model.elements,
                                                      model.floors, model.projectInfo, floorData, model.logger);
        auto zones = std::make_shared<PdfZoneIndex>(settings, model.project, model.clock, model.zones, model.floors);
        auto index = std::make_shared<PdfElementTypeIndex>(settings, model.project, model.clock, zones,
                                                           model.elements, model.projectInfo);
        return ExportPDFVM::Create(model.floors, model.project, states, renderer, index, model.projectInfo);
    }

    std::shared_ptr<Floor> addFloor(const QString& name, FloorType type)
    {
        auto floor = runSync(model.floors->CreateFloorBelow(name));
        floor->SetShortName(name);
        floor->SetFloorType(type);
        floor->SetPaperSizeMM({420, 297});
        return floor;
    }

    static QStringList names(const QList<std::shared_ptr<Floor>>& floors)
    {
        QStringList result;
        for (const auto& f : floors)
            result << f->ShortName();
        return result;
    }
};

TEST_F(ExportPdfModel, PageModesAndFileNames)
{
    auto og = addFloor(QStringLiteral("OG 1/2"), FloorType::NormalFloor);
    auto schema = addFloor(QStringLiteral("S"), FloorType::Schema);
    auto pdf = vm();
    EXPECT_EQ(pdf->SelectedPageMode(), 1);
    EXPECT_EQ(pdf->PagesSelectedForPrint(), eg);
    EXPECT_TRUE(pdf->HasAtLeastOneSchema());
    struct Case
    {
        int mode;
        std::shared_ptr<Floor> selected;
        QStringList floors;
        QString fileName;
    };
    const QStringList all {QStringLiteral("EG"), QStringLiteral("OG 1/2"), QStringLiteral("S")};
    const std::vector<Case> cases {
        {0, og, {QStringLiteral("OG 1/2")}, QStringLiteral("vanrik-Plan-OG 1_2")},
        {0, nullptr, all, QStringLiteral("vanrik-Pläne")},
        {1, eg, {QStringLiteral("EG"), QStringLiteral("OG 1/2")}, QStringLiteral("vanrik-Pläne-Geschosse")},
        {2, eg, {QStringLiteral("S")}, QStringLiteral("vanrik-Pläne-Schema")},
        {3, eg, all, QStringLiteral("vanrik-Pläne")},
        {7, eg, all, QStringLiteral("vanrik-Pläne")},
    };
    for (const Case& c : cases) {
        pdf->setSelectedPageMode(c.mode);
        pdf->setPagesSelectedForPrint(c.selected);
        EXPECT_EQ(names(pdf->FloorsOfPageMode()), c.floors) << c.mode;
        EXPECT_EQ(pdf->CurrentPlanFileName(), c.fileName) << c.mode;
    }
    // Without schemas, mode 1 suggests the plain name, and modes 2 and 3 fall back to 1.
    for (int mode : {2, 3}) {
        auto again = vm();
        again->setSelectedPageMode(mode);
        int corrected = 0;
        auto connection = again->SelectedPageModeViewStateChanged().connect([&] { ++corrected; });
        schema->SetFloorType(FloorType::NormalFloor);
        ProjectModel::settle();
        EXPECT_EQ(again->SelectedPageMode(), 1) << mode;
        EXPECT_EQ(corrected, 1) << mode;
        EXPECT_EQ(again->CurrentPlanFileName(), QStringLiteral("vanrik-Pläne"));
        schema->SetFloorType(FloorType::Schema);
        ProjectModel::settle();
    }
    // Deleting the chosen floor selects the first.
    pdf->setPagesSelectedForPrint(og);
    runSync(model.floors->DeleteFloor(og));
    EXPECT_EQ(pdf->PagesSelectedForPrint(), eg);
}

TEST_F(ExportPdfModel, WarningNamesFloorsWithoutPaperSize)
{
    auto unnamed = addFloor(QString(), FloorType::NormalFloor);
    auto og = addFloor(QStringLiteral("OG"), FloorType::NormalFloor);
    auto pdf = vm();
    EXPECT_FALSE(pdf->HasPlansWithWronglySizedPlans());
    EXPECT_FALSE(pdf->ListOfPlansWithWrongSize());
    QStringList changed;
    auto connection = pdf->PropertyChanged.connect([&](const QString& name) { changed << name; });
    unnamed->SetPaperSizeMM({0, 0});
    og->SetPaperSizeMM({0, 0});
    ProjectModel::settle();
    EXPECT_TRUE(changed.contains(QStringLiteral("HasPlansWithWronglySizedPlans")));
    EXPECT_TRUE(pdf->HasPlansWithWronglySizedPlans());
    EXPECT_EQ(pdf->ListOfPlansWithWrongSize(), QStringLiteral("ohne Namen, OG"));
    model.projectInfo->SetInViewerMode(true);
    EXPECT_FALSE(pdf->HasPlansWithWronglySizedPlans());
}

TEST_F(ExportPdfModel, StateIsRestoredOnce)
{
    auto og = addFloor(QStringLiteral("OG"), FloorType::NormalFloor);
    {
        auto pdf = vm();
        pdf->setShowDate(false);
        pdf->setOptimiseOutput(false);
        pdf->setShowZoneKey(false);
        pdf->setOutputZones(false);
        pdf->setOutputSensors(false);
        pdf->setOutputActuators(false);
        pdf->setShowZoneLabels(false);
        pdf->setNewExportMode(true);
        pdf->setPagesSelectedForPrint(og);
        pdf->setSelectedPageMode(0);
        pdf->SaveState();
    }
    EXPECT_EQ(states->values.size(), 10u);
    auto pdf = vm();
    int modeEvents = 0;
    auto connection = pdf->SelectedPageModeViewStateChanged().connect([&] { ++modeEvents; });
    pdf->RestoreState();
    EXPECT_FALSE(pdf->ShowDate() || pdf->OptimiseOutput() || pdf->ShowZoneKey() || pdf->OutputZones()
                 || pdf->OutputSensors() || pdf->OutputActuators() || pdf->ShowZoneLabels());
    EXPECT_TRUE(pdf->NewExportMode());
    EXPECT_EQ(pdf->PagesSelectedForPrint(), og);
    EXPECT_EQ(pdf->SelectedPageMode(), 0);
    EXPECT_EQ(modeEvents, 1);
    EXPECT_TRUE(states->values.empty());
    auto second = vm();
    second->RestoreState();
    EXPECT_TRUE(second->ShowDate());
    EXPECT_EQ(second->SelectedPageMode(), 1);
}

TEST_F(ExportPdfModel, ExportsSetBusyStateAndAModeWithoutFloorsWritesNothing)
{
    runSync(eg->SetBackgroundImage(planPng(400, 300)));
    auto pdf = vm();
    std::vector<bool> busy;
    auto connection = pdf->PropertyChanged.connect([&](const QString& name) {
        if (name == u"IsLoading")
            busy.push_back(pdf->IsLoading());
    });
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    runSync(pdf->CreatePDFExport(&buffer));
    ProjectModel::settle();
    EXPECT_TRUE(bytes.startsWith("%PDF-1.7"));
    EXPECT_EQ(pdf->ProgressValue(), 100);
    EXPECT_EQ(busy, (std::vector<bool> {true, false}));
    EXPECT_FALSE(pdf->IsLoading());
    EXPECT_FALSE(pdf->ShowProgressbar());

    bytes.clear();
    buffer.seek(0);
    runSync(pdf->ExportElementTypeIndex(&buffer));
    EXPECT_TRUE(bytes.startsWith("%PDF-1.7"));
    EXPECT_EQ(pdf->ProgressValue(), 100);

    bytes.clear();
    buffer.seek(0);
    pdf->setSelectedPageMode(2);
    EXPECT_THROW(runSync(pdf->CreatePDFExport(&buffer)), ExportPDFNoPlansError);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(pdf->IsLoading());
}

} // namespace
} // namespace vanrik::test
