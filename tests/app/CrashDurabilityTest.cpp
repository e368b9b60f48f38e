#include "app/PeerProcess.h"
#include "app/ProjectScopeSupport.h"
#include "common/MonotonicMs.h"
#include "common/PythonCsv.h"
#include "data/database/ProjectFileTestSupport.h"

#include <QSet>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <sqlite3.h>

using namespace vanrik;
using namespace vanrik::test;

// A peer process edits, migrates or backs up a project file on a disk folder and is killed with SIGKILL at a moment
// chosen by a fixed seed: right after an acknowledgement, in the middle of an edit, or while a backup holds the
// file. The file must then pass the integrity check, open through the normal path without any prompt but the stale
// lock's, and hold every edit the peer acknowledged.

namespace {

// The statements' rows of a connection, each row's columns as text (NULL as a null text).
std::vector<QStringList> rowsOf(sqlite3* db, const char* sql)
{
    std::vector<QStringList> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            row << (text ? QString::fromUtf8(text) : QString());
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
}

// "ok" and no dangling row, or what the checks say.
QString integrityCheck(const QString& path)
{
    sqlite3* db = nullptr;
    QString answer = QStringLiteral("cannot open");
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        const auto integrity = rowsOf(db, "PRAGMA integrity_check;");
        answer = integrity.empty() ? QString::fromUtf8(sqlite3_errmsg(db)) : integrity.front().value(0);
        if (answer == QStringLiteral("ok") && !rowsOf(db, "PRAGMA foreign_key_check;").empty())
            answer = QStringLiteral("foreign key violations");
    }
    sqlite3_close_v2(db);
    return answer;
}

// The open as the project page does it after a crash: the killed process left its lock file behind, the user is
// asked and unlocks, and the page opens again. Any other message fails the test.
std::shared_ptr<ServiceScope> reopen(ProjectHost& host, const QString& path)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto scope = host.root->CreateScope();
        const auto result = openProject(*scope, path, false);
        auto box = std::static_pointer_cast<FakeMessageBox>(GetRequiredService<IMessageBoxService>(scope.get()));
        if (result == DirectlyOpenProjectResult::Opened()) {
            EXPECT_TRUE(box->boxes.empty()) << box->boxes.front().message.toStdString();
            return scope;
        }
        EXPECT_TRUE(result.Retry) << result.toString().toStdString();
        // The stale lock: asked once, then told that it was unlocked.
        EXPECT_EQ(box->boxes.size(), 2u);
        EXPECT_TRUE(!box->boxes.empty() && box->boxes.front().okCancel);
        if (!result.Retry)
            break;
        ProjectServices::CloseProject(*scope);
    }
    ADD_FAILURE() << "the project did not open again";
    return nullptr;
}

// What the file holds, read as another program (or the next open) reads it.
struct StoredProject
{
    qint64 workFloor = 0;
    std::map<qint64, QStringList> elements; // id -> name, x, y on the work floor
    std::map<qint64, bool> manualZones;     // id -> its zones are set by hand
    std::set<QString> elementNames;
    std::map<qint64, QString> zones;         // id -> name; null when soft-deleted
    std::map<qint64, QPoint> zoneOrigins;    // id -> origin of its area on the work floor
    std::set<std::pair<qint64, qint64>> connections;
    std::set<std::pair<qint64, qint64>> zoneLinks;
    std::map<qint64, QString> floors;        // id -> name
    std::map<qint64, QString> planHashes;    // id -> hash of its plan, when it has one
    QString floorOrder;

    explicit StoredProject(const QString& path)
    {
        sqlite3* db = nullptr;
        // Read-write: the hot journal a kill leaves is rolled back as by any opener.
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path.toStdString();
            sqlite3_close_v2(db);
            return;
        }
        const auto point = [](const QString& text) {
            const QStringList xy = QString(text).remove(u'(').remove(u')').split(u';');
            return QPoint(qRound(xy.value(0).toDouble()), qRound(xy.value(1).toDouble()));
        };
        QStringList order;
        for (const auto& r : rowsOf(db, "SELECT Id, ShortName, PlanHash, length(Background) FROM Floors "
                                        "WHERE ShortName IS NOT '##vanrik-internal:Drawer' ORDER BY SortIndex, Id;")) {
            const qint64 id = r[0].toLongLong();
            floors[id] = r[1];
            if (!r[3].isNull())
                planHashes[id] = r[2];
            order << r[0];
            if (workFloor == 0 || id < workFloor)
                workFloor = id;
        }
        floorOrder = order.join(u',');
        for (const auto& r : rowsOf(db, "SELECT Id, Name, ZonesManualOverride FROM PlanElements;")) {
            elements[r[0].toLongLong()] = {r[1]};
            manualZones[r[0].toLongLong()] = r[2].toInt() > 0;
            elementNames.insert(r[1]);
        }
        const QByteArray locations =
            QStringLiteral("SELECT PlanElementId, Point FROM PlanElementLocation WHERE FloorId = %1;").arg(workFloor).toUtf8();
        for (const auto& r : rowsOf(db, locations.constData())) {
            const QPoint p = point(r[1]);
            elements[r[0].toLongLong()] << QString::number(p.x()) << QString::number(p.y());
        }
        for (const auto& r : rowsOf(db, "SELECT Id, Name, Deleted FROM Zones;"))
            zones[r[0].toLongLong()] = r[2].isNull() ? r[1] : QString();
        const QByteArray areas = QStringLiteral("SELECT Zone, Origin FROM Zones_Floors WHERE Floor = %1 AND Deleted IS NULL;")
                                     .arg(workFloor)
                                     .toUtf8();
        for (const auto& r : rowsOf(db, areas.constData()))
            zoneOrigins[r[0].toLongLong()] = point(r[1]);
        for (const auto& r : rowsOf(db, "SELECT s.PlanElementId, a.PlanElementId FROM Sensor_Actor_Connections c "
                                        "JOIN Sensors s ON s.Id = c.Sensor JOIN Actors a ON a.Id = c.Actor;"))
            connections.insert({r[0].toLongLong(), r[1].toLongLong()});
        for (const auto& r : rowsOf(db, "SELECT PlanElement, Zone FROM PlanElements_Zones_Connections;"))
            zoneLinks.insert({r[0].toLongLong(), r[1].toLongLong()});
        sqlite3_close_v2(db);
    }
};

// What the peer's acknowledgements promise about the file. The edits in flight when the kill came may or may not
// have reached the file; whatever they touched is left unchecked.
struct Promises
{
    std::map<qint64, QStringList> elements; // id -> number, x, y; empty when deleted
    std::map<qint64, QString> zones;        // id -> name; null when deleted
    std::map<qint64, QPoint> zoneOrigins;   // id -> origin of its area on the floor, once moved
    std::set<std::pair<qint64, qint64>> connections;
    std::set<std::pair<qint64, qint64>> zoneLinks; // element id, zone id: put into the zone by hand
    std::map<qint64, QString> floors;              // id -> name; null when deleted
    std::map<qint64, QString> plans;               // floor id -> hash of the plan imported last
    std::optional<QString> floorOrder;
    std::set<QString> imported;                    // numbers of elements a list import brought
    std::map<QString, int> exports;                // file -> records of the export written last
    std::set<qint64> uncertainElements;
    std::set<qint64> uncertainZones;
    std::set<qint64> uncertainZoneLinks; // elements whose zones were being set by hand
    std::set<qint64> uncertainFloors;
    std::optional<std::pair<qint64, qint64>> uncertainConnection;
    QSet<QString> uncertainExports; // an export shown just before the kill and one in flight may both be open
    bool orderUncertain = false;
    int acknowledged = 0;
    std::map<QString, int> kinds; // acknowledged edits by kind: the fact's tag, "+" when it created the thing

    explicit Promises(const QStringList& lines)
    {
        // Edits may overlap (one made while an import runs): an acknowledgement ends the edit it names, else the
        // oldest one that created something ("N").
        QStringList pending;
        for (const QString& line : lines) {
            if (line.startsWith(QStringLiteral("? "))) {
                pending << line.mid(2);
            } else if (line.startsWith(QStringLiteral("! "))) {
                const QString text = line.mid(2);
                const QStringList fact = text.split(u' ');
                qsizetype ended = -1;
                for (qsizetype i = 0; i < pending.size() && ended < 0; ++i)
                    if (text == pending[i] || text.startsWith(pending[i] + u' '))
                        ended = i;
                if (ended < 0)
                    ended = pending.indexOf(QStringLiteral("N"));
                apply(fact);
                ++kinds[fact[0] + (ended >= 0 && pending[ended] == QStringLiteral("N") ? QStringLiteral("+") : QString())];
                if (ended >= 0)
                    pending.removeAt(ended);
                ++acknowledged;
            }
        }
        for (const QString& inFlight : pending)
            leaveUnchecked(inFlight.split(u' '));
    }

    void leaveUnchecked(const QStringList& p)
    {
        const QString tag = p.value(0);
        const qint64 id = p.value(1).toLongLong();
        if (tag == QStringLiteral("E") || tag == QStringLiteral("D"))
            uncertainElements.insert(id);
        else if (tag == QStringLiteral("Z") || tag == QStringLiteral("ZD") || tag == QStringLiteral("ZM"))
            uncertainZones.insert(id);
        else if (tag == QStringLiteral("ZC"))
            uncertainZoneLinks.insert(id);
        else if (tag == QStringLiteral("C"))
            uncertainConnection = std::pair(id, p.value(2).toLongLong());
        else if (tag == QStringLiteral("F") || tag == QStringLiteral("FD") || tag == QStringLiteral("P"))
            uncertainFloors.insert(id);
        else if (tag == QStringLiteral("X"))
            uncertainExports.insert(p.value(1));
        // A floor made or deleted, or a move, changes the order of all floors.
        orderUncertain = orderUncertain || tag == QStringLiteral("N") || tag == QStringLiteral("FD")
                         || tag == QStringLiteral("FO");
    }

    void apply(const QStringList& f)
    {
        const qint64 id = f.value(1).toLongLong();
        if (f[0] == QStringLiteral("E"))
            elements[id] = f.mid(2);
        else if (f[0] == QStringLiteral("D"))
            elements[id] = {};
        else if (f[0] == QStringLiteral("C"))
            connections.insert({id, f.value(2).toLongLong()});
        else if (f[0] == QStringLiteral("Z"))
            zones[id] = f.value(2);
        else if (f[0] == QStringLiteral("ZD"))
            zones[id] = QString();
        else if (f[0] == QStringLiteral("ZM"))
            zoneOrigins[id] = QPoint(f.value(2).toInt(), f.value(3).toInt());
        else if (f[0] == QStringLiteral("ZC"))
            zoneLinks.insert({id, f.value(2).toLongLong()});
        else if (f[0] == QStringLiteral("F")) {
            floors[id] = f.value(2);
            if (f.size() > 3)
                floorOrder = f.value(3);
        } else if (f[0] == QStringLiteral("FD")) {
            floors[id] = QString();
            floorOrder = f.value(2);
        } else if (f[0] == QStringLiteral("FO"))
            floorOrder = f.value(1);
        else if (f[0] == QStringLiteral("P"))
            plans[id] = f.value(2);
        else if (f[0] == QStringLiteral("L"))
            for (const QString& number : f.mid(1))
                imported.insert(number);
        else if (f[0] == QStringLiteral("X"))
            exports[f.value(1)] = f.value(2).toInt();
    }

    bool zoneAlive(qint64 id) const
    {
        const auto it = zones.find(id);
        return it != zones.end() && !it->second.isNull() && !uncertainZones.contains(id);
    }

    bool alive(qint64 id) const
    {
        const auto it = elements.find(id);
        return it != elements.end() && !it->second.isEmpty() && !uncertainElements.contains(id);
    }

    // The promises the file breaks, one line each.
    QStringList brokenIn(const StoredProject& file) const
    {
        QStringList broken;
        const auto fail = [&broken](const QString& what) { broken << what; };
        for (const auto& [id, state] : elements) {
            if (uncertainElements.contains(id))
                continue;
            const auto stored = file.elements.find(id);
            if (state.isEmpty()) {
                if (stored != file.elements.end())
                    fail(QStringLiteral("deleted element %1 is back").arg(id));
            } else if (stored == file.elements.end()) {
                fail(QStringLiteral("element %1 is lost").arg(id));
            } else if (stored->second != state) {
                fail(QStringLiteral("element %1 is %2, not %3").arg(id).arg(stored->second.join(u' '), state.join(u' ')));
            }
        }
        for (const auto& [id, name] : zones) {
            if (uncertainZones.contains(id))
                continue;
            const auto stored = file.zones.find(id);
            if (name.isNull()) {
                if (stored != file.zones.end() && !stored->second.isNull())
                    fail(QStringLiteral("deleted zone %1 is back").arg(id));
                continue;
            }
            if (stored == file.zones.end() || stored->second != name) {
                fail(QStringLiteral("zone %1 is not %2").arg(id).arg(name));
                continue;
            }
            if (const auto moved = zoneOrigins.find(id); moved != zoneOrigins.end()) {
                const auto origin = file.zoneOrigins.find(id);
                if (origin == file.zoneOrigins.end() || origin->second != moved->second)
                    fail(QStringLiteral("zone %1 is not where it was moved to").arg(id));
            }
        }
        for (const auto& [elementId, zoneId] : zoneLinks) {
            if (!alive(elementId) || !zoneAlive(zoneId) || uncertainZoneLinks.contains(elementId))
                continue;
            if (!file.zoneLinks.contains({elementId, zoneId}) || !file.manualZones.at(elementId))
                fail(QStringLiteral("element %1 left zone %2 it was put in by hand").arg(elementId).arg(zoneId));
        }
        for (const auto& [sensorId, actuatorId] : connections) {
            if (!alive(sensorId) || !alive(actuatorId) || uncertainConnection == std::pair(sensorId, actuatorId))
                continue;
            if (!file.connections.contains({sensorId, actuatorId}))
                fail(QStringLiteral("connection %1 -> %2 is lost").arg(sensorId).arg(actuatorId));
        }
        for (const auto& [id, name] : floors) {
            if (uncertainFloors.contains(id))
                continue;
            const auto stored = file.floors.find(id);
            if (name.isNull()) {
                if (stored != file.floors.end())
                    fail(QStringLiteral("deleted floor %1 is back").arg(id));
            } else if (stored == file.floors.end() || stored->second != name) {
                fail(QStringLiteral("floor %1 is not %2").arg(id).arg(name));
            }
        }
        if (floorOrder && !orderUncertain && file.floorOrder != *floorOrder)
            fail(QStringLiteral("the floors are in the order %1, not %2").arg(file.floorOrder, *floorOrder));
        for (const auto& [id, hash] : plans) {
            const auto floor = floors.find(id);
            if (uncertainFloors.contains(id) || (floor != floors.end() && floor->second.isNull()))
                continue;
            const auto stored = file.planHashes.find(id);
            if (stored == file.planHashes.end() || stored->second != hash)
                fail(QStringLiteral("floor %1 lost its plan %2").arg(id).arg(hash));
        }
        for (const QString& number : imported)
            if (!file.elementNames.contains(number))
                fail(QStringLiteral("imported element %1 is lost").arg(number));
        for (const auto& [path, records] : exports) {
            if (uncertainExports.contains(path))
                continue;
            const auto rows = readCsvFileWithPython(path, QStringLiteral("utf-8-sig"), u';');
            if (int(rows.size()) != records)
                fail(QStringLiteral("export %1 has %2 records, not %3").arg(path).arg(rows.size()).arg(records));
        }
        return broken;
    }
};

// A project file of an old version with enough rows in the tables that its migrations rebuild that they take a
// while. Elements without a sensor or actuator row are not restored, so the filler stays out of the model.
void makeOldProject(const QString& path)
{
    QStringList rows;
    rows << QStringLiteral("INSERT INTO project(property, value) VALUES ('ProjectName', 'Altbau');");
    rows << QStringLiteral("INSERT INTO PlanElements(Name, InfoText) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                           "SELECT i + 1 FROM n WHERE i < 4000) SELECT 'Filler' || i, hex(randomblob(700)) FROM n;");
    makeProjectFile(path, 111, rows);
}

int countRows(const QString& path, const QString& sql)
{
    return sqliteCli(path, sql).toInt();
}

// Kills in CI; VANRIK_CRASH_KILLS asks for another number.
int killsToMake()
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("VANRIK_CRASH_KILLS", &ok);
    return ok && asked > 0 ? asked : 200;
}

// What a peer that counts an edit as made once shown reported before its kill at `killedAt`: the lines an edit shown
// in the last `recentMs` is left in flight by, and how long the shown edits took to reach the file (the ones not
// there yet at the kill, until the kill).
struct ShownEdits
{
    QStringList lines;
    int shown = 0;
    int recent = 0;
    qint64 longestUntilWritten = 0;
    QString longestFact;
    // The edits that took longer than `recentMs` from shown to in the file, by the kind of their fact.
    std::map<QString, int> slowByKind;

    ShownEdits(const QStringList& peerLines, qint64 killedAt, qint64 recentMs)
    {
        std::map<int, qint64> shownAt;
        std::map<int, qint64> writtenAt;
        std::map<int, QString> facts;
        for (qsizetype i = 0; i < peerLines.size(); ++i) {
            const QString& line = peerLines[i];
            if (line.startsWith(QStringLiteral("w "))) {
                const QStringList parts = line.split(u' ');
                writtenAt[parts.value(1).toInt()] = parts.value(2).toLongLong();
                continue;
            }
            if (line.startsWith(QStringLiteral("! "))) {
                // Killed before the peer said when: shown at the kill.
                const QString next = peerLines.value(i + 1);
                const qint64 at = next.startsWith(QStringLiteral("s ")) ? next.mid(2).toLongLong() : killedAt;
                shownAt[++shown] = at;
                facts[shown] = line.mid(2).left(40);
                if (killedAt - at < recentMs) {
                    ++recent;
                    continue;
                }
            }
            lines << line;
        }
        for (const auto& [n, at] : shownAt) {
            const auto written = writtenAt.find(n);
            const qint64 took = (written != writtenAt.end() ? written->second : killedAt) - at;
            if (took > recentMs)
                ++slowByKind[facts[n].section(u' ', 0, 0)];
            if (took > longestUntilWritten) {
                longestUntilWritten = took;
                longestFact = facts[n];
            }
        }
    }
};

// Reads the peer's lines until it begins opening (`begun` 0) or until its `begun`-th migration has begun.
bool readUntilMigrationBegun(PeerProcess& peer, int begun)
{
    int seen = 0;
    return peer.readUntil([&](const QString& line) {
        if (begun == 0)
            return line == QStringLiteral("opening");
        return line.startsWith(QStringLiteral("migration ")) && ++seen == begun;
    });
}

// Reads the peer's lines up to the `count`-th after it opened; false when it failed or ended before.
bool readUntilLineAfterOpening(PeerProcess& peer, int count)
{
    bool opened = false;
    bool failed = false;
    int lines = 0;
    const bool reached = peer.readUntil([&](const QString& line) {
        failed = line.startsWith(QStringLiteral("failed"));
        if (failed)
            return true;
        if (!opened) {
            opened = line == QStringLiteral("opened");
            return false;
        }
        return ++lines == count;
    });
    return reached && opened && !failed;
}

// The promises the file breaks after the kill, one line each; a file failing the integrity check fails the test and
// is counted.
QStringList brokenAfterKill(const QString& path, int kill, const Promises& promises, int& integrityFailures)
{
    QStringList lost;
    const QString integrity = integrityCheck(path);
    if (integrity != QStringLiteral("ok")) {
        ++integrityFailures;
        ADD_FAILURE() << "kill " << kill << ": " << integrity.toStdString();
        return lost;
    }
    for (const QString& broken : promises.brokenIn(StoredProject(path)))
        lost << QStringLiteral("kill %1: %2").arg(kill).arg(broken);
    return lost;
}

// More backups started than ended.
bool backupWasRunning(const QStringList& lines)
{
    const qsizetype started = lines.filter(QStringLiteral("backup started")).size();
    return started > lines.filter(QStringLiteral("backup ")).size() - started;
}

// Kills of the run where an edit counts as made once shown; VANRIK_CRASH_KILLS asks for another number.
int shownKillsToMake()
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("VANRIK_CRASH_KILLS", &ok);
    return ok && asked > 0 ? asked : 20;
}

} // namespace

TEST(CrashDurabilityTest, KilledAtRandomMomentsLosesNoAcknowledgedEdit)
{
    TempXdg xdg(diskTempFolder());
    ProjectHost host(LogLevel::Warning);
    const int kills = killsToMake();
    // A new project every so many kills, so the file stays of a size that opens quickly.
    constexpr int kKillsPerProject = 25;
    std::map<QString, int> kinds;
    int acknowledged = 0;
    int killedMidEdit = 0;
    int killedDuringBackup = 0;
    int integrityFailures = 0;
    QStringList lost;
    QString path;
    for (int kill = 0; kill < kills; ++kill) {
        const unsigned seed = unsigned(kill) + 1;
        if (kill % kKillsPerProject == 0)
            path = xdg.file(QStringLiteral("Werk %1.vanrik").arg(kill / kKillsPerProject));
        std::mt19937 rng(seed);
        // Any line of the peer's after it opened: an acknowledgement, the start of an edit, a backup's.
        const int killAfter = 1 + int(rng() % 70);
        PeerProcess peer({QStringLiteral("edits"), path, QString::number(seed),
                          kill % kKillsPerProject == 0 ? QStringLiteral("1") : QStringLiteral("0")});
        ASSERT_TRUE(readUntilLineAfterOpening(peer, killAfter)) << "kill " << kill << "\n" << peer.lines.join(u'\n').toStdString()
                                       << peer.errors().toStdString();
        peer.kill();
        ASSERT_TRUE(peer.lines.filter(QStringLiteral("failed")).isEmpty()) << peer.lines.join(u'\n').toStdString();

        const Promises promises(peer.lines);
        acknowledged += promises.acknowledged;
        for (const auto& [kind, n] : promises.kinds)
            kinds[kind] += n;
        if (!peer.lines.isEmpty() && peer.lines.last().startsWith(QStringLiteral("? ")))
            ++killedMidEdit;
        if (backupWasRunning(peer.lines))
            ++killedDuringBackup;
        lost << brokenAfterKill(path, kill, promises, integrityFailures);
    }
    // The last file opens through the open service as it is, and closes again.
    {
        auto scope = reopen(host, path);
        ASSERT_NE(scope, nullptr);
        ProjectServices::CloseProject(*scope);
    }
    std::cout << kills << " kills (" << killedMidEdit << " in the middle of an edit, " << killedDuringBackup
              << " while a backup ran), " << acknowledged << " acknowledged edits, " << lost.size() << " lost, "
              << integrityFailures << " files failing the integrity check" << std::endl
              << "by kind:";
    for (const auto& [kind, n] : kinds)
        std::cout << ' ' << kind.toStdString() << '=' << n;
    std::cout << std::endl;
    EXPECT_TRUE(lost.isEmpty()) << lost.join(u'\n').toStdString();
    EXPECT_EQ(integrityFailures, 0);
    // The kills must come after every kind of edit, or the checks above prove nothing for it.
    for (const char* kind : {"E+", "E", "C", "D", "Z+", "Z", "ZM", "ZC", "ZD", "F+", "F", "FD", "FO", "P", "L+", "X"})
        EXPECT_GT(kinds[QString::fromLatin1(kind)], 0) << "no acknowledged edit of kind " << kind;
    EXPECT_GT(killedMidEdit, 0);
}

TEST(CrashDurabilityTest, KilledWhileMigratingLeavesTheFileAsItWas)
{
    TempXdg xdg(diskTempFolder());
    const QString original = xdg.file(QStringLiteral("original.vanrik"));
    makeOldProject(original);
    const QByteArray before = fileHash(original);
    ProjectHost host(LogLevel::Warning);
    QStringList killedIn;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        const QString path = xdg.file(QStringLiteral("Altbau %1.vanrik").arg(seed));
        ASSERT_TRUE(QFile::copy(original, path));
        std::mt19937 rng(seed);
        // 0: during the backup before the first migration; else after that many migrations have begun.
        const int killAfter = int(rng() % 12);
        PeerProcess peer({QStringLiteral("migrate"), path});
        ASSERT_TRUE(readUntilMigrationBegun(peer, killAfter)) << peer.lines.join(u'\n').toStdString();
        peer.kill();
        const auto begunLines = peer.lines.filter(QStringLiteral("migration "));
        killedIn << (begunLines.isEmpty() ? QStringLiteral("backup") : begunLines.last().mid(10));
        // A migration either took the file's place whole or did not touch it.
        const QString version = sqliteCli(path, QStringLiteral("PRAGMA user_version;"));
        if (version != QStringLiteral("305")) {
            EXPECT_EQ(fileHash(path), before) << "seed " << seed << " left version " << version.toStdString();
        }

        // Twice, at once: the second open's backup must not replace the first's.
        for (int open = 0; open < 2; ++open) {
            auto scope = reopen(host, path);
            ASSERT_NE(scope, nullptr) << "seed " << seed;
            ProjectServices::CloseProject(*scope);
        }
        EXPECT_EQ(integrityCheck(path), QStringLiteral("ok"));
        EXPECT_EQ(sqliteCli(path, QStringLiteral("PRAGMA user_version;")), QStringLiteral("305"));
        EXPECT_EQ(countRows(path, QStringLiteral("SELECT count(*) FROM PlanElements WHERE Name LIKE 'Filler%' "
                                                 "AND length(InfoText) = 1400;")),
                  4000);
        EXPECT_EQ(sqliteCli(path, QStringLiteral("SELECT Value FROM Project WHERE Property = 'ProjectName';")),
                  QStringLiteral("Altbau"));
        // Every file under a backup name is a complete backup of the file as it was before migrating: a kill leaves
        // no part of a copy, and no empty name, behind.
        int complete = 0;
        for (const QString& name : QDir(xdg.path()).entryList({QStringLiteral("Altbau %1 *.vanrik").arg(seed)})) {
            const QString backup = xdg.file(name);
            EXPECT_EQ(integrityCheck(backup), QStringLiteral("ok")) << name.toStdString();
            EXPECT_EQ(sqliteCli(backup, QStringLiteral("PRAGMA user_version; SELECT count(*) FROM project WHERE "
                                                       "Property = 'MarkedAsFinal';")),
                      QStringLiteral("111\n1"))
                << name.toStdString();
            ++complete;
        }
        EXPECT_GE(complete, 1) << "seed " << seed;
        EXPECT_FALSE(QFileInfo::exists(ProjectDatabase::WorkingCopyPathFor(path)));
    }
    std::cout << "killed after the beginning of: " << killedIn.join(u' ').toStdString() << std::endl;
}

TEST(CrashDurabilityTest, KilledWhileBackingUpLeavesTheProjectUntouched)
{
    TempXdg xdg(diskTempFolder());
    const QString path = xdg.file(QStringLiteral("Lager.vanrik"));
    {
        PeerProcess writer({QStringLiteral("edits"), path, QStringLiteral("77"), QStringLiteral("1")});
        int acks = 0;
        ASSERT_TRUE(writer.readUntil([&](const QString& line) { return line.startsWith(u'!') && ++acks == 60; }));
        writer.kill();
    }
    ProjectHost host(LogLevel::Warning);
    {
        auto scope = reopen(host, path);
        ASSERT_NE(scope, nullptr);
        ProjectServices::CloseProject(*scope);
    }
    const QString elementsSql = QStringLiteral("SELECT count(*) || ' ' || total(length(Name)) FROM PlanElements;");
    const QString before = sqliteCli(path, elementsSql);
    std::vector<int> finished;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        std::mt19937 rng(seed);
        const int killAfter = 1 + int(rng() % 4);
        PeerProcess peer({QStringLiteral("backup"), path});
        int backups = 0;
        ASSERT_TRUE(peer.readUntil([&](const QString& line) {
            return line.startsWith(QStringLiteral("backup ")) && ++backups == killAfter;
        })) << peer.lines.join(u'\n').toStdString();
        peer.kill();
        finished.push_back(int(peer.lines.filter(QStringLiteral("backup ")).size()));
        EXPECT_EQ(integrityCheck(path), QStringLiteral("ok")) << "seed " << seed;
        EXPECT_EQ(sqliteCli(path, elementsSql), before) << "seed " << seed;
    }
    std::cout << "backups finished before the kill:";
    for (int n : finished)
        std::cout << ' ' << n;
    std::cout << std::endl;
    auto scope = reopen(host, path);
    ASSERT_NE(scope, nullptr);
    ProjectServices::CloseProject(*scope);
    EXPECT_EQ(integrityCheck(path), QStringLiteral("ok"));
    // The partial copies the kills left are gone once the project is opened again.
    EXPECT_EQ(QDir(xdg.path()).entryList({QStringLiteral("~$Lager *")}, QDir::Files | QDir::Hidden | QDir::System),
              QStringList());
    // Every file under a backup name is a complete copy, each under a name of its own; the kills left no part of a
    // copy and no empty name behind.
    const QStringList backups = QDir(xdg.path()).entryList({QStringLiteral("Lager *.vanrik")});
    EXPECT_GE(backups.size(), 5);
    for (const QString& name : backups) {
        EXPECT_EQ(integrityCheck(xdg.file(name)), QStringLiteral("ok")) << name.toStdString();
        EXPECT_EQ(sqliteCli(xdg.file(name), QStringLiteral("SELECT count(*) FROM project WHERE Property = 'MarkedAsFinal';")),
                  QStringLiteral("1"))
            << name.toStdString();
    }
}

// A kill while a new project is made leaves nothing under the project's name (or the whole project, were it
// complete); a second creation of it removes what the first left beside it.
TEST(CrashDurabilityTest, KilledWhileCreatingAProjectLeavesNoHalfMadeFile)
{
    TempXdg xdg(diskTempFolder());
    ProjectHost host(LogLevel::Warning);
    int nothingThere = 0;
    // Killed as the creation begins, and after some of its migrations have begun.
    const int killsAfterMigrations[] = {0, 4, 30};
    for (unsigned seed = 1; seed <= std::size(killsAfterMigrations); ++seed) {
        const QString name = QStringLiteral("Neu %1.vanrik").arg(seed);
        const QString path = xdg.file(name);
        PeerProcess peer({QStringLiteral("edits"), path, QString::number(seed), QStringLiteral("1")});
        const int killAfter = killsAfterMigrations[seed - 1];
        ASSERT_TRUE(readUntilMigrationBegun(peer, killAfter)) << peer.lines.join(u'\n').toStdString();
        peer.kill();
        if (QFileInfo::exists(path)) {
            EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal"))) << "seed " << seed;
            EXPECT_EQ(integrityCheck(path), QStringLiteral("ok")) << "seed " << seed;
            EXPECT_EQ(sqliteCli(path, QStringLiteral("PRAGMA user_version;")), QStringLiteral("305")) << "seed " << seed;
        } else {
            ++nothingThere;
        }
        // Made again, as a user would after the crash (the killed process's lock is unlocked when asked).
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto scope = host.root->CreateScope();
            const auto result = openProject(*scope, path, true);
            ProjectServices::CloseProject(*scope);
            if (result == DirectlyOpenProjectResult::Opened())
                break;
            ASSERT_TRUE(result.Retry) << result.toString().toStdString();
        }
        EXPECT_EQ(QDir(xdg.path()).entryList({QStringLiteral("*Neu %1.vanrik*").arg(seed)},
                                             QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{name})
            << "seed " << seed;
    }
    EXPECT_GT(nothingThere, 0);
}

// Edits at a user's pace while a backup of a project of some megabytes runs beside them all the time, each counted as
// made once the model holds it: every kill leaves a whole file. How long an edit takes from shown to in the file, and
// what a kill lost of the edits shown more than a tenth of a second before it, depend on the disk: they are printed
// (the kills that end edits the peer had waited for are counted by the test above).
TEST(CrashDurabilityTest, KilledWhileABackupRunsCountsTheEditsShownBeforeTheyWereWritten)
{
    TempXdg xdg(diskTempFolder());
    const int kills = shownKillsToMake();
    constexpr int kKillsPerProject = 25;
    constexpr qint64 kRecentMs = 100;
    int shown = 0;
    int recent = 0;
    qint64 longestUntilWritten = 0;
    QString longestFact;
    int killedDuringBackup = 0;
    int integrityFailures = 0;
    std::map<QString, int> slowByKind;
    QStringList lostOfShown;
    for (int kill = 0; kill < kills; ++kill) {
        const unsigned seed = 5000 + unsigned(kill);
        const QString name = QStringLiteral("Halle %1").arg(kill / kKillsPerProject);
        const QString path = xdg.file(name + QStringLiteral(".vanrik"));
        std::mt19937 rng(seed);
        const int killAfter = 1 + int(rng() % 120);
        PeerProcess peer({QStringLiteral("edits"), path, QString::number(seed),
                          kill % kKillsPerProject == 0 ? QStringLiteral("1") : QStringLiteral("0"),
                          QStringLiteral("shown")});
        ASSERT_TRUE(readUntilLineAfterOpening(peer, killAfter)) << "kill " << kill << "\n" << peer.lines.join(u'\n').toStdString()
                                       << peer.errors().toStdString();
        const qint64 killedAt = monotonicMs();
        peer.kill();
        ASSERT_TRUE(peer.lines.filter(QStringLiteral("failed")).isEmpty()) << peer.lines.join(u'\n').toStdString();

        const ShownEdits edits(peer.lines, killedAt, kRecentMs);
        shown += edits.shown;
        recent += edits.recent;
        if (edits.longestUntilWritten > longestUntilWritten) {
            longestUntilWritten = edits.longestUntilWritten;
            longestFact = edits.longestFact;
        }
        for (const auto& [kind, n] : edits.slowByKind)
            slowByKind[kind] += n;
        if (backupWasRunning(peer.lines))
            ++killedDuringBackup;
        lostOfShown << brokenAfterKill(path, kill, Promises(edits.lines), integrityFailures);
        // The backups are not looked at; they would fill the disk.
        for (const QString& backup : QDir(xdg.path()).entryList({name + QStringLiteral(" *.vanrik")}))
            QFile::remove(xdg.file(backup));
    }
    std::cout << kills << " kills (" << killedDuringBackup << " while a backup ran), " << shown
              << " edits counted as made once shown, " << recent << " of them shown in the last " << kRecentMs
              << " ms before a kill; longest from shown to in the file: " << longestUntilWritten
              << " ms (" << longestFact.toStdString() << "); lost of what was shown more than " << kRecentMs
              << " ms before a kill: " << lostOfShown.size()
              << ", files failing the integrity check: " << integrityFailures << "; in the file later than " << kRecentMs
              << " ms after shown, by kind:";
    for (const auto& [kind, n] : slowByKind)
        std::cout << ' ' << kind.toStdString() << '=' << n;
    std::cout << std::endl;
    for (const QString& line : lostOfShown)
        std::cout << "shown, not yet written: " << line.toStdString() << std::endl;
    EXPECT_EQ(integrityFailures, 0);
    EXPECT_GT(killedDuringBackup, 0);
}
