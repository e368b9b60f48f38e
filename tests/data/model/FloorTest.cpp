#include "data/model/PlanImages.h"
#include "data/model/FloorTiles.h"
#include "common/HeldThreadPool.h"
#include "common/TestSupport.h"
#include "data/database/IFloorDatabaseService.h"
#include "data/model/Floor.h"
#include "data/service/ImageLoader.h"
#include "utility/Errors.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QThread>
#include <QElapsedTimer>
#include <QLocale>
#include <QRegularExpression>
#include <QSemaphore>
#include <QThreadPool>
#include <gtest/gtest.h>

using namespace vanrik;
using vanrik::test::planPng;
using vanrik::test::runSync;

namespace {

// A floor database service that only hands out and records blobs.
class BlobService : public IFloorDatabaseService
{
public:
    std::optional<QByteArray> background;
    std::optional<QByteArray> pdf;
    bool readOnly = false;
    std::vector<std::pair<QByteArray, FloorDataKind>> written;
    bool failWrites = false;
    int pdfReads = 0;

    QCoro::Task<QList<std::shared_ptr<Floor>>> RestoreFloors(std::function<void(double)>, std::stop_token) override
    {
        co_return {};
    }
    QCoro::Task<void> InsertFloor(Floor*, const QList<std::shared_ptr<Floor>>*) override { co_return; }
    QCoro::Task<void> UpdateFloor(Floor*) override { co_return; }
    QCoro::Task<void> UpdateFloorData(Floor*, const QByteArray& data, FloorDataKind kind) override
    {
        if (failWrites)
            throw InvalidOperationError(QStringLiteral("disk full"));
        written.emplace_back(data, kind);
        co_return;
    }
    QCoro::Task<std::optional<QByteArray>> LoadBackground(Floor*) override { co_return std::optional<QByteArray>(background); }
    QCoro::Task<std::optional<QByteArray>> LoadPDF(Floor*) override
    {
        ++pdfReads;
        co_return std::optional<QByteArray>(pdf);
    }
    QCoro::Task<void> DeleteFloor(Floor*) override { co_return; }
    bool IsReadOnly() const override { return readOnly; }
};

struct FloorChangeRecorder
{
    std::vector<QString> names;
    ScopedConnection connection;
    explicit FloorChangeRecorder(Floor& floor, std::function<void(const QString&)> probe = {})
    {
        connection = floor.PropertyChanged.connect([this, probe](const QString& name) {
            names.push_back(name);
            if (probe)
                probe(name);
        });
    }
};

} // namespace

TEST(Floor, ScaleSpansThePaperAt96UnitsPerInch)
{
    const struct
    {
        QVector2D paper, dimensions, scale;
    } cases[] = {
        // 210 x 0.3937 x 9.6 / 2480 and 297 x 0.3937 x 9.6 / 3508, single precision step by step.
        {{210.0f, 297.0f}, {2480.0f, 3508.0f}, {0.320040017f, 0.319987863f}},
        {{210.0f, 0.0f}, {1000.0f, 1000.0f}, {1.0f, 1.0f}},
        {{0.0f, 0.0f}, {500.0f, 200.0f}, {1.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        const QVector2D scale = Floor::ComputeScale(c.paper, c.dimensions);
        EXPECT_EQ(scale.x(), c.scale.x());
        EXPECT_EQ(scale.y(), c.scale.y());
    }
    const QVector2D a4 = Floor::ComputeScale({210.0f, 297.0f}, {2480.0f, 3508.0f});
    EXPECT_NEAR(a4.x(), 0.32004f, 5e-6f);
    EXPECT_NEAR(a4.y(), 0.31999f, 5e-6f);
    EXPECT_TRUE(Floor::IsAlmostZero({0.0f, 5.0f}));
    EXPECT_FALSE(Floor::IsAlmostZero({1e-30f, 5.0f}));
}

TEST(Floor, PaperSizeRefreshesTheMatrixBeforeOthersHearOfIt)
{
    auto floor = std::make_shared<Floor>(QStringLiteral("EG"));
    runSync(floor->SetBackgroundImage(planPng(2480, 3508)));
    EXPECT_EQ(floor->Dimensions(), QVector2D(2480.0f, 3508.0f));
    EXPECT_EQ(floor->StorageToCanvasMatrix(), Matrix3x2::Identity());

    float seenScale = 0.0f;
    FloorChangeRecorder recorder(*floor, [&](const QString& name) {
        if (name == QStringLiteral("PaperSizeMM"))
            seenScale = floor->StorageToCanvasMatrix().M11;
    });
    floor->SetPaperWidthInMM(0.0f); // unchanged: nothing
    EXPECT_TRUE(recorder.names.empty());
    floor->SetPaperSizeMM({210.0f, 297.0f});
    EXPECT_EQ(recorder.names, (std::vector<QString> {QStringLiteral("PaperHeightInMM"), QStringLiteral("PaperWidthInMM"),
                                                     QStringLiteral("PaperSizeMM")}));
    EXPECT_EQ(seenScale, Floor::ComputeScale({210.0f, 297.0f}, {2480.0f, 3508.0f}).x());

    // Storage and canvas round-trip through the cached inverse.
    const QVector2D canvas = floor->StorageToCanvas({1000.0f, 2000.0f});
    const QVector2D back = floor->ScreenToStorage(canvas);
    EXPECT_NEAR(back.x(), 1000.0f, 1e-3f);
    EXPECT_NEAR(back.y(), 2000.0f, 1e-3f);
}

TEST(Floor, MatrixWithoutInverseFailsAndNoDimensionsKeepTheMatrix)
{
    auto floor = std::make_shared<Floor>(QStringLiteral("EG"));
    floor->SetPaperSizeMM({210.0f, 297.0f}); // no raster yet: matrix stays
    EXPECT_EQ(floor->StorageToCanvasMatrix(), Matrix3x2::Identity());

    runSync(floor->SetBackgroundImage(planPng(4, 4)));
    floor->SetPaperSizeMM({1e-44f, 1e-44f}); // scale underflows to a singular matrix
    try {
        floor->ScreenToStorage({1.0f, 1.0f});
        FAIL() << "expected a failure";
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Matrix should always be invertible"));
    }
}

TEST(Floor, NamesReadAsUserTextsForInternalNames)
{
    const QLocale previous;
    Floor drawer(QString(Floor::kDrawerName.toString()));
    Floor other(QStringLiteral("##vanrik-internal:Cellar"));
    QLocale::setDefault(QLocale(QLocale::English));
    EXPECT_EQ(drawer.ShortName(), QStringLiteral("Drawer"));
    EXPECT_EQ(other.ShortName(), QStringLiteral("Unknown Floor Type"));
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(drawer.ShortName(), QStringLiteral("Schublade"));
    QLocale::setDefault(previous);
    EXPECT_EQ(drawer.InternalName(), NText(QStringLiteral("##vanrik-internal:Drawer")));
    EXPECT_TRUE(drawer.IsDrawer());
    EXPECT_FALSE(other.IsRealFloor());

    Floor og(QStringLiteral("OG"));
    og.SetSortIndex(12);
    EXPECT_EQ(og.OrderableName(), QStringLiteral("00000012OG"));
    FloorChangeRecorder recorder(og);
    og.SetShortName(QStringLiteral("OG"));
    og.SetShortName(QStringLiteral("1.OG"));
    EXPECT_EQ(recorder.names, (std::vector<QString> {QStringLiteral("ShortName"), QStringLiteral("InternalName")}));
}

TEST(Floor, SetBackgroundImageHashesAndAnnouncesInOrder)
{
    auto floor = std::make_shared<Floor>(QStringLiteral("EG"));
    FloorChangeRecorder recorder(*floor);
    const QByteArray plan = planPng(10, 10);
    runSync(floor->SetBackgroundImage(plan));
    EXPECT_EQ(recorder.names, (std::vector<QString> {QStringLiteral("HasBackgroundPlan"), QStringLiteral("RawPlan"),
                                                     QStringLiteral("PlanHash")}));
    ASSERT_TRUE(floor->PlanHash());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(*floor->PlanHash()).hasMatch());
    EXPECT_EQ(Floor::ComputePlanHash("abc"), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_TRUE(floor->HasBackgroundPlan());
    EXPECT_THROW(runSync(floor->SetBackgroundImage(QByteArray())), ArgumentNullError);
}

// Qt's raster engine splits large fills over its global pool and waits for them on the interface thread: tiles
// must not need that pool, or a plan being cut holds up painting.
TEST(Floor, TilesAreCutWhileQtsGlobalPoolIsBusy)
{
    auto floor = std::make_shared<Floor>(QStringLiteral("EG"));
    runSync(floor->SetBackgroundImage(planPng(2049, 3)));
    test::HeldThreadPool held;
    auto task = floor->EnsureTilesCalculated();
    QElapsedTimer waited;
    waited.start();
    while (floor->IsCalculatingTiles() && waited.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    EXPECT_FALSE(floor->IsCalculatingTiles());
    held.Release();
    runSync(std::move(task));
    EXPECT_EQ(floor->Tiles().size(), 1);
}

TEST(Floor, TilesAreComputedOnceAndSharedByConcurrentCallers)
{
    auto empty = std::make_shared<Floor>(QStringLiteral("none"));
    runSync(empty->EnsureTilesCalculated());
    EXPECT_TRUE(empty->Tiles().isEmpty());
    EXPECT_EQ(empty->EstimateMemoryUsage(), FloorMemoryEstimate {});

    auto floor = std::make_shared<Floor>(QStringLiteral("EG"));
    runSync(floor->SetBackgroundImage(planPng(2049, 3)));

    // Two callers while one calculation runs: both end with the same grid. The pool's threads are held until the
    // second caller is in, so a fast calculation cannot end before it.
    QThreadPool* pool = &FloorTiles::Pool();
    const int threads = pool->maxThreadCount();
    // Shared, as a holder may only start after this test has ended.
    const auto held = std::make_shared<QSemaphore>();
    for (int i = 0; i < threads; ++i)
        pool->start([held] { held->acquire(); });
    auto first = floor->EnsureTilesCalculated();
    EXPECT_TRUE(floor->IsCalculatingTiles());
    auto second = floor->EnsureTilesCalculated();
    held->release(threads);
    runSync(std::move(second));
    EXPECT_EQ(floor->Tiles().size(), 1);
    const VanrikImagePtr tile = floor->Tiles()[0][1];
    runSync(std::move(first));
    EXPECT_EQ(floor->Tiles()[0][1], tile);
    EXPECT_FALSE(floor->IsCalculatingTiles());
    ASSERT_EQ(floor->OptimizedTiles().size(), 1);
    EXPECT_EQ(ImageLoader::DecodeTileData(tile)->Width, 1);

    const FloorMemoryEstimate estimate = floor->EstimateMemoryUsage();
    EXPECT_EQ(estimate.RawPlan, floor->RawPlan()->RawData().size());
    EXPECT_GT(estimate.Tiles, 0);
    EXPECT_GT(estimate.OptimizedTiles, 0);
    floor->ReleaseTiles();
    EXPECT_TRUE(floor->Tiles().isEmpty());
    EXPECT_EQ(floor->EstimateMemoryUsage().Tiles, 0);
}

// The floor shown does not wait behind its tiles being cut ahead of time: that work's threads are all busy here, and
// the shown floor's call still ends with tiles.
TEST(Floor, TheFloorShownDoesNotWaitForItsTilesCutAheadOfTime)
{
    auto floor = std::make_shared<Floor>(QStringLiteral("EG"));
    runSync(floor->SetBackgroundImage(planPng(2049, 3)));
    QThreadPool* ahead = &FloorTiles::Pool(TileUrgency::Ahead);
    ASSERT_NE(ahead, &FloorTiles::Pool(TileUrgency::Shown));
    const int threads = ahead->maxThreadCount();
    // Shared, as a holder may only start after this test has ended.
    const auto held = std::make_shared<QSemaphore>();
    for (int i = 0; i < threads; ++i)
        ahead->start([held] { held->tryAcquire(1, 30000); });
    auto preload = floor->EnsureTilesCalculated(TileUrgency::Ahead);
    auto shown = floor->EnsureTilesCalculated(TileUrgency::Shown);
    QElapsedTimer waited;
    waited.start();
    while (floor->Tiles().isEmpty() && waited.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    EXPECT_EQ(floor->Tiles().size(), 1);
    held->release(threads);
    runSync(std::move(shown));
    const FloorTileGrid tiles = floor->Tiles();
    runSync(std::move(preload));
    // The calculation that ended later leaves the tiles as they are.
    EXPECT_EQ(floor->Tiles(), tiles);
    EXPECT_FALSE(floor->IsCalculatingTiles());
}

TEST(Floor, UndecodableRasterFailsTheCallerAndClearsTheFlag)
{
    auto floor = std::make_shared<Floor>(QStringLiteral("EG"));
    floor->SetRawPlan(std::make_shared<const VanrikImage>(QByteArray("not an image")));
    EXPECT_THROW(runSync(floor->EnsureTilesCalculated()), FormatError);
    EXPECT_FALSE(floor->IsCalculatingTiles());
    EXPECT_TRUE(floor->Tiles().isEmpty());
}

TEST(Floor, LoadBackgroundRepairsAndWritesBackUnlessReadOnly)
{
    QByteArray damaged = planPng(8, 8);
    damaged.chop(1); // the last byte of the end chunk's checksum is missing
    for (const bool readOnly : {false, true}) {
        BlobService service;
        service.background = damaged;
        service.readOnly = readOnly;
        auto floor = std::make_shared<Floor>(QStringLiteral("EG"));
        floor->SetPlanHash(QStringLiteral("00000000000000000000000000000000"));
        runSync(floor->LoadBackground(&service));
        EXPECT_EQ(floor->RawPlan()->RawData(), damaged + char(0x82));
        EXPECT_EQ(floor->PlanHash(), NText(Floor::ComputePlanHash(damaged + char(0x82))));
        EXPECT_EQ(floor->Dimensions(), QVector2D(8.0f, 8.0f));
        EXPECT_EQ(service.written.size(), readOnly ? 0u : 1u) << readOnly;
    }

    // A sound raster with its hash is only read.
    BlobService service;
    service.background = planPng(8, 8);
    auto floor = std::make_shared<Floor>(QStringLiteral("EG"));
    floor->SetPlanHash(Floor::ComputePlanHash(*service.background));
    runSync(floor->LoadBackground(&service));
    EXPECT_TRUE(service.written.empty());
    EXPECT_THROW(runSync(floor->LoadBackground(nullptr)), ArgumentNullError);
}

TEST(Floor, PdfIsReadOnceAndStoredThroughTheService)
{
    BlobService service;
    service.pdf = QByteArray("%PDF-1.4");
    auto floor = std::make_shared<Floor>(QStringLiteral("EG"));
    EXPECT_EQ(runSync(floor->GetPDF(service)), service.pdf);
    EXPECT_EQ(runSync(floor->GetPDF(service)), service.pdf);
    EXPECT_EQ(service.pdfReads, 1);
    EXPECT_EQ(floor->EstimateMemoryUsage().Pdf, 8);

    FloorChangeRecorder recorder(*floor);
    runSync(floor->SetPDFData(service, QByteArray("%PDF-2"), QStringLiteral("plan.pdf"), DateTime(1000, DateTimeKind::Utc)));
    EXPECT_EQ(recorder.names, (std::vector<QString> {QStringLiteral("PdfName"), QStringLiteral("PdfImportTime")}));
    ASSERT_EQ(service.written.size(), 1u);
    EXPECT_EQ(service.written[0].second, FloorDataKind::Pdf);

    // A failed write leaves the floor as it was, without notifications.
    service.failWrites = true;
    recorder.names.clear();
    EXPECT_THROW(runSync(floor->SetPDFData(service, QByteArray("%PDF-3"), QStringLiteral("new.pdf"), std::nullopt)),
                 InvalidOperationError);
    EXPECT_TRUE(recorder.names.empty());
    EXPECT_EQ(floor->PdfName(), NText(QStringLiteral("plan.pdf")));
    EXPECT_EQ(floor->PdfImportTime(), DateTime(1000, DateTimeKind::Utc));
    EXPECT_EQ(runSync(floor->GetPDF(service)), QByteArray("%PDF-2"));
}

TEST(FloorMemoryEstimate, TextAndEquality)
{
    const FloorMemoryEstimate e {1, 2, 3, 4};
    EXPECT_EQ(e.ToString(), QStringLiteral("FloorMemoryEstimate { RawPlan = 1, Tiles = 2, OptimizedTiles = 3, Pdf = 4, Total = 10 }"));
    EXPECT_EQ(e, (FloorMemoryEstimate {1, 2, 3, 4}));
    EXPECT_NE(e, (FloorMemoryEstimate {1, 2, 3, 5}));
}
