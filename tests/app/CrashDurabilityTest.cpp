#include "app/PeerProcess.h"
#include "app/ProjectScopeSupport.h"
#include "data/database/ProjectFileTestSupport.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"

#include <QDir>
#include <QFile>
#include <map>
#include <random>
#include <set>
#include <sqlite3.h>

using namespace vanrik;
using namespace vanrik::test;

// A peer process edits, migrates or backs up a project file and is killed with SIGKILL at a point chosen by a fixed
// seed. The file must then open through the normal path without any prompt but the stale lock's, pass the
// integrity check, and hold every edit the peer acknowledged.

namespace {

QString integrityCheck(const QString& path)
{
    sqlite3* db = nullptr;
    QString answer = QStringLiteral("cannot open");
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        else
            answer = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(statement);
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

// What the peer's acknowledgements promise about the file. The one edit in flight when the kill came may or may not
// have reached the file; whatever it touched is left unchecked.
struct Promises
{
    std::map<qint64, QStringList> elements; // id -> number, x, y; empty when deleted
    std::map<qint64, QString> zones;        // id -> name; null when deleted
    std::map<qint64, QPoint> zoneOrigins;   // id -> origin of its area on the floor, once moved
    std::set<std::pair<qint64, qint64>> connections;
    std::set<std::pair<qint64, qint64>> zoneLinks; // element id, zone id: put into the zone by hand
    std::set<qint64> uncertainElements;
    std::set<qint64> uncertainZones;
    std::set<qint64> uncertainZoneLinks; // elements whose zones were being set by hand
    std::optional<std::pair<qint64, qint64>> uncertainConnection;
    int acknowledged = 0;
    std::map<QString, int> kinds; // acknowledged edits by kind: the fact's tag, "+" when it created the thing

    explicit Promises(const QStringList& lines)
    {
        QString pending;
        for (const QString& line : lines) {
            if (line.startsWith(QStringLiteral("? "))) {
                pending = line.mid(2);
            } else if (line.startsWith(QStringLiteral("! "))) {
                const QStringList fact = line.mid(2).split(u' ');
                apply(fact);
                ++kinds[fact[0] + (pending == QStringLiteral("N") ? QStringLiteral("+") : QString())];
                pending.clear();
                ++acknowledged;
            }
        }
        const QStringList p = pending.split(u' ');
        if (p.value(0) == QStringLiteral("E") || p.value(0) == QStringLiteral("D"))
            uncertainElements.insert(p.value(1).toLongLong());
        else if (p.value(0) == QStringLiteral("Z") || p.value(0) == QStringLiteral("ZD")
                 || p.value(0) == QStringLiteral("ZM"))
            uncertainZones.insert(p.value(1).toLongLong());
        else if (p.value(0) == QStringLiteral("ZC"))
            uncertainZoneLinks.insert(p.value(1).toLongLong());
        else if (p.value(0) == QStringLiteral("C"))
            uncertainConnection = std::pair(p.value(1).toLongLong(), p.value(2).toLongLong());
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

    void checkAgainst(ServiceScope& scope) const
    {
        auto elementRepository = get<IElementRepository>(scope);
        auto zoneRepository = get<IZoneRepository>(scope);
        const auto floor = get<IFloorRepository>(scope)->AllFloors().last();
        for (const auto& [id, state] : elements) {
            if (uncertainElements.contains(id))
                continue;
            const auto element = elementRepository->GetElementById(id);
            if (state.isEmpty()) {
                EXPECT_EQ(element, nullptr) << "deleted element " << id << " is back";
                continue;
            }
            ASSERT_NE(element, nullptr) << "element " << id << " is lost";
            const QVector2D p = element->GetPosition(floor.get());
            EXPECT_EQ(QStringList({element->Number().value_or(QString()), QString::number(qRound(p.x())),
                                   QString::number(qRound(p.y()))}),
                      state)
                << "element " << id;
        }
        for (const auto& [id, name] : zones) {
            if (uncertainZones.contains(id))
                continue;
            const auto zone = zoneRepository->GetById(id);
            if (name.isNull()) {
                EXPECT_EQ(zone, nullptr) << "deleted zone " << id << " is back";
                continue;
            }
            ASSERT_NE(zone, nullptr) << "zone " << id << " is lost";
            EXPECT_EQ(zone->Name(), name);
            if (const auto moved = zoneOrigins.find(id); moved != zoneOrigins.end()) {
                const auto area = zone->GetFirstZoneArea(floor.get());
                ASSERT_NE(area, nullptr) << "zone " << id << " lost its area";
                EXPECT_EQ(QPoint(qRound(area->OriginStorage().x()), qRound(area->OriginStorage().y())), moved->second)
                    << "zone " << id << " is not where it was moved to";
            }
        }
        for (const auto& [elementId, zoneId] : zoneLinks) {
            if (!alive(elementId) || !zoneAlive(zoneId) || uncertainZoneLinks.contains(elementId))
                continue;
            const auto element = elementRepository->GetElementById(elementId);
            ASSERT_NE(element, nullptr);
            EXPECT_TRUE(element->ZonesManualOverride()) << "element " << elementId << " lost its zones set by hand";
            EXPECT_TRUE(std::ranges::any_of(element->Zones().items(),
                                            [&](const auto& z) { return z->Id() == zoneId; }))
                << "element " << elementId << " left zone " << zoneId;
        }
        for (const auto& [sensorId, actuatorId] : connections) {
            if (!alive(sensorId) || !alive(actuatorId) || uncertainConnection == std::pair(sensorId, actuatorId))
                continue;
            auto sensor = std::dynamic_pointer_cast<Sensor>(elementRepository->GetElementById(sensorId));
            ASSERT_NE(sensor, nullptr);
            const auto related = sensor->RelatedElements().toVector();
            EXPECT_TRUE(std::ranges::any_of(related, [&](const auto& a) { return a->PlanElementId() == actuatorId; }))
                << "connection " << sensorId << " -> " << actuatorId << " is lost";
        }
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

} // namespace

TEST(CrashDurabilityTest, KilledWhileEditingLosesNoAcknowledgedEdit)
{
    TempXdg xdg;
    const QString path = xdg.file(QStringLiteral("Werk.vanrik"));
    ProjectHost host(LogLevel::Warning);
    std::vector<int> acknowledged;
    std::map<QString, int> kinds;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(seed);
        const int killAfter = 2 + int(rng() % 40);
        PeerProcess peer({QStringLiteral("edits"), path, QString::number(seed), seed == 1 ? QStringLiteral("1")
                                                                                         : QStringLiteral("0")});
        int acks = 0;
        const bool reached = peer.readUntil([&](const QString& line) {
            return line.startsWith(QStringLiteral("! ")) && ++acks == killAfter;
        });
        ASSERT_TRUE(reached) << peer.lines.join(u'\n').toStdString() << peer.errors().toStdString();
        peer.kill();

        const Promises promises(peer.lines);
        acknowledged.push_back(promises.acknowledged);
        for (const auto& [kind, n] : promises.kinds)
            kinds[kind] += n;
        auto scope = reopen(host, path);
        ASSERT_NE(scope, nullptr) << "seed " << seed;
        promises.checkAgainst(*scope);
        ProjectServices::CloseProject(*scope);
        ASSERT_EQ(integrityCheck(path), QStringLiteral("ok")) << "seed " << seed;
    }
    std::cout << "acknowledged edits per kill:";
    for (int n : acknowledged)
        std::cout << ' ' << n;
    std::cout << std::endl << "by kind:";
    for (const auto& [kind, n] : kinds)
        std::cout << ' ' << kind.toStdString() << '=' << n;
    std::cout << std::endl;
    // The kills must come after every kind of edit on elements and zones, or the checks above prove nothing for it:
    // created, moved or renamed, connected, deleted.
    for (const char* kind : {"E+", "E", "C", "D", "Z+", "Z", "ZM", "ZC", "ZD"})
        EXPECT_GT(kinds[QString::fromLatin1(kind)], 0) << "no acknowledged edit of kind " << kind;
}

TEST(CrashDurabilityTest, KilledWhileMigratingLeavesAFileThatMigratesAgain)
{
    TempXdg xdg;
    const QString original = xdg.file(QStringLiteral("original.vanrik"));
    makeOldProject(original);
    ProjectHost host(LogLevel::Warning);
    QStringList killedIn;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        const QString path = xdg.file(QStringLiteral("Altbau %1.vanrik").arg(seed));
        ASSERT_TRUE(QFile::copy(original, path));
        std::mt19937 rng(seed);
        // 0: during the backup before the first migration; else after that many migrations have begun.
        const int killAfter = int(rng() % 12);
        PeerProcess peer({QStringLiteral("migrate"), path});
        int begun = 0;
        ASSERT_TRUE(peer.readUntil([&](const QString& line) {
            if (killAfter == 0)
                return line == QStringLiteral("opening");
            return line.startsWith(QStringLiteral("migration ")) && ++begun == killAfter;
        })) << peer.lines.join(u'\n').toStdString();
        peer.kill();
        const auto begunLines = peer.lines.filter(QStringLiteral("migration "));
        killedIn << (begunLines.isEmpty() ? QStringLiteral("backup") : begunLines.last().mid(10));

        auto scope = reopen(host, path);
        ASSERT_NE(scope, nullptr) << "seed " << seed;
        ProjectServices::CloseProject(*scope);
        EXPECT_EQ(integrityCheck(path), QStringLiteral("ok"));
        EXPECT_EQ(sqliteCli(path, QStringLiteral("PRAGMA user_version;")), QStringLiteral("305"));
        EXPECT_EQ(countRows(path, QStringLiteral("SELECT count(*) FROM PlanElements WHERE Name LIKE 'Filler%' "
                                                 "AND length(InfoText) = 1400;")),
                  4000);
        EXPECT_EQ(sqliteCli(path, QStringLiteral("SELECT Value FROM Project WHERE Property = 'ProjectName';")),
                  QStringLiteral("Altbau"));
        // Backups that were finished hold the file as it was before migrating.
        for (const QString& name : QDir(xdg.path()).entryList({QStringLiteral("Altbau %1 *.vanrik").arg(seed)})) {
            const QString backup = xdg.file(name);
            if (integrityCheck(backup) != QStringLiteral("ok"))
                continue;
            if (sqliteCli(backup, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'project';")) == "0")
                continue; // an empty start that the kill cut short
            EXPECT_EQ(sqliteCli(backup, QStringLiteral("PRAGMA user_version;")), QStringLiteral("111")) << name.toStdString();
        }
    }
    std::cout << "killed after the beginning of: " << killedIn.join(u' ').toStdString() << std::endl;
}

TEST(CrashDurabilityTest, KilledWhileBackingUpLeavesTheProjectUntouched)
{
    TempXdg xdg;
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
    // Every backup the peer reported is a complete copy.
    for (const QString& name : QDir(xdg.path()).entryList({QStringLiteral("Lager *.vanrik")}))
        EXPECT_EQ(integrityCheck(xdg.file(name)), QStringLiteral("ok")) << name.toStdString();
}
