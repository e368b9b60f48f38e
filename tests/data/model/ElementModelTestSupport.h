#pragma once

#include "data/model/Actor.h"
#include "data/model/Actortype.h"
#include "data/model/Floor.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IZoneRepository.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace vanrik::test {

inline std::shared_ptr<Sensortype> sensorType(const QString& abbreviation = QStringLiteral("RM"))
{
    auto t = std::make_shared<Sensortype>();
    t->setName(QStringLiteral("Rauchmelder"));
    t->setAbbreviation(abbreviation);
    return t;
}

inline std::shared_ptr<Actortype> actorType(const QString& abbreviation = QStringLiteral("BSK"))
{
    auto t = std::make_shared<Actortype>();
    t->setName(QStringLiteral("Brandschutzklappe"));
    t->setAbbreviation(abbreviation);
    return t;
}

inline std::shared_ptr<Floor> floorWithId(qint64 id, const QString& name = QStringLiteral("EG"))
{
    auto f = std::make_shared<Floor>(name);
    f->SetId(id);
    return f;
}

// A square zone with its corner at origin and the given edge, on one floor whose storage and
// canvas units coincide.
inline std::shared_ptr<Zone> squareZone(const std::shared_ptr<Floor>& floor, const QString& name, float x, float y,
                                        float edge, qint64 id = 0)
{
    auto zone = std::make_shared<Zone>(name);
    auto area = zone->AddNewZoneArea(floor, QVector2D(x, y));
    area->SetPoints({QVector2D(0, 0), QVector2D(edge, 0), QVector2D(edge, edge), QVector2D(0, edge)});
    if (id != 0)
        zone->SetId(id);
    return zone;
}

// The zones of a project, as the element model asks for them.
class FakeZoneRepository : public IZoneRepository
{
public:
    std::vector<std::shared_ptr<Zone>> zones;

    QList<std::shared_ptr<Zone>> GetList(const Floor* floor) const override
    {
        QList<std::shared_ptr<Zone>> list;
        for (const auto& z : zones) {
            if (!z->IsDeleted() && (!floor || z->IsOnFloor(floor)))
                list.append(z);
        }
        return list;
    }
    std::shared_ptr<Zone> GetById(qint64 id) const override
    {
        for (const auto& z : zones) {
            if (z->Id() == id && !z->IsDeleted())
                return z;
        }
        return nullptr;
    }

    // Storage is not needed by the element model.
    QCoro::Task<void> RestoreZones(const QList<std::shared_ptr<Floor>>&) override { co_return; }
    QCoro::Task<void> AddZone(std::shared_ptr<Zone> zone) override
    {
        zones.push_back(zone);
        co_return;
    }
    QList<std::shared_ptr<Zone>> DeletedZones() const override { return {}; }
    QCoro::Task<void> SoftDeleteZone(std::shared_ptr<Zone>) override { co_return; }
    QCoro::Task<void> UndeleteZone(std::shared_ptr<Zone>) override { co_return; }
    QCoro::Task<void> RestoreLastDeletedZone() override { co_return; }
    QCoro::Task<void> Remove(std::shared_ptr<Zone>) override { co_return; }
    QCoro::Task<void> DeleteZonesOnFloor(const Floor*) override { co_return; }
    void AttachZone(const std::shared_ptr<Zone>&) override {}
    void DetachZone(const std::shared_ptr<Zone>&) override {}
};

// Records the property names an object announces.
struct PropertyLog
{
    explicit PropertyLog(ObservableObject& o)
        : connection(o.PropertyChanged.connect([this](const QString& n) { names.append(n); }))
    {
    }
    bool has(const char* name) const { return names.contains(QLatin1String(name)); }
    int count(const char* name) const { return int(names.count(QLatin1String(name))); }
    QStringList names;
    ScopedConnection connection;
};

} // namespace vanrik::test
