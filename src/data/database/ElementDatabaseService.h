#pragma once

#include "data/database/GenericDatabaseService.h"
#include "data/database/IElementDatabaseService.h"
#include "data/model/VanrikColor.h"
#include "sqlite/PreparedStatement.h"
#include "utility/Errors.h"
#include "utility/IClock.h"
#include "utility/ILogger.h"
#include "utility/Signal.h"
#include "utility/collections/CollectionChange.h"

#include <QStringList>
#include <atomic>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace vanrik {

class Actor;
class PlanElementType;

class ILoginService;
class IVanrikTelemetry;
class Zone;

// The element database service of one open project.
//
// Write-through: from the end of an element's insert (or its load) until its delete, every change
// of a stored property is written on the thread that made the change: at once, or, while another unit
// holds the file, the moment it lets go, before anything later (IDatabase::Write). Nobody waits for it;
// a refused write puts the element back to what the file holds, and the failure goes to the handler of
// unhandled failures (a failed position write only to crash reporting). Connection changes join an open
// group transaction.
//
// A sensor's connections are written from what changed since their last write, as long as the file is known to
// hold that write; after the load, a change made while nothing is written, a change that does not say what
// changed, or a write that was rolled back (or may still be, inside somebody else's unit), the next write compares
// the set with the stored rows instead.
class ElementDatabaseService : public IElementDatabaseService, public GenericDatabaseService
{
public:
    // telemetry may be null; clock and logger default to the system clock and no logging.
    ElementDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<ILoginService> loginService,
                           std::shared_ptr<IVanrikTelemetry> telemetry = nullptr,
                           std::shared_ptr<IClock> clock = nullptr, std::shared_ptr<ILogger> logger = nullptr);
    ~ElementDatabaseService() override;

    QCoro::Task<std::vector<Ptr>> LoadPlanElements(std::vector<std::shared_ptr<Sensortype>> sensortypes,
                                                   std::vector<std::shared_ptr<Actortype>> actortypes,
                                                   QList<std::shared_ptr<Floor>> floors,
                                                   IZoneRepository* zoneRepo) override;
    ElementsLeftOut LeftOutAtLoad() const override { return m_leftOut; }
    QCoro::Task<void> InsertPlanElement(Ptr element) override;
    QCoro::Task<void> DeletePlanElement(Ptr elem) override;

    void SaveLocation(const PlanElement& element, const Floor& floor) override;
    void RemoveUnusedFloors(const PlanElement& element) override;
    void UpdateRelatedElements(const Sensor& sensor) override;
    QCoro::Task<void> WriteConnectionsAsOneUnit(std::vector<std::shared_ptr<Sensor>> sensors) override;

    void AddChangedListeners(const Ptr& element) override;
    void ReleaseChangedListeners(const PlanElement* element) override;

    bool IsReadOnly() const override;
    bool WriteThroughSuspended() const override { return m_writeThroughSuspended; }
    void setWriteThroughSuspended(bool value) override { m_writeThroughSuspended = value; }

    void BeginBundledTransaction() override;
    QCoro::Task<void> CommitBundledTransaction() override;
    bool GroupTransactionOpen() const override { return m_groupTransactionOpen; }

    std::vector<qint64> GetElementIdsByName(const QString& name) override;

    void BeginDeferredWrites() override { ++m_deferDepth; }
    QCoro::Task<void> FlushDeferredWrites() override;
    bool WritesDeferred() const override { return m_deferDepth > 0; }

    // The property names whose change rewrites the element's whole row.
    static const QStringList& RowPropertyNames();

private:
    // What the file is known to hold of one sensor's connections. In step: the stored rows matched the sensor's set
    // when its last connection write ran, that write can no longer be undone without this service hearing of it,
    // and every change of the set since then is in `changes`. Out of step, the next write compares the set with the
    // stored rows.
    struct ConnectionLedger
    {
        bool inStep = false;
        // The net changes since the last write: the actuator and whether it was added (or removed).
        std::vector<std::pair<std::shared_ptr<Actor>, bool>> changes;
        // How many of the changes are removals: an addition looks for its own removal only when there is one.
        std::size_t removals = 0;
        // The set's size after the last change noted: an announced addition that left the size as it was (a batch
        // may list what the set had already) changed nothing.
        int count = 0;

        void forget()
        {
            inStep = false;
            changes.clear();
            removals = 0;
        }
        void note(const std::shared_ptr<Actor>& actuator, bool added);
    };
    // The statements of one unit's connection writes, prepared once for all its sensors.
    struct ConnectionStatements
    {
        std::unique_ptr<IPreparedStatement> insert;
    };

    // Brings the stored connections of the sensor to its set: from the changes since its last write when it is in
    // step (and compare is not asked for), else by comparing with the stored rows.
    void writeConnections(const Sensor& sensor, ConnectionStatements& statements, bool compare = false);
    void compareConnections(const Sensor& sensor, ConnectionStatements& statements);
    void insertConnection(qint64 sensorId, qint64 actorId, ConnectionStatements& statements);
    void onConnectionsChanged(const PlanElement* sensor, const CollectionChange<std::shared_ptr<Actor>>& change);
    // The sensors' next writes compare with the stored rows (a unit that wrote them was rolled back).
    void forgetLedgers(const std::vector<std::weak_ptr<PlanElement>>& sensors);
    void skipUnreadableElement(qint64 elementId, const VanrikError& failure);
    void skipUnknownType(qint64 elementId, const NText& type);

    struct Listeners
    {
        ScopedConnection properties;
        ScopedConnection zones;
        ScopedConnection connections;
        ConnectionLedger ledger;
    };

    IDatabase& db() const { return Database(); }
    // What a deferred element still has to write.
    struct PendingWrites
    {
        std::weak_ptr<PlanElement> element;
        bool row = false;
        bool sensorColumns = false;
        bool actorColumn = false;
        bool positions = false;
        bool connections = false;
    };
    // The insert statements of one unit, prepared once for all its elements.
    struct InsertStatements
    {
        std::unique_ptr<IPreparedStatement> element;
        std::unique_ptr<IPreparedStatement> location;
        std::unique_ptr<IPreparedStatement> sensor;
        std::unique_ptr<IPreparedStatement> actor;
        // The identifier text of each type met so far: a unit has thousands of elements of a handful of types.
        std::vector<std::pair<const PlanElementType*, QString>> typeIdentifiers;
        const QString& identifierOf(const PlanElementType& type);
        // The alarm colours met so far, as text (nearly every new sensor has the default one).
        std::vector<std::pair<VanrikColor, QString>> colors;
        const QString& textOf(const VanrikColor& color);
    };
    // The element's row names (not its values) give the insert's parameter names.
    InsertStatements prepareInserts(const PlanElement& sample);
    void insertRows(PlanElement& element, InsertStatements& statements);
    void forgetInsert(PlanElement& element);
    void stampChange(PlanElement& element, const QString& name);
    void deferChange(const Ptr& element, const QString& name, bool sensor, bool actor);
    void onElementPropertyChanged(const std::weak_ptr<PlanElement>& weak, const QString& name);
    void onZonesChanged(const std::weak_ptr<PlanElement>& weak, const CollectionChange<std::shared_ptr<Zone>>& change);
    // Writes one unit through the project's write queue; a unit that outlives this service writes nothing.
    QCoro::Task<void> write(std::function<void()> unit, std::function<void()> rolledBack = {});
    // Writes one unit of the element's write-through; when the file refuses it, the element shows again what the
    // file holds, and the failure passes on.
    QCoro::Task<void> writeThrough(Ptr element, std::function<void()> unit);
    void showStored(PlanElement& element) noexcept;
    // The values of the element's whole-row update.
    SQLiteParameters rowUpdateParameters(const PlanElement& element);
    QCoro::Task<void> WriteRow(Ptr element, QString name);
    QCoro::Task<void> WriteSensorColumns(Ptr element);
    QCoro::Task<void> WriteActorColumn(Ptr element);
    QCoro::Task<void> WritePositions(Ptr element);
    QCoro::Task<void> WriteConnections(Ptr element);
    QCoro::Task<void> WriteZoneLink(Ptr element, CollectionChange<std::shared_ptr<Zone>> change);

    // False once the service is gone; write units that outlive it look here.
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
    std::shared_ptr<ILoginService> m_loginService;
    std::shared_ptr<IVanrikTelemetry> m_telemetry;
    std::shared_ptr<IClock> m_clock;
    std::shared_ptr<ILogger> m_logger;
    bool m_writeThroughSuspended = false;
    bool m_groupTransactionOpen = false;
    // The sensors whose connections changed in the open bundle, written together when it ends.
    std::vector<Ptr> m_bundledSensors;
    std::unordered_map<const PlanElement*, Listeners> m_listeners;
    // Row ids of the actuators loaded or inserted through this service. Connection rows to any
    // other actuator (one skipped at load because its type is missing) are never touched.
    std::unordered_set<qint64> m_knownActorIds;
    ElementsLeftOut m_leftOut;
    // Children loaded without their parent, whose row could not be read: the parent id their row names, by
    // their own row id.
    std::unordered_map<qint64, qint64> m_parentsNotLoaded;
    int m_deferDepth = 0;
    bool m_bundleDeferred = false;
    std::vector<Ptr> m_pendingInserts;
    std::unordered_set<const PlanElement*> m_pendingInsertSet;
    std::vector<PendingWrites> m_pendingWrites;
    std::unordered_map<const PlanElement*, std::size_t> m_pendingWriteIndex;
};

} // namespace vanrik
