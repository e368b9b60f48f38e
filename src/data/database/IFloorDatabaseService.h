#pragma once

#include "data/database/FloorDataKind.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace vanrik {

class Floor;

// Stores the floors of the open project in the table Floors. Every statement runs on the
// calling thread; each write is one transaction.
class IFloorDatabaseService
{
public:
    virtual ~IFloorDatabaseService() = default;

    // Every floor not marked deleted, ordered by SortIndex, each with its raster loaded.
    // progress receives fractions from 0.1 + one step up to 0.9.
    virtual QCoro::Task<QList<std::shared_ptr<Floor>>> RestoreFloors(std::function<void(double)> progress = {},
                                                                     std::stop_token cancellation = {}) = 0;
    // Inserts f and stores its id; with the ordered floor list, renumbers it 1..n.
    virtual QCoro::Task<void> InsertFloor(Floor* f, const QList<std::shared_ptr<Floor>>* floors) = 0;
    virtual QCoro::Task<void> UpdateFloor(Floor* f) = 0;
    virtual QCoro::Task<void> UpdateFloorData(Floor* f, const QByteArray& data, FloorDataKind kind) = 0;
    virtual QCoro::Task<std::optional<QByteArray>> LoadBackground(Floor* floor) = 0;
    virtual QCoro::Task<std::optional<QByteArray>> LoadPDF(Floor* floor) = 0;
    virtual QCoro::Task<void> DeleteFloor(Floor* f) = 0;
    // True when the project file is open read-only: nothing is written back while loading.
    virtual bool IsReadOnly() const = 0;
    // Sets the floor's plain columns (name, order, paper size, kind, PDF name and time) to what the file holds,
    // after a write of them was refused.
    virtual void ShowStored(Floor&) {}
};

} // namespace vanrik
