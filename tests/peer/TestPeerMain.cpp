// A second process for the tests that need one: it opens project files and the settings database the way the
// application does and reports on standard output what it has done, so that a test can kill it at any moment or
// race it against itself.
//
//   vanrik_test_peer edits <project> <seed> <create 0|1> [shown]
//                                                          edits in a loop; "? fact" before each, "! fact" once the
//                                                          file holds it (an edit may begin while another runs);
//                                                          shown: once the model holds it, a backup running beside
//   vanrik_test_peer migrate <project>                      opens an old file, "migration N" before each step
//   vanrik_test_peer backup <project>                       backs the open project up in a loop
//   vanrik_test_peer hold <project>                         opens, says "opened", closes when stdin ends
//   vanrik_test_peer seeds <folder>                         writes the binary seeds of the fuzz corpora

#include "app/ProjectScopeSupport.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"

#include "common/MonotonicMs.h"
#include "common/NoiseImage.h"
#include "data/database/DatabaseSchema.h"
#include "data/export/GenerateCSV.h"
#include "data/import/Importer.h"
#include "data/model/FloorTiles.h"
#include "data/service/ICreateElementService.h"
#include "sqlite/Database.h"
#include "utility/FireAndForget.h"
#include "utility/IDelay.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>

using namespace vanrik;
using namespace vanrik::test;

namespace {

void say(const QString& line)
{
    // Unbuffered and whole: the reader's oracle must never see half a line or miss an acknowledged one.
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// Prints the database's migration events as they begin.
class AnnouncingAnalytics final : public IVanrikAnalytics
{
public:
    void TrackEvent(const QString& name, const QMap<QString, QString>& data) noexcept override
    {
        if (name == QStringLiteral("ApplyMigration"))
            say(QStringLiteral("migration ") + data.value(QStringLiteral("MigrationVersion")));
    }
    void TrackLoadTime(const QString&, std::optional<double>, const QMap<QString, QString>&) noexcept override {}
};

QString elementFact(const std::shared_ptr<PlanElement>& e, const std::shared_ptr<Floor>& floor)
{
    const QVector2D p = e->GetPosition(floor.get());
    return QStringLiteral("E %1 %2 %3 %4")
        .arg(*e->PlanElementId())
        .arg(e->Number().value_or(QString()))
        .arg(qRound(p.x()))
        .arg(qRound(p.y()));
}

template <typename T>
std::shared_ptr<T> pick(const std::vector<std::shared_ptr<T>>& items, std::mt19937& rng)
{
    if (items.empty())
        return nullptr;
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng)];
}

template <typename T>
std::shared_ptr<T> pick(const QList<std::shared_ptr<T>>& items, std::mt19937& rng)
{
    return pick(std::vector<std::shared_ptr<T>>(items.begin(), items.end()), rng);
}

// The ids of the regular floors in their order.
QString floorOrder(IFloorRepository& floors)
{
    QStringList ids;
    for (const auto& floor : floors.AllFloors())
        ids << QString::number(floor->Id().value_or(0));
    return ids.join(u',');
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray planImage(int serial)
{
    QImage image(900, 600, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(serial * 37 % 360, 40, 250));
    QPainter painter(&image);
    for (int i = 0; i < 60; ++i) {
        painter.setPen(QPen(QColor::fromHsv((serial + i) * 13 % 360, 200, 120), 1 + i % 4));
        painter.drawLine((i * 97 + serial) % 900, 0, (i * 53) % 900, 599);
    }
    return encoded(image, "PNG");
}

// A list of three sensors as a planner imports it: they arrive in the drawer. The import is one unit of the file
// that lets the window have its turns, as in the program; `meanwhile` runs once it has begun, as an edit made in
// another window while it runs.
QCoro::Task<QStringList> importList(ServiceScope& scope, const QString& folder, int serial, std::function<void()> meanwhile)
{
    auto types = get<IElementTypeRepository>(scope);
    Importer importer(get<ICreateElementService>(scope), get<IElementRepository>(scope), get<IFloorRepository>(scope),
                      types, get<ITagRepository>(scope), realDelay(), get<IDatabase>(scope));
    const QString type = types->Sensortypes().toVector().front()->Abbreviation().value_or(QString());
    QStringList numbers;
    QString text = QStringLiteral("Name;Typ\n");
    for (int i = 1; i <= 3; ++i) {
        numbers << QStringLiteral("L%1-%2").arg(serial).arg(i);
        text += numbers.last() + u';' + type + u'\n';
    }
    const QString path = QDir(folder).filePath(QStringLiteral("list-%1.csv").arg(serial));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text.toUtf8());
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    std::vector<ImportCandidate> rows;
    const QStringList headers = importer.ImportFromStream(file, rows, false);
    std::vector<std::shared_ptr<ImportMapping>> mapping{
        std::make_shared<ImportMapping>(QString(), PlanElementProperty::Number, QStringList(), false, headers.value(0)),
        std::make_shared<ImportMapping>(QString(), PlanElementProperty::ElementTyp, QStringList(), false, headers.value(1)),
    };
    QCoro::Task<void> importing = importer.ImportSensors(std::move(rows), mapping, {}, std::nullopt, std::nullopt);
    if (meanwhile)
        meanwhile();
    co_await std::move(importing);
    QFile::remove(path);
    co_return numbers;
}

// The element list written as the CSV export writes it, through a file that replaces the old one only when whole.
int exportList(IElementRepository& elements, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    GenerateCSV::ExportSensorList(&elements, file);
    if (!file.commit())
        return -1;
    return int(elements.GetListOfSensors().size()) + 1;
}

// An edit counts as made once the file holds it.
QCoro::Task<void> awaitWritten(ProjectDatabase& database)
{
    QCoro::Task<void> written = database.WhenWritten();
    co_await std::move(written);
}

int acknowledgements = 0;

QCoro::Task<void> sayWhenWritten(std::shared_ptr<ProjectDatabase> database, int acknowledgement)
{
    QCoro::Task<void> written = database->WhenWritten();
    co_await std::move(written);
    say(QStringLiteral("w %1 %2").arg(acknowledgement).arg(monotonicMs()));
}

// "! fact" once the file holds the edit; when the edit counts as made once shown, as soon as the model holds it,
// followed by "s <ms>" and, once the file holds it too, by "w <acknowledgement> <ms>".
// An edit outside the project file (an export) is written whole when made.
QCoro::Task<void> acknowledge(std::shared_ptr<ProjectDatabase> database, bool shown, QString fact,
                              bool throughFile = true)
{
    if (!shown) {
        co_await awaitWritten(*database);
        say(QStringLiteral("! ") + fact);
        co_return;
    }
    say(QStringLiteral("! ") + fact);
    const int acknowledgement = ++acknowledgements;
    const qint64 now = monotonicMs();
    say(QStringLiteral("s %1").arg(now));
    if (!throughFile || database->PendingWrites() == 0)
        say(QStringLiteral("w %1 %2").arg(acknowledgement).arg(now));
    else
        fireAndForget(sayWhenWritten(database, acknowledgement));
}

QCoro::Task<void> backUpInBackground(std::shared_ptr<IProjectRepository> project)
{
    try {
        const QString path = co_await project->BackupDatabase();
        say(QStringLiteral("backup done"));
    } catch (const std::exception& e) {
        say(QStringLiteral("backup failed ") + QString::fromUtf8(e.what()));
    }
}

// `shown`: an edit counts as made once the model holds it, as the user sees it; a backup runs beside the edits all
// the time, of a project made large by its first floor's plan, and the edits come at a user's pace.
QCoro::Task<void> editForever(ServiceScope& scope, unsigned seed, QString folder, bool shown)
{
    std::mt19937 rng(seed);
    auto database = get<ProjectDatabase>(scope);
    auto floors = get<IFloorRepository>(scope);
    auto types = get<IElementTypeRepository>(scope);
    auto zones = get<IZoneRepository>(scope);
    auto elements = get<IElementRepository>(scope);
    auto project = get<IProjectRepository>(scope);
    // Elements and zones live on the project's first floor (the oldest, whatever the order); floors the peer makes
    // stay empty, so that deleting one deletes nothing else.
    auto floor = floors->AllFloors().first();
    for (const auto& f : floors->AllFloors())
        if (f->Id() < floor->Id())
            floor = f;
    const auto sensorTypes = types->Sensortypes().toVector();
    const auto actorTypes = types->Actortypes().toVector();
    auto coordinate = [&] { return float(std::uniform_int_distribution<int>(0, 4000)(rng)); };

    if (shown && !floor->HasBackgroundPlan()) {
        // About 6 MB of plan that does not compress: a backup of the file takes a while.
        auto set = floor->SetBackgroundImage(encoded(noiseImage(1600, 1200, QImage::Format_RGB32, seed), "PNG"));
        co_await std::move(set);
        co_await awaitWritten(*database);
    }
    const auto pace = realDelay();
    for (int serial = 1;; ++serial) {
        if (shown) {
            co_await pace->delay(std::chrono::milliseconds(2 + rng() % 20));
            if (!database->BackupRunning()) {
                say(QStringLiteral("backup started"));
                fireAndForget(backUpInBackground(project));
            }
        }
        const int kind = std::uniform_int_distribution<int>(0, 19)(rng);
        const auto element = pick(elements->GetElementsOnFloor(floor.get()), rng);
        const auto zone = pick(zones->GetList(floor.get()), rng);
        QList<std::shared_ptr<Floor>> ownFloors;
        for (const auto& f : floors->AllFloors())
            if (f != floor)
                ownFloors.append(f);
        const auto ownFloor = pick(ownFloors, rng);
        if (kind <= 2 || !element) {
            say(QStringLiteral("? N"));
            std::shared_ptr<PlanElement> created;
            if (kind % 2 == 0)
                created = std::make_shared<Sensor>(sensorTypes[std::size_t(serial) % sensorTypes.size()]);
            else
                created = std::make_shared<Actor>(actorTypes[std::size_t(serial) % actorTypes.size()]);
            created->setNumber(QStringLiteral("%1%2").arg(QChar(kind % 2 == 0 ? u'S' : u'A')).arg(serial));
            created->SetPosition(floor, QVector2D(coordinate(), coordinate()), zones.get());
            co_await elements->AddElement(created, true, true);
            co_await acknowledge(database, shown, elementFact(created, floor));
        } else if (kind == 3) {
            say(QStringLiteral("? E %1").arg(*element->PlanElementId()));
            element->SetPosition(floor, QVector2D(coordinate(), coordinate()), zones.get());
            co_await acknowledge(database, shown, elementFact(element, floor));
        } else if (kind == 4) {
            say(QStringLiteral("? E %1").arg(*element->PlanElementId()));
            element->setNumber(QStringLiteral("R%1").arg(serial));
            co_await acknowledge(database, shown, elementFact(element, floor));
        } else if (kind == 5) {
            auto sensor = pick(elements->GetListOfSensors(), rng);
            auto actuator = pick(elements->GetListOfActuators(), rng);
            if (!sensor || !actuator || !sensor->IsOnFloor(floor.get()) || !actuator->IsOnFloor(floor.get()))
                continue;
            const QString fact = QStringLiteral("C %1 %2").arg(*sensor->PlanElementId()).arg(*actuator->PlanElementId());
            say(QStringLiteral("? ") + fact);
            sensor->AddRelatedActuators({actuator});
            co_await acknowledge(database, shown, fact);
        } else if (kind == 6) {
            const QString fact = QStringLiteral("D %1").arg(*element->PlanElementId());
            say(QStringLiteral("? ") + fact);
            co_await elements->DeleteElement(element);
            co_await acknowledge(database, shown, fact);
        } else if (kind == 7 || !zone) {
            say(QStringLiteral("? N"));
            auto created = std::make_shared<Zone>(QStringLiteral("Z%1").arg(serial));
            auto area = created->AddNewZoneArea(floor, QVector2D(coordinate(), coordinate()));
            area->SetPoints({QVector2D(0, 0), QVector2D(300, 0), QVector2D(300, 300), QVector2D(0, 300)});
            co_await zones->AddZone(created);
            co_await acknowledge(database, shown, QStringLiteral("Z %1 %2").arg(*created->Id()).arg(created->Name()));
        } else if (kind == 8) {
            say(QStringLiteral("? Z %1").arg(*zone->Id()));
            zone->SetName(QStringLiteral("ZR%1").arg(serial));
            co_await acknowledge(database, shown, QStringLiteral("Z %1 %2").arg(*zone->Id()).arg(zone->Name()));
        } else if (kind == 9) {
            // The zone's area dragged to a new place: moved in memory, written when the mouse is released.
            const auto area = zone->GetFirstZoneArea(floor.get());
            if (!area)
                continue;
            say(QStringLiteral("? ZM %1").arg(*zone->Id()));
            area->SetOriginStorage(QVector2D(coordinate(), coordinate()));
            zone->NeedsSaving.emit();
            zone->OnUpdateElements();
            co_await acknowledge(database, shown, QStringLiteral("ZM %1 %2 %3")
                    .arg(*zone->Id())
                    .arg(qRound(area->OriginStorage().x()))
                    .arg(qRound(area->OriginStorage().y())));
        } else if (kind == 10) {
            // The element put into the zone by hand, whatever its position says.
            const QString fact = QStringLiteral("ZC %1 %2").arg(*element->PlanElementId()).arg(*zone->Id());
            say(QStringLiteral("? ") + fact);
            element->setZonesManualOverride(true);
            if (!element->Zones().Contains(zone))
                element->Zones().Add(zone);
            co_await acknowledge(database, shown, fact);
        } else if (kind == 11) {
            const QString fact = QStringLiteral("ZD %1").arg(*zone->Id());
            say(QStringLiteral("? ") + fact);
            co_await zones->SoftDeleteZone(zone);
            co_await acknowledge(database, shown, fact);
        } else if (kind == 12 || (kind >= 13 && kind <= 15 && !ownFloor)) {
            say(QStringLiteral("? N"));
            const bool below = serial % 2 == 0;
            const QString name = QStringLiteral("G%1").arg(serial);
            std::shared_ptr<Floor> created;
            if (below) {
                auto creating = floors->CreateFloorBelow(name);
                created = co_await std::move(creating);
            } else {
                auto creating = floors->CreateFloor(name);
                created = co_await std::move(creating);
            }
            co_await acknowledge(database, shown, QStringLiteral("F %1 %2 %3").arg(*created->Id()).arg(name, floorOrder(*floors)));
        } else if (kind == 13) {
            say(QStringLiteral("? F %1").arg(*ownFloor->Id()));
            ownFloor->SetInternalName(QStringLiteral("GR%1").arg(serial));
            co_await acknowledge(database, shown, QStringLiteral("F %1 %2").arg(*ownFloor->Id()).arg(ownFloor->InternalName().value_or(QString())));
        } else if (kind == 14) {
            say(QStringLiteral("? FD %1").arg(*ownFloor->Id()));
            const qint64 id = *ownFloor->Id();
            co_await floors->DeleteFloor(ownFloor);
            co_await acknowledge(database, shown, QStringLiteral("FD %1 %2").arg(id).arg(floorOrder(*floors)));
        } else if (kind == 15) {
            // Dragged in the floor list; the list renumbers every floor after the move.
            const int count = int(floors->AllFloors().size());
            say(QStringLiteral("? FO"));
            floors->MoveFloor(int(rng() % std::size_t(count)), int(rng() % std::size_t(count)));
            const auto ordered = floors->AllFloors();
            for (qsizetype i = 0; i < ordered.size(); ++i)
                ordered[i]->SetSortIndex(int(i + 1));
            co_await acknowledge(database, shown, QStringLiteral("FO ") + floorOrder(*floors));
        } else if (kind == 16) {
            if (!ownFloor)
                continue;
            say(QStringLiteral("? P %1").arg(*ownFloor->Id()));
            const QByteArray plan = planImage(serial);
            co_await ownFloor->SetBackgroundImage(plan);
            co_await acknowledge(database, shown, QStringLiteral("P %1 %2").arg(*ownFloor->Id()).arg(ownFloor->PlanHash().value_or(QString())));
        } else if (kind == 17) {
            say(QStringLiteral("? N"));
            // An element renamed while the import runs: written after the import's unit, not with it.
            const auto rename = [&] {
                say(QStringLiteral("? E %1").arg(*element->PlanElementId()));
                element->setNumber(QStringLiteral("I%1").arg(serial));
            };
            auto importing = importList(scope, folder, serial, rename);
            const QStringList numbers = co_await std::move(importing);
            // Counted as made once written, in both ways of counting: the rename waits for the import's end.
            co_await awaitWritten(*database);
            co_await acknowledge(database, shown, QStringLiteral("L ") + numbers.join(u' '));
            co_await acknowledge(database, shown, elementFact(element, floor));
        } else if (kind == 18) {
            const QString path = QDir(folder).filePath(QStringLiteral("Sensoren-%1.csv").arg(serial % 3));
            say(QStringLiteral("? X ") + path);
            const int records = exportList(*elements, path);
            const QString fact = QStringLiteral("X %1 %2").arg(path).arg(records);
            if (shown)
                co_await acknowledge(database, shown, fact, false);
            else
                say(QStringLiteral("! ") + fact);
        } else {
            // A backup holds the file while the edits after it go on.
            say(QStringLiteral("backup started"));
            fireAndForget(backUpInBackground(project));
        }
    }
}

int fail(const QString& why)
{
    say(QStringLiteral("failed ") + why);
    return 2;
}

int runProject(const QString& mode, const QStringList& args)
{
    const QString path = args.value(0);
    ProjectHost host(LogLevel::Warning, [](ServiceCollection& services) {
        services.Add<IVanrikAnalytics>(ServiceLifetime::Singleton,
                                       [](ServiceResolver&) { return std::make_shared<AnnouncingAnalytics>(); });
    });
    const bool createNew = mode == QStringLiteral("edits") && args.value(2) == QStringLiteral("1");
    say(QStringLiteral("opening"));
    std::shared_ptr<ServiceScope> scope;
    // A lock file left by a killed predecessor is unlocked when asked, and the open tried again, as a user would.
    for (int attempt = 0;; ++attempt) {
        scope = host.root->CreateScope();
        const auto opened = openProject(*scope, path, createNew && attempt == 0);
        if (opened == DirectlyOpenProjectResult::Opened())
            break;
        auto box = std::static_pointer_cast<FakeMessageBox>(GetRequiredService<IMessageBoxService>(scope.get()));
        if (!opened.Retry || attempt > 0)
            return fail(box->boxes.empty() ? opened.toString() : box->boxes.front().message);
        ProjectServices::CloseProject(*scope);
    }
    say(QStringLiteral("opened"));
    try {
        if (mode == QStringLiteral("edits")) {
            runSync(editForever(*scope, args.value(1).toUInt(), QFileInfo(path).absolutePath(),
                                args.value(3) == QStringLiteral("shown")));
        } else if (mode == QStringLiteral("backup")) {
            auto project = get<IProjectRepository>(*scope);
            for (;;)
                say(QStringLiteral("backup ") + runSync(project->BackupDatabase()));
        } else if (mode == QStringLiteral("hold")) {
            std::string line;
            std::getline(std::cin, line);
        }
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    ProjectServices::CloseProject(*scope);
    say(QStringLiteral("closed"));
    return 0;
}

void writeSeed(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A project file with the migrations up to `version` and no content, in small pages so that the fuzzer's inputs
// stay short.
QByteArray smallProjectFile(const QString& folder, int version)
{
    const QString path = QDir(folder).filePath(QStringLiteral("seed-%1.vanrik").arg(version));
    QFile::remove(path);
    Database db(std::make_shared<DatabaseSchema>(), nullptr);
    db.Open(path, SQLiteOpenMode::ReadWriteCreate);
    db.ExecuteQueryRaw(QStringLiteral("PRAGMA page_size = 512;"));
    for (const DBMigration& m : DatabaseSchema().GetMigrations())
        if (m.VersionNumber <= version)
            runSync(db.ApplyMigration(m));
    db.ExecuteQueryRaw(QStringLiteral("VACUUM;"));
    db.Dispose();
    return readFile(path);
}

QImage sampleImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red, 3));
    painter.drawLine(0, 0, width, height);
    painter.fillRect(width / 4, height / 4, width / 4, height / 3, Qt::blue);
    return image;
}

int writeSeeds(const QString& corpus)
{
    const QString scratch = QDir(corpus).filePath(QStringLiteral(".scratch"));
    QDir().mkpath(scratch);
    writeSeed(corpus + QStringLiteral("/fuzz_project_file/new-project.vanrik"), smallProjectFile(scratch, 305));
    writeSeed(corpus + QStringLiteral("/fuzz_project_file/old-project-111.vanrik"), smallProjectFile(scratch, 111));
    QDir(scratch).removeRecursively();
    writeSeed(corpus + QStringLiteral("/fuzz_tile/tile-24x16.bin"), FloorTiles::CreateCompressedTile(sampleImage(24, 16)));
    const QByteArray png = encoded(sampleImage(20, 12), "PNG");
    writeSeed(corpus + QStringLiteral("/fuzz_images/plan.png"), png);
    writeSeed(corpus + QStringLiteral("/fuzz_images/plan-truncated.png"), png.left(png.size() - 12));
    const QByteArray jpeg = encoded(sampleImage(20, 12), "JPG");
    if (!jpeg.isEmpty())
        writeSeed(corpus + QStringLiteral("/fuzz_images/plan.jpg"), jpeg);
    say(QStringLiteral("written"));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    args.removeFirst();
    if (mode == QStringLiteral("edits") || mode == QStringLiteral("migrate") || mode == QStringLiteral("backup")
        || mode == QStringLiteral("hold"))
        return runProject(mode, args);
    if (mode == QStringLiteral("seeds"))
        return writeSeeds(args.value(0));
    return fail(QStringLiteral("unknown mode ") + mode);
}
