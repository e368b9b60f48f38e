#pragma once

#include "data/database/GenericDatabaseService.h"
#include "data/database/IFloorDatabaseService.h"
#include "utility/ILogger.h"

namespace vanrik {

// The one reader and writer of the table Floors. Keeps no state of its own.
class FloorDatabaseService : public GenericDatabaseService, public IFloorDatabaseService
{
public:
    explicit FloorDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<ILogger> logger = nullptr);

    QCoro::Task<QList<std::shared_ptr<Floor>>> RestoreFloors(std::function<void(double)> progress = {},
                                                             std::stop_token cancellation = {}) override;
    QCoro::Task<void> InsertFloor(Floor* f, const QList<std::shared_ptr<Floor>>* floors) override;
    QCoro::Task<void> UpdateFloor(Floor* f) override;
    QCoro::Task<void> UpdateFloorData(Floor* f, const QByteArray& data, FloorDataKind kind) override;
    QCoro::Task<std::optional<QByteArray>> LoadBackground(Floor* floor) override;
    QCoro::Task<std::optional<QByteArray>> LoadPDF(Floor* floor) override;
    QCoro::Task<void> DeleteFloor(Floor* f) override;
    bool IsReadOnly() const override;
    void ShowStored(Floor& floor) override;

private:
    // Sets what the columns 2 and 4 to 7 of the floor query hold (order, paper size, kind, PDF name and time).
    void readPlainColumns(Floor& floor, const SQLiteReader& reader) const;
    std::optional<QByteArray> LoadBinaryData(Floor* floor, FloorDataKind kind);
    QList<std::shared_ptr<Floor>> readFloorRows();
    void dropUnreadablePlan(Floor& floor, const std::exception_ptr& failure) const;

    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik
