#include "data/model/Floor.h"

#include "data/database/IFloorDatabaseService.h"
#include "data/model/FloorTiles.h"
#include "data/service/IFloorTileCache.h"
#include "data/strings/Resources.h"
#include "utility/CaptureFailure.h"
#include "utility/Errors.h"
#include "utility/ImageSharpHelpers.h"
#include "utility/PNGParser.h"
#include "utility/WorkerPriority.h"

#include <QCoroFuture>
#include <QCryptographicHash>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <limits>

namespace vanrik {

namespace {

VanrikImagePtr wrap(QByteArray bytes)
{
    return std::make_shared<const VanrikImage>(std::move(bytes));
}

FloorTileGrid wrapGrid(const QList<QList<QByteArray>>& grid)
{
    FloorTileGrid result;
    result.reserve(grid.size());
    for (const auto& row : grid) {
        QList<VanrikImagePtr> images;
        images.reserve(row.size());
        for (const QByteArray& blob : row)
            images.append(wrap(blob));
        result.append(std::move(images));
    }
    return result;
}

qint64 blobBytes(const FloorTileGrid& grid)
{
    qint64 total = 0;
    for (const auto& row : grid)
        for (const auto& tile : row)
            total += tile ? tile->RawData().size() : 0;
    return total;
}

} // namespace

Floor::Floor(const NText& name) : m_name(name)
{
    // Subscribed before anybody else can, so the floor's own dependent notifications reach every
    // other listener before the notification that caused them.
    m_ownHandler = PropertyChanged.connect([this](const QString& property) { onOwnPropertyChanged(property); });
}

Floor::~Floor() = default;

void Floor::CopyValuesFrom(const Floor& source)
{
    m_id = source.m_id;
    m_pdfName = source.m_pdfName;
    m_pdfImportTime = source.m_pdfImportTime;
    m_floorType = source.m_floorType;
    m_planHash = source.m_planHash;
    m_isLoading = source.m_isLoading;
    m_name = source.m_name;
    m_sortIndex = source.m_sortIndex;
    m_paperSizeMM = source.m_paperSizeMM;
    m_dimensions = source.m_dimensions;
    m_storageToCanvas = source.m_storageToCanvas;
    m_canvasToStorage = source.m_canvasToStorage;
}

void Floor::onOwnPropertyChanged(const QString& name)
{
    if (name == RawPlanProperty) {
        OnPropertyChanged(HasBackgroundPlanProperty);
    } else if (name == PaperSizeMMProperty) {
        OnPropertyChanged(PaperHeightInMMProperty);
        OnPropertyChanged(PaperWidthInMMProperty);
        RefreshScale();
    }
}

void Floor::SetPdfName(const NText& value)
{
    if (ordinalEquals(m_pdfName, value))
        return;
    m_pdfName = value;
    OnPropertyChanged(PdfNameProperty);
}

void Floor::SetPdfImportTime(const std::optional<DateTime>& value)
{
    Set(m_pdfImportTime, value, PdfImportTimeProperty);
}

void Floor::SetFloorType(vanrik::FloorType value)
{
    Set(m_floorType, value, FloorTypeProperty);
}

void Floor::SetIsLoading(bool value)
{
    Set(m_isLoading, value, IsLoadingProperty);
}

QString Floor::ShortName() const
{
    if (m_name && ordinalEquals(*m_name, kDrawerName.toString()))
        return Resources::Text(u"Floor_Drawer");
    if (m_name && m_name->startsWith(kInternalPrefix))
        return Resources::Text(u"Floor_UnknownType");
    return m_name.value_or(QString());
}

void Floor::SetInternalName(const NText& value)
{
    if (ordinalEquals(m_name, value))
        return;
    m_name = value;
    OnPropertyChanged(ShortNameProperty);
    OnPropertyChanged(InternalNameProperty);
}

bool Floor::IsDrawer() const
{
    return m_name && ordinalEquals(*m_name, kDrawerName.toString());
}

bool Floor::IsRealFloor() const
{
    return !m_name || !m_name->startsWith(kInternalPrefix);
}

void Floor::SetSortIndex(int value)
{
    Set(m_sortIndex, value, SortIndexProperty);
}

void Floor::SetPaperSizeMM(const QVector2D& value)
{
    Set(m_paperSizeMM, value, PaperSizeMMProperty);
}

void Floor::SetPaperWidthInMM(float value)
{
    if (propertyEquals(m_paperSizeMM.x(), value))
        return;
    SetPaperSizeMM(QVector2D(value, m_paperSizeMM.y()));
}

void Floor::SetPaperHeightInMM(float value)
{
    if (propertyEquals(m_paperSizeMM.y(), value))
        return;
    SetPaperSizeMM(QVector2D(m_paperSizeMM.x(), value));
}

bool Floor::IsAlmostZero(const QVector2D& v) noexcept
{
    constexpr float tiny = std::numeric_limits<float>::denorm_min();
    return std::fabs(v.x()) <= tiny || std::fabs(v.y()) <= tiny;
}

QVector2D Floor::ComputeScale(const QVector2D& paperSizeMM, const QVector2D& dimensions)
{
    if (IsAlmostZero(paperSizeMM))
        return {1.0f, 1.0f};
    // Single precision, one step at a time, in this order.
    const float x1 = paperSizeMM.x() * kInchesPerCentimetre;
    const float y1 = paperSizeMM.y() * kInchesPerCentimetre;
    const float x2 = x1 * kCanvasUnitsPerTenthInch;
    const float y2 = y1 * kCanvasUnitsPerTenthInch;
    return {x2 / dimensions.x(), y2 / dimensions.y()};
}

void Floor::RefreshScale()
{
    if (m_dimensions.x() == 0.0f && m_dimensions.y() == 0.0f)
        return;
    const QVector2D scale = ComputeScale(m_paperSizeMM, m_dimensions);
    m_storageToCanvas = Matrix3x2::CreateScale(scale.x(), scale.y());
    m_canvasToStorage.reset();
}

QVector2D Floor::ScreenToStorage(const QVector2D& canvasPoint)
{
    if (!m_canvasToStorage)
        m_canvasToStorage = m_storageToCanvas.Invert();
    if (!m_canvasToStorage)
        throw InvalidOperationError(QStringLiteral("Matrix should always be invertible"));
    return m_canvasToStorage->Transform(canvasPoint);
}

QString Floor::ComputePlanHash(const QByteArray& raster)
{
    return QString::fromLatin1(QCryptographicHash::hash(raster, QCryptographicHash::Md5).toHex());
}

void Floor::UpdatePlanHash()
{
    if (!m_rawPlan)
        return;
    const QString hash = ComputePlanHash(m_rawPlan->RawData());
    if (!ordinalEquals(m_planHash, NText(hash)))
        m_planHash = hash;
}

QVector2D Floor::CalculateDimensions(const QByteArray& raster)
{
    return ImageSharpHelpers::GetDPICorrectedDimensions(raster);
}

void Floor::publishDimensions(const QVector2D& dimensions)
{
    m_dimensions = dimensions;
    RefreshScale();
}

std::pair<FloorTileGrid, FloorTileGrid> Floor::CalculateTiles(const QByteArray& raster)
{
    const TileGrids grids = FloorTiles::Calculate(raster);
    return {wrapGrid(grids.Tiles), wrapGrid(grids.OptimizedTiles)};
}

VanrikImagePtr Floor::CreateCompressedTile(const QImage& tile)
{
    return wrap(FloorTiles::CreateCompressedTile(tile));
}

void Floor::ReleaseTiles()
{
    m_tiles = {};
    m_optimizedTiles = {};
}

// Coroutine locals live at function scope: block-scoped objects that live across a suspension
// point are destroyed twice by the compiler this project builds with.
QCoro::Task<void> Floor::EnsureTilesCalculated(TileUrgency urgency)
{
    // The floor stays alive while a caller waits for its tiles.
    const auto keepAlive = weak_from_this().lock();
    TileCalculation running;
    TileOutcome outcome;
    while (m_tiles.isEmpty() && m_rawPlan && !m_rawPlan->RawData().isEmpty()) {
        // The floor shown does not wait behind a calculation cut ahead of time: that runs behind every other worker.
        if (!m_tileCalculation || m_tileCalculation->source != m_rawPlan
            || (urgency == TileUrgency::Shown && m_tileCalculation->urgency == TileUrgency::Ahead))
            m_tileCalculation = startTileCalculation(m_nextTileCalculationId++, urgency, m_rawPlan, m_tileCache);
        running = *m_tileCalculation;
        outcome = co_await running.future;
        // Back on the owning thread: the first waiter to resume ends the calculation.
        if (m_tileCalculation && m_tileCalculation->id == running.id)
            m_tileCalculation.reset();
        if (outcome.failure)
            std::rethrow_exception(outcome.failure);
        // A raster replaced meanwhile makes this result stale; the loop computes the new one.
        if (m_rawPlan == running.source && m_tiles.isEmpty()) {
            m_tiles = outcome.tiles;
            m_optimizedTiles = outcome.optimizedTiles;
        }
        if (outcome.tiles.isEmpty())
            break;
    }
}

Floor::TileCalculation Floor::startTileCalculation(quint64 id, TileUrgency urgency, const VanrikImagePtr& source,
                                                  std::shared_ptr<IFloorTileCache> cache)
{
    TileCalculation calculation;
    calculation.id = id;
    calculation.urgency = urgency;
    calculation.source = source;
    calculation.future = QtConcurrent::run(&FloorTiles::Pool(urgency), [urgency, source, cache] {
        WorkerPriority::LowerCurrentThread(FloorTiles::Niceness(urgency));
        TileOutcome outcome;
        try {
            const QByteArray& raster = source->RawData();
            std::optional<TileGrids> kept = cache ? cache->Find(raster) : std::nullopt;
            if (!kept) {
                kept = FloorTiles::Calculate(raster, urgency);
                // Written beside the open, not before it goes on.
                if (cache && !kept->Tiles.isEmpty())
                    FloorTiles::Pool(urgency).start([cache, raster, grids = *kept] { cache->Keep(raster, grids); });
            }
            outcome.tiles = wrapGrid(kept->Tiles);
            outcome.optimizedTiles = wrapGrid(kept->OptimizedTiles);
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        return outcome;
    });
    return calculation;
}

QFuture<Floor::RasterFacts> Floor::startRasterFacts(const QByteArray& raster, bool withHash)
{
    return QtConcurrent::run([raster, withHash] {
        RasterFacts facts;
        try {
            if (withHash)
                facts.hash = ComputePlanHash(raster);
            facts.dimensions = CalculateDimensions(raster);
        } catch (...) {
            facts.failure = std::current_exception();
        }
        return facts;
    });
}

QCoro::Task<void> Floor::LoadBackground(IFloorDatabaseService* fds)
{
    if (!fds)
        throw ArgumentNullError(QStringLiteral("fds"));
    const auto keepAlive = weak_from_this().lock();
    std::optional<QByteArray> bytes = co_await fds->LoadBackground(this);
    bool repaired = false;
    RasterFacts facts;
    if (bytes) {
        repaired = PNGParser::RepairIfNeeded(*bytes);
        m_rawPlan = wrap(*bytes);
        facts = co_await startRasterFacts(*bytes, false);
        if (facts.failure)
            std::rethrow_exception(facts.failure);
        publishDimensions(facts.dimensions);
    }
    if ((!m_planHash && m_rawPlan) || repaired) {
        UpdatePlanHash();
        // A file opened read-only keeps its bytes; the repaired raster lives in memory only.
        if (bytes && !fds->IsReadOnly())
            co_await fds->UpdateFloorData(this, *bytes, FloorDataKind::Background);
    }
}

QCoro::Task<void> Floor::SetBackgroundImage(const QByteArray& plan)
{
    const TileGrids none;
    auto set = SetBackgroundImage(plan, none);
    co_await std::move(set);
}

QCoro::Task<void> Floor::SetBackgroundImage(const QByteArray& plan, const TileGrids& tiles)
{
    if (plan.isNull())
        throw ArgumentNullError(QStringLiteral("plan"));
    const auto keepAlive = weak_from_this().lock();
    QByteArray bytes = plan;
    PNGParser::RepairIfNeeded(bytes);
    ReleaseTiles();
    m_rawPlan = wrap(bytes);
    // Set before anybody hears of the new raster, so nobody starts cutting it again.
    if (!tiles.Tiles.isEmpty()) {
        m_tiles = wrapGrid(tiles.Tiles);
        m_optimizedTiles = wrapGrid(tiles.OptimizedTiles);
    }
    const RasterFacts facts = co_await startRasterFacts(bytes, true);
    if (!facts.hash.isEmpty())
        m_planHash = facts.hash;
    if (facts.failure)
        std::rethrow_exception(facts.failure);
    publishDimensions(facts.dimensions);
    OnPropertyChanged(RawPlanProperty);
    OnPropertyChanged(PlanHashProperty);
}

QCoro::Task<std::optional<QByteArray>> Floor::GetPDF(IFloorDatabaseService& fds)
{
    const auto keepAlive = weak_from_this().lock();
    std::optional<QByteArray> loaded;
    if (!m_pdf)
        loaded = co_await fds.LoadPDF(this);
    if (loaded)
        m_pdf = std::move(loaded);
    // A copy: g++ 12 moves from a member named in co_return.
    std::optional<QByteArray> result = m_pdf;
    co_return result;
}

QCoro::Task<void> Floor::SetPDFData(IFloorDatabaseService& fds, const QByteArray& pdf, const NText& fileName,
                                    const std::optional<DateTime>& importTime)
{
    const auto keepAlive = weak_from_this().lock();
    // Bytes, name and time go to the file in one write (every write rewrites the whole row, plan raster included).
    // The notifications come after it, so the plain-column write they cause finds nothing left to change.
    const NText oldName = m_pdfName;
    const std::optional<DateTime> oldTime = m_pdfImportTime;
    std::exception_ptr failure;
    m_pdfName = fileName;
    m_pdfImportTime = importTime;
    auto write = captureFailure(fds.UpdateFloorData(this, pdf, FloorDataKind::Pdf), failure);
    co_await std::move(write);
    if (failure) {
        m_pdfName = oldName;
        m_pdfImportTime = oldTime;
        std::rethrow_exception(failure);
    }
    m_pdf = pdf;
    if (!ordinalEquals(oldName, m_pdfName))
        OnPropertyChanged(PdfNameProperty);
    if (!propertyEquals(oldTime, m_pdfImportTime))
        OnPropertyChanged(PdfImportTimeProperty);
}

FloorMemoryEstimate Floor::EstimateMemoryUsage() const
{
    FloorMemoryEstimate estimate;
    estimate.RawPlan = m_rawPlan ? m_rawPlan->RawData().size() : 0;
    estimate.Tiles = blobBytes(m_tiles);
    estimate.OptimizedTiles = blobBytes(m_optimizedTiles);
    estimate.Pdf = m_pdf ? m_pdf->size() : 0;
    return estimate;
}

QString Floor::OrderableName() const
{
    const QString digits = QString::number(std::abs(qint64(m_sortIndex))).rightJustified(8, u'0');
    return (m_sortIndex < 0 ? QStringLiteral("-") : QString()) + digits + ShortName();
}

QList<std::shared_ptr<Floor>> Floor::GetFloors() const
{
    auto self = std::const_pointer_cast<Floor>(weak_from_this().lock());
    if (!self)
        return {};
    return {self};
}

} // namespace vanrik
