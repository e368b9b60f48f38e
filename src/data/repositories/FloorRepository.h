#pragma once

#include <QElapsedTimer>
#include <optional>

#include "data/database/IFloorDatabaseService.h"
#include "data/repositories/IFloorRepository.h"
#include "utility/IDelay.h"
#include "utility/ILogger.h"

#include <chrono>
#include <unordered_map>

namespace vanrik {

class IFloorTileCache;

// The open project's floors and the drawer. Every notifying change of a floor is written through;
// after the restore the tile grids of the other floors are computed one floor at a time.
// Mutators and events run on the user-interface thread.
class FloorRepository : public IFloorRepository
{
public:
    static constexpr QStringView kDefaultFloorName = u"EG";
    static constexpr std::chrono::milliseconds kPreloadStartDelay{500};
    static constexpr std::chrono::milliseconds kPreloadPause{100};

    // delay null: real timers. tileCache null: every plan's tiles are made from its raster.
    FloorRepository(std::shared_ptr<IFloorDatabaseService> floorDatabaseService, std::shared_ptr<ILogger> logger,
                    std::shared_ptr<IDelay> delay = nullptr, std::shared_ptr<IFloorTileCache> tileCache = nullptr);
    ~FloorRepository() override;

    QList<std::shared_ptr<Floor>> AllFloors() const override { return m_state->floors; }
    std::shared_ptr<Floor> Drawer() const override { return m_state->drawer; }
    Signal<const FloorsChangedEventArgs&>& FloorsChanged() override { return m_floorsChanged; }
    Signal<const FloorDeletedEventArgs&>& FloorDeleted() override { return m_floorDeleted; }

    QCoro::Task<std::shared_ptr<Floor>> RestoreFloors(std::function<void(double)> progress = {},
                                                      std::stop_token cancellation = {}) override;
    QCoro::Task<std::shared_ptr<Floor>> StartRestoreFloors(std::function<void(double)> progress = {},
                                                           std::stop_token cancellation = {}) override;
    QCoro::Task<void> FinishRestoreFloors() override;
    QCoro::Task<std::shared_ptr<Floor>> CreateFloor(QString name) override;
    QCoro::Task<std::shared_ptr<Floor>> CreateFloorBelow(QString name) override;
    QCoro::Task<std::shared_ptr<Floor>> DeleteFloor(std::shared_ptr<Floor> floor) override;
    void MoveFloor(int beforeIndex, int afterIndex) override;

    void MoveElementToDrawer(const std::shared_ptr<PlanElement>& element, IZoneRepository* zoneRepo) override;
    void MoveElementFromDrawerToFloor(IZoneRepository* zoneRepo, IElementRepository* elemRepo,
                                      const std::shared_ptr<PlanElement>& element, const std::shared_ptr<Floor>& floor,
                                      QVector2D canvasPoint) override;

    QCoro::Task<void> EnsureTilesCalculated(std::shared_ptr<Floor> floor) override;
    std::pair<float, float> GetPaperSize() const override;
    std::pair<float, float> GetCanvasDimensions() const override;

    // Cancels a running preload and starts a new one; the task ends when the preload has ended in
    // any way (it never fails).
    QCoro::Task<void> StartTilePreload(std::shared_ptr<Floor> firstFloor);
    void ReleaseResources() override;
    void Dispose() override;
    void LogMemoryUsage(const QString& context) const override;

private:
    // The row of a stored floor goes (nothing for one never stored).
    QCoro::Task<void> DeleteStoredFloor(std::shared_ptr<Floor> floor);
    // Stores a floor that has no row yet, renumbering the others (nothing for one already stored).
    QCoro::Task<void> InsertNewFloor(std::shared_ptr<Floor> floor);
    // What the preload reads; it outlives the repository while a preload winds down.
    struct State
    {
        QList<std::shared_ptr<Floor>> floors;
        std::shared_ptr<Floor> drawer;
    };

    void SetFloors(QList<std::shared_ptr<Floor>> floors);
    void Subscribe(const std::shared_ptr<Floor>& floor);
    QCoro::Task<void> AfterAddFloor(std::shared_ptr<Floor> floor);
    QCoro::Task<void> OnFloorPropertyChanged(std::weak_ptr<Floor> weak, QString name);
    // After a refused write the floor shows what the file holds.
    void showStored(Floor& floor) noexcept;
    std::pair<float, float> FindFloorDimensions(const Floor& floor) const;
    void logUndrawablePlan(const Floor& floor, const std::exception_ptr& failure) const;
    void CancelPreload();

    static QCoro::Task<void> RunPreload(std::shared_ptr<State> state, std::shared_ptr<Floor> firstFloor,
                                        std::shared_ptr<ILogger> logger, std::shared_ptr<IDelay> delay,
                                        std::stop_token stop);
    static QCoro::Task<void> PreloadBody(std::shared_ptr<State> state, std::shared_ptr<Floor> firstFloor,
                                         std::shared_ptr<ILogger> logger, std::shared_ptr<IDelay> delay,
                                         std::stop_token stop);
    static void LogMemoryUsage(const State& state, ILogger& logger, const QString& context);

    std::shared_ptr<IFloorDatabaseService> m_db;
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IDelay> m_delay;
    std::shared_ptr<IFloorTileCache> m_tileCache;
    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::unique_ptr<std::stop_source> m_preload;
    // Between the two steps of the restore: the floor shown first and the calculation of its tiles.
    struct PendingRestore
    {
        std::shared_ptr<Floor> first;
        std::optional<QCoro::Task<void>> tiles;
        QElapsedTimer stopwatch;
    };
    std::optional<PendingRestore> m_pendingRestore;
    std::unordered_map<const Floor*, ScopedConnection> m_subscriptions;
    bool m_showingStored = false;
    // Off once the repository is gone: a write that ends after it touches nothing of it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    Signal<const FloorsChangedEventArgs&> m_floorsChanged;
    Signal<const FloorDeletedEventArgs&> m_floorDeleted;
};

} // namespace vanrik
