#include "data/repositories/FloorRepository.h"

#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/Sensor.h"
#include "data/repositories/IElementRepository.h"
#include "utility/CaptureFailure.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/ImageHeaderReader.h"
#include "utility/ImageSharpHelpers.h"
#include "utility/PNGParser.h"

#include <QElapsedTimer>
#include <QFile>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>

namespace vanrik {

namespace {

constexpr std::pair<float, float> kDefaultPaperSize{210.0f, 297.0f};
constexpr std::pair<float, float> kDefaultCanvasDimensions{800.0f, 600.0f};

double megabytes(qint64 bytes)
{
    return double(bytes) / 1048576.0;
}

// Bytes the allocator has handed out, the closest thing to a managed heap size here.
qint64 allocatedHeapBytes()
{
    return qint64(mallinfo2().uordblks);
}

qint64 workingSetBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

bool isCancellation(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const OperationCanceledError&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

FloorRepository::FloorRepository(std::shared_ptr<IFloorDatabaseService> floorDatabaseService,
                                 std::shared_ptr<ILogger> logger, std::shared_ptr<IDelay> delay,
                                 std::shared_ptr<IFloorTileCache> tileCache)
    : m_db(std::move(floorDatabaseService)), m_logger(logger ? std::move(logger) : nullLogger()),
      m_delay(delay ? std::move(delay) : realDelay()), m_tileCache(std::move(tileCache))
{
    if (!m_db)
        throw ArgumentNullError(QStringLiteral("floorDatabaseService"));
}

FloorRepository::~FloorRepository()
{
    *m_alive = false;
    CancelPreload();
}

void FloorRepository::SetFloors(QList<std::shared_ptr<Floor>> floors)
{
    m_state->floors = std::move(floors);
    OnPropertyChanged(AllFloorsProperty);
}

void FloorRepository::Subscribe(const std::shared_ptr<Floor>& floor)
{
    floor->SetTileCache(m_tileCache);
    std::weak_ptr<Floor> weak = floor;
    m_subscriptions[floor.get()] = floor->PropertyChanged.connect(
        [this, weak](const QString& name) { fireAndForget(OnFloorPropertyChanged(weak, name)); });
}

QCoro::Task<void> FloorRepository::OnFloorPropertyChanged(std::weak_ptr<Floor> weak, QString name)
{
    auto floor = weak.lock();
    if (!floor)
        throw InvalidOperationError(QStringLiteral("Sender is not Floor"));
    const bool rawPlan = name == Floor::RawPlanProperty;
    // Values read back from the file after a refused write are not written again.
    if (!m_showingStored) {
        const auto alive = m_alive;
        std::exception_ptr failure;
        try {
            if (!rawPlan && name != Floor::HasBackgroundPlanProperty) {
                auto write = m_db->UpdateFloor(floor.get());
                co_await std::move(write);
            }
            if (rawPlan && floor->RawPlan()) {
                auto write = m_db->UpdateFloorData(floor.get(), floor->RawPlan()->RawData(), FloorDataKind::Background);
                co_await std::move(write);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (!*alive) {
            if (failure)
                std::rethrow_exception(failure);
            co_return;
        }
        if (failure) {
            if (!rawPlan)
                showStored(*floor);
            std::rethrow_exception(failure);
        }
    }
    if (rawPlan || name == Floor::FloorTypeProperty || name == Floor::PaperSizeMMProperty)
        m_floorsChanged.emit(FloorsChangedEventArgs{});
}

void FloorRepository::showStored(Floor& floor) noexcept
{
    m_showingStored = true;
    try {
        m_db->ShowStored(floor);
    } catch (const std::exception& e) {
        m_logger->LogWarning(QStringLiteral("Floor {FloorId} could not be read back after a failed write"),
                             {floor.Id().value_or(0)}, &e);
    }
    m_showingStored = false;
}

QCoro::Task<std::shared_ptr<Floor>> FloorRepository::RestoreFloors(std::function<void(double)> progress,
                                                                   std::stop_token cancellation)
{
    auto start = StartRestoreFloors(std::move(progress), cancellation);
    std::shared_ptr<Floor> first = co_await std::move(start);
    auto finish = FinishRestoreFloors();
    co_await std::move(finish);
    co_return first;
}

QCoro::Task<std::shared_ptr<Floor>> FloorRepository::StartRestoreFloors(std::function<void(double)> progress,
                                                                        std::stop_token cancellation)
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    m_pendingRestore.reset();
    auto load = m_db->RestoreFloors(std::move(progress), cancellation);
    QList<std::shared_ptr<Floor>> floors = co_await std::move(load);
    // Repairs of a read-only project stay in memory.
    const bool store = !m_db->IsReadOnly();
    if (floors.isEmpty()) {
        auto first = std::make_shared<Floor>(kDefaultFloorName.toString());
        first->SetSortIndex(1);
        if (store) {
            const QList<std::shared_ptr<Floor>> none = AllFloors();
            auto insert = m_db->InsertFloor(first.get(), &none);
            co_await std::move(insert);
        }
        floors.append(first);
    }

    QList<std::shared_ptr<Floor>> collected;
    for (const auto& floor : floors) {
        Subscribe(floor);
        if (floor->InternalName() == Floor::kDrawerName.toString())
            m_state->drawer = floor;
        else
            collected.append(floor);
    }
    // A file whose only floor is the drawer still opens: it gets a first regular floor (stored
    // unless the project is read-only).
    if (collected.isEmpty()) {
        auto first = std::make_shared<Floor>(kDefaultFloorName.toString());
        first->SetSortIndex(1);
        if (store) {
            const QList<std::shared_ptr<Floor>> none;
            auto insert = m_db->InsertFloor(first.get(), &none);
            co_await std::move(insert);
        }
        Subscribe(first);
        collected.append(first);
    }
    SetFloors(AllFloors() + collected);
    if (cancellation.stop_requested())
        throw OperationCanceledError(QStringLiteral("The operation was canceled."));

    if (!m_state->drawer) {
        auto drawer = std::make_shared<Floor>(Floor::kDrawerName.toString());
        drawer->SetSortIndex(Floor::kDrawerSortIndex);
        m_state->drawer = drawer;
        if (store) {
            auto insert = m_db->InsertFloor(drawer.get(), nullptr);
            co_await std::move(insert);
        }
    }
    if (cancellation.stop_requested())
        throw OperationCanceledError(QStringLiteral("The operation was canceled."));

    // Images are decoded on demand and not pooled here, so there is nothing to hand back. The first floor's plan
    // is decoded and cut on the workers while the caller goes on.
    const auto first = AllFloors().first();
    PendingRestore pending;
    pending.first = first;
    pending.stopwatch = stopwatch;
    if (first->PlanHash())
        pending.tiles = first->EnsureTilesCalculated();
    m_pendingRestore = std::move(pending);
    co_return first;
}

QCoro::Task<void> FloorRepository::FinishRestoreFloors()
{
    if (!m_pendingRestore)
        throw InvalidOperationError(QStringLiteral("The floors are not being restored."));
    PendingRestore pending = std::move(*m_pendingRestore);
    m_pendingRestore.reset();
    std::exception_ptr tileFailure;
    if (pending.tiles)
        co_await captureFailure(std::move(*pending.tiles), tileFailure);
    // A plan that cannot be drawn leaves the floor blank; it does not keep the project from opening.
    if (tileFailure)
        logUndrawablePlan(*pending.first, tileFailure);
    m_floorsChanged.emit(FloorsChangedEventArgs{});
    m_logger->Log(LogLevel::Information, QStringLiteral("LogRestoreComplete"),
                  QStringLiteral("RestoreFloors completed in {ElapsedMs}ms, loaded {FloorCount} floors"),
                  {qint64(pending.stopwatch.elapsed()), int(AllFloors().size())}, nullptr);
    LogMemoryUsage(QStringLiteral("after RestoreFloors"));
    fireAndForget(StartTilePreload(pending.first));
}

QCoro::Task<void> FloorRepository::AfterAddFloor(std::shared_ptr<Floor> floor)
{
    std::exception_ptr refused;
    auto insert = captureFailure(InsertNewFloor(floor), refused);
    co_await std::move(insert);
    if (refused) {
        // A floor the file did not take is no floor of the project; the refusal passes on.
        QList<std::shared_ptr<Floor>> floors = AllFloors();
        floors.removeOne(floor);
        m_state->floors = std::move(floors);
        std::rethrow_exception(refused);
    }
    Subscribe(floor);
    OnPropertyChanged(AllFloorsProperty);
}

QCoro::Task<void> FloorRepository::InsertNewFloor(std::shared_ptr<Floor> floor)
{
    if (floor->Id())
        co_return;
    const QList<std::shared_ptr<Floor>> floors = AllFloors();
    auto insert = m_db->InsertFloor(floor.get(), &floors);
    co_await std::move(insert);
}

QCoro::Task<std::shared_ptr<Floor>> FloorRepository::CreateFloor(QString name)
{
    auto floor = std::make_shared<Floor>(name);
    floor->SetSortIndex(1);
    m_state->floors.prepend(floor);
    auto after = AfterAddFloor(floor);
    co_await std::move(after);
    m_floorsChanged.emit(FloorsChangedEventArgs{});
    co_return floor;
}

QCoro::Task<std::shared_ptr<Floor>> FloorRepository::CreateFloorBelow(QString name)
{
    auto floor = std::make_shared<Floor>(name);
    floor->SetSortIndex(int(m_state->floors.size()) + 1);
    m_state->floors.append(floor);
    auto after = AfterAddFloor(floor);
    co_await std::move(after);
    m_floorsChanged.emit(FloorsChangedEventArgs{});
    co_return floor;
}

QCoro::Task<std::shared_ptr<Floor>> FloorRepository::DeleteFloor(std::shared_ptr<Floor> floor)
{
    QList<std::shared_ptr<Floor>> floors = AllFloors();
    if (floors.size() < 2)
        co_return floors.isEmpty() ? nullptr : floors.first();
    const auto index = floors.indexOf(floor);
    if (index < 0)
        throw ArgumentError(QStringLiteral("The floor is not in the project."));
    const auto next = index == 0 ? floors.at(1) : floors.at(index - 1);
    floors.removeAt(index);
    m_state->floors = floors;
    std::exception_ptr refused;
    auto remove = captureFailure(DeleteStoredFloor(floor), refused);
    co_await std::move(remove);
    if (refused) {
        // The file still holds the floor, so the list does too, where it stood; the refusal passes on.
        QList<std::shared_ptr<Floor>> now = AllFloors();
        if (!now.contains(floor)) {
            now.insert(std::min<qsizetype>(index, now.size()), floor);
            m_state->floors = std::move(now);
        }
        std::rethrow_exception(refused);
    }
    if (floor->Id())
        m_floorDeleted.emit(FloorDeletedEventArgs{floor});
    m_subscriptions.erase(floor.get());
    floor->ReleaseTiles();
    floor->SetRawPlan(nullptr);
    floor->ReleasePdf();
    OnPropertyChanged(AllFloorsProperty);
    m_floorsChanged.emit(FloorsChangedEventArgs{});
    co_return next;
}

QCoro::Task<void> FloorRepository::DeleteStoredFloor(std::shared_ptr<Floor> floor)
{
    if (!floor->Id())
        co_return;
    auto remove = m_db->DeleteFloor(floor.get());
    co_await std::move(remove);
}

void FloorRepository::MoveFloor(int beforeIndex, int afterIndex)
{
    QList<std::shared_ptr<Floor>> floors = AllFloors();
    if (beforeIndex < 0 || beforeIndex >= floors.size())
        throw ArgumentError(QStringLiteral("beforeIndex is out of range (Parameter 'beforeIndex')"));
    if (afterIndex < 0 || afterIndex >= floors.size())
        throw ArgumentError(QStringLiteral("afterIndex is out of range (Parameter 'afterIndex')"));
    auto floor = floors.takeAt(beforeIndex);
    floors.insert(afterIndex, floor);
    SetFloors(std::move(floors));
}

void FloorRepository::MoveElementToDrawer(const std::shared_ptr<PlanElement>& element, IZoneRepository* zoneRepo)
{
    if (!element)
        throw ArgumentNullError(QStringLiteral("element"));
    if (!zoneRepo)
        throw ArgumentNullError(QStringLiteral("zoneRepo"));
    if (!m_state->drawer)
        throw InvalidOperationError(QStringLiteral("Drawer not initialized"));
    for (const auto& floor : element->GetFloors())
        element->RemoveFromFloor(floor, zoneRepo);
    element->SetPosition(m_state->drawer, QVector2D(0.0f, 0.0f), zoneRepo);
}

void FloorRepository::MoveElementFromDrawerToFloor(IZoneRepository* zoneRepo, IElementRepository* elemRepo,
                                                   const std::shared_ptr<PlanElement>& element,
                                                   const std::shared_ptr<Floor>& floor, QVector2D canvasPoint)
{
    if (!element)
        throw ArgumentNullError(QStringLiteral("elem"));
    const auto drawer = m_state->drawer;
    if (!drawer)
        throw InvalidOperationError(QStringLiteral("Drawer is null"));
    if (!elemRepo)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
    const auto inDrawer = elemRepo->GetElementsOnFloor(drawer.get());
    if (std::find(inDrawer.begin(), inDrawer.end(), element) == inDrawer.end())
        throw InvalidOperationError(QStringLiteral("Element not in Drawer"));
    if (auto sensor = std::dynamic_pointer_cast<Sensor>(element); sensor && !sensor->SensorType()->CanPlace())
        return;
    if (!floor)
        throw ArgumentNullError(QStringLiteral("floor"));
    const QVector2D storagePoint = floor->ScreenToStorage(canvasPoint);
    element->RemoveFromFloor(drawer, zoneRepo);
    element->SetPosition(floor, storagePoint, zoneRepo);
}

QCoro::Task<void> FloorRepository::EnsureTilesCalculated(std::shared_ptr<Floor> floor)
{
    if (!floor)
        throw ArgumentNullError(QStringLiteral("floor"));
    auto tiles = floor->EnsureTilesCalculated();
    co_await std::move(tiles);
}

std::pair<float, float> FloorRepository::GetPaperSize() const
{
    const auto floors = AllFloors();
    if (floors.isEmpty())
        return kDefaultPaperSize;
    const bool allZero = std::all_of(floors.begin(), floors.end(),
                                     [](const auto& f) { return f->PaperSizeMM() == QVector2D(0.0f, 0.0f); });
    if (allZero)
        return {0.0f, 0.0f};
    std::pair<float, float> size{0.0f, 0.0f};
    for (const auto& f : floors) {
        std::pair<float, float> paper{f->PaperWidthInMM(), f->PaperHeightInMM()};
        if (f->PaperSizeMM() == QVector2D(0.0f, 0.0f))
            paper = kDefaultPaperSize;
        size = {std::max(size.first, paper.first), std::max(size.second, paper.second)};
    }
    return size;
}

void FloorRepository::logUndrawablePlan(const Floor& floor, const std::exception_ptr& failure) const
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        m_logger->LogWarning(QStringLiteral("Floors row {FloorId} has a plan that cannot be drawn; it stays blank"),
                             {floor.Id().value_or(0)}, &e);
    }
}

std::pair<float, float> FloorRepository::FindFloorDimensions(const Floor& floor) const
{
    if (!floor.RawPlan() || floor.RawPlan()->RawData().isEmpty())
        return kDefaultCanvasDimensions;
    const QByteArray& raster = floor.RawPlan()->RawData();
    try {
        if (PNGParser::IsPNGFile(raster)) {
            const QVector2D d = PNGParser::GetDimensionFromPNGFile(raster);
            return {d.x(), d.y()};
        }
        const auto info = ImageHeaderReader::Identify(raster);
        if (!info)
            return kDefaultCanvasDimensions;
        const QVector2D d = ImageSharpHelpers::GetDPICorrectedDimensions(*info);
        return {d.x(), d.y()};
    } catch (const std::exception& e) {
        m_logger->Log(LogLevel::Warning, QStringLiteral("LogUnrecognizedRawPlan"),
                      QStringLiteral("FindFloorDimensions: RawPlan for floor '{FloorName}' is not a recognized image "
                                     "format, using fallback dimensions"),
                      {floor.Name()}, &e);
        return kDefaultCanvasDimensions;
    }
}

std::pair<float, float> FloorRepository::GetCanvasDimensions() const
{
    const auto floors = AllFloors();
    if (floors.isEmpty())
        return kDefaultCanvasDimensions;
    std::pair<float, float> size{0.0f, 0.0f};
    for (const auto& f : floors) {
        const auto d = FindFloorDimensions(*f);
        size = {std::max(size.first, d.first), std::max(size.second, d.second)};
    }
    return size;
}

// --- tile preload ---

void FloorRepository::CancelPreload()
{
    if (m_preload) {
        m_preload->request_stop();
        m_preload.reset();
    }
}

QCoro::Task<void> FloorRepository::StartTilePreload(std::shared_ptr<Floor> firstFloor)
{
    CancelPreload();
    m_preload = std::make_unique<std::stop_source>();
    // The preload holds only what it reads, never the repository, so it can wind down after a dispose.
    return RunPreload(m_state, std::move(firstFloor), m_logger, m_delay, m_preload->get_token());
}

// Every object that lives across a suspension in the two preload coroutines is declared at function scope: the
// compiler this project builds with destroys block-scoped ones twice, which released floors the preload still read
// when a project closed while it waited.
QCoro::Task<void> FloorRepository::RunPreload(std::shared_ptr<State> state, std::shared_ptr<Floor> firstFloor,
                                              std::shared_ptr<ILogger> logger, std::shared_ptr<IDelay> delay,
                                              std::stop_token stop)
{
    std::exception_ptr failure;
    auto body = captureFailure(PreloadBody(state, std::move(firstFloor), logger, std::move(delay), stop), failure);
    co_await std::move(body);
    if (failure && !isCancellation(failure)) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            logger->LogWarning(QStringLiteral("TilePreload: unexpected error"), {}, &e);
        } catch (...) {
            logger->LogWarning(QStringLiteral("TilePreload: unexpected error"));
        }
        co_return;
    }
    LogMemoryUsage(*state, *logger, QStringLiteral("after Preload is done"));
}

QCoro::Task<void> FloorRepository::PreloadBody(std::shared_ptr<State> state, std::shared_ptr<Floor> firstFloor,
                                               std::shared_ptr<ILogger> logger, std::shared_ptr<IDelay> delay,
                                               std::stop_token stop)
{
    QList<std::shared_ptr<Floor>> selected;
    std::shared_ptr<Floor> floor;
    QString floorName;
    std::exception_ptr failure;
    QCoro::Task<void> step;
    int preloaded = 0;

    step = delay->delay(kPreloadStartDelay, stop);
    co_await std::move(step);

    for (const auto& candidate : state->floors) {
        if (candidate != firstFloor && candidate->PlanHash() && candidate->Tiles().isEmpty())
            selected.append(candidate);
    }
    logger->Log(LogLevel::Information, QStringLiteral("LogStartTilePreload"),
                QStringLiteral("TilePreload: starting for {Count} floors"), {int(selected.size())}, nullptr);

    for (qsizetype i = 0; i < selected.size(); ++i) {
        if (stop.stop_requested())
            throw OperationCanceledError(QStringLiteral("The operation was canceled."));
        floor = selected.at(i);
        if (!floor->Tiles().isEmpty())
            continue;
        floorName = floor->InternalName().value_or(QString());
        failure = nullptr;
        // No one waits for these floors yet: their tiles give way to the floor shown and to every other worker.
        step = captureFailure(floor->EnsureTilesCalculated(TileUrgency::Ahead), failure);
        co_await std::move(step);
        if (!failure) {
            ++preloaded;
            logger->Log(LogLevel::Information, QStringLiteral("LogTilePreloadingForFloor"),
                        QStringLiteral("TilePreload: preloaded '{FloorName}' ({Preloaded}/{Total})"),
                        {floorName, preloaded, int(selected.size())}, nullptr);
            step = captureFailure(delay->delay(kPreloadPause, stop), failure);
            co_await std::move(step);
        }
        if (!failure)
            continue;
        if (isCancellation(failure))
            std::rethrow_exception(failure);
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            logger->LogWarning(QStringLiteral("TilePreload: failed for '{FloorName}', skipping"), {floorName}, &e);
        } catch (...) {
            logger->LogWarning(QStringLiteral("TilePreload: failed for '{FloorName}', skipping"), {floorName});
        }
    }
    logger->Log(LogLevel::Information, QStringLiteral("LogTilePreloadingFinished"),
                QStringLiteral("TilePreload: finished, preloaded {Preloaded} floors"), {preloaded}, nullptr);
}

// --- closing and memory ---

void FloorRepository::ReleaseResources()
{
    if (m_preload)
        m_preload->request_stop();
    for (const auto& floor : AllFloors()) {
        floor->ReleaseTiles();
        floor->SetRawPlan(nullptr);
        floor->ReleasePdf();
    }
    m_logger->Log(LogLevel::Information, QStringLiteral("LogReleaseResources"),
                  QStringLiteral("ReleaseResources: released all floor resources for {FloorCount} floors"),
                  {int(AllFloors().size())}, nullptr);
    LogMemoryUsage(QStringLiteral("after ReleaseResources"));
}

void FloorRepository::Dispose()
{
    CancelPreload();
}

void FloorRepository::LogMemoryUsage(const QString& context) const
{
    LogMemoryUsage(*m_state, *m_logger, context);
}

void FloorRepository::LogMemoryUsage(const State& state, ILogger& logger, const QString& context)
{
    // The heap's figure walks the allocator's arenas: not for a log that writes nothing.
    if (!logger.IsEnabled(LogLevel::Information))
        return;
    logger.Log(LogLevel::Information, QStringLiteral("LogTotalMemory"),
               QStringLiteral("Memory [{Context}]: GC={GcMemoryMB:F1}MB, WorkingSet={WorkingSetMB:F1}MB"),
               {context, megabytes(allocatedHeapBytes()), megabytes(workingSetBytes())}, nullptr);
    qint64 sum = 0;
    for (const auto& floor : state.floors) {
        const FloorMemoryEstimate estimate = floor->EstimateMemoryUsage();
        sum += estimate.Total();
        if (estimate.Total() > 0 && logger.IsEnabled(LogLevel::Information)) {
            logger.Log(LogLevel::Information, QStringLiteral("LogPerFloorMemory"),
                       QStringLiteral("  Floor '{FloorName}': total={TotalMB:F1}MB | RawPlan={RawPlanMB:F1}MB, "
                                      "Tiles={TilesMB:F1}MB, OptTiles={OptTilesMB:F1}MB, Pdf={PdfMB:F1}MB"),
                       {floor->InternalName().value_or(QString()), megabytes(estimate.Total()),
                        megabytes(estimate.RawPlan), megabytes(estimate.Tiles), megabytes(estimate.OptimizedTiles),
                        megabytes(estimate.Pdf)},
                       nullptr);
        }
    }
    if (state.drawer)
        sum += state.drawer->EstimateMemoryUsage().Total();
    logger.Log(LogLevel::Information, QStringLiteral("LogAllFloorsMemory"),
               QStringLiteral("  All floors combined: {TotalMB:F1}MB managed by FloorRepository"), {megabytes(sum)},
               nullptr);
}

} // namespace vanrik
