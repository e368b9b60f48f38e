#include "app/ProjectScopeSupport.h"
#include "app/services/WriteFailureCause.h"
#include "common/HeldThreadPool.h"
#include "common/SqliteCli.h"
#include "data/model/ActorCategory.h"
#include "data/model/Attachment.h"
#include "data/model/Comment.h"
#include "data/model/PlanFlag.h"
#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/strings/Resources.h"
#include "sqlite/SQLiteApi.h"
#include "utility/FireAndForget.h"
#include "utility/UnhandledFailures.h"

#include <QDir>
#include <QTemporaryDir>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace vanrik;
using namespace vanrik::test;

// The edits of an open project on a disk folder, as another program reading the file sees them.

namespace {

struct OpenProjectOnDisk
{
    QTemporaryDir disk{QDir(diskTempFolder()).filePath(QStringLiteral("durability-XXXXXX"))};
    QString folder = disk.filePath(QStringLiteral("Projekte"));
    QString path = folder + QStringLiteral("/Werk.vanrik");
    ProjectHost host{LogLevel::Warning};
    std::shared_ptr<ServiceScope> scope;
    std::shared_ptr<FakeMessageBox> boxes;
    std::shared_ptr<Sensor> sensor;
    std::shared_ptr<Zone> zone;
    std::shared_ptr<Floor> floor;

    OpenProjectOnDisk()
    {
        QDir().mkpath(folder);
        scope = host.root->CreateScope();
        EXPECT_EQ(openProject(*scope, path, true), DirectlyOpenProjectResult::Opened());
        boxes = std::static_pointer_cast<FakeMessageBox>(get<IMessageBoxService>(*scope));
        floor = get<IFloorRepository>(*scope)->AllFloors().first();
        sensor = std::make_shared<Sensor>(get<IElementTypeRepository>(*scope)->Sensortypes().toVector().front());
        sensor->setNumber(QStringLiteral("S1"));
        sensor->SetPosition(floor, QVector2D(10, 20), get<IZoneRepository>(*scope).get());
        runSync(get<IElementRepository>(*scope)->AddElement(sensor, true, true));
        zone = std::make_shared<Zone>(QStringLiteral("Z1"));
        zone->AddNewZoneArea(floor, QVector2D(0, 0))->SetPoints({QVector2D(0, 0), QVector2D(50, 0), QVector2D(50, 50)});
        runSync(get<IZoneRepository>(*scope)->AddZone(zone));
        boxes->boxes.clear();
    }
    ~OpenProjectOnDisk()
    {
        if (scope)
            ProjectServices::CloseProject(*scope);
    }

    // The edits asked for so far are in the file, and a refusal among them was told.
    void written() const
    {
        if (scope)
            runSync(get<ProjectDatabase>(*scope)->WhenWritten());
        QCoreApplication::processEvents();
    }
    QString stored(const QString& sql) const
    {
        written();
        return sqliteCli(path, sql);
    }
    QStringList messages() const
    {
        written();
        QStringList texts;
        for (const auto& b : boxes->boxes)
            texts << b.message;
        return texts;
    }
};

QString writeErrorWith(const QString& cause)
{
    return Resources::Text(u"Visual_FileWriteError_Message").replace(QStringLiteral("{0}"), cause);
}

// Sets or clears the immutable flag of a folder (no file can be made in it, also by root); false where the file
// system or the process may not.
bool setImmutable(const QString& folder, bool on)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(handle, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(handle);
    return done;
}

// Makes the folder take no new file, such as the journal of a write (as root through the immutable flag, since
// root writes into any folder), or lets it take them again; false where that is not possible here.
bool refuseNewFiles(const QString& folder, bool refuse)
{
    const auto rwx = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (!refuse) {
        if (::geteuid() == 0)
            setImmutable(folder, false);
        return QFile::setPermissions(folder, rwx);
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (::geteuid() != 0 || setImmutable(folder, true))
        return true;
    QFile::setPermissions(folder, rwx);
    return false;
}

// The unhandled-failure handler of the shell, counting what reaches it.
struct CountingFailures
{
    int count = 0;
    CountingFailures()
    {
        setUnhandledFailureHandler([this](std::exception_ptr) { ++count; });
    }
    ~CountingFailures() { setUnhandledFailureHandler({}); }
};

} // namespace

// An edit is in the file once the write queue has written what it holds, also right after a floor was made whose
// renumbering asked for writes of its own (their commit waits for the disk off the window's thread, so the edits
// after it queue behind it): the file then holds the floor, both renames and the order.
TEST(ProjectFileDurabilityTest, EditsAreInTheFileOnceTheQueueIsWritten)
{
    OpenProjectOnDisk p;
    auto floors = get<IFloorRepository>(*p.scope);
    const auto made = runSync(floors->CreateFloor(QStringLiteral("OG")));
    p.sensor->setNumber(QStringLiteral("S2"));
    p.zone->SetName(QStringLiteral("Z2"));
    // Nothing but the queue's own commits was left to the event loop.
    runSync(get<ProjectDatabase>(*p.scope)->WhenWritten());
    EXPECT_EQ(p.stored(QStringLiteral("SELECT Name FROM PlanElements WHERE Id = %1;").arg(*p.sensor->PlanElementId())),
              QStringLiteral("S2"));
    EXPECT_EQ(p.stored(QStringLiteral("SELECT Name FROM Zones WHERE Id = %1;").arg(*p.zone->Id())), QStringLiteral("Z2"));
    EXPECT_EQ(p.stored(QStringLiteral("SELECT group_concat(ShortName, ',') FROM (SELECT ShortName FROM Floors "
                                      "WHERE SortIndex < 99999 ORDER BY SortIndex);")),
              QStringLiteral("OG,EG"));
    EXPECT_EQ(get<ProjectDatabase>(*p.scope)->PendingWrites(), 0);
    ASSERT_TRUE(made);
}

// While a backup holds the file, edits wait in order and reach it the moment the backup ends, before anything that
// comes after; closing the project writes what still waits.
TEST(ProjectFileDurabilityTest, EditsMadeDuringABackupReachTheFileInOrder)
{
    OpenProjectOnDisk p;
    auto database = get<ProjectDatabase>(*p.scope);
    // The backup's first step waits for the worker until the edits are made, however busy the machine: it holds the
    // file while they come.
    HeldThreadPool held;
    auto backup = get<IProjectRepository>(*p.scope)->BackupDatabase();
    p.sensor->setNumber(QStringLiteral("S2"));
    p.sensor->SetPosition(p.floor, QVector2D(70, 80), get<IZoneRepository>(*p.scope).get());
    p.sensor->setNumber(QStringLiteral("S3"));
    EXPECT_GT(database->PendingWrites(), 0);
    held.Release();
    runSync(database->WhenWritten());
    EXPECT_EQ(p.stored(QStringLiteral("SELECT Name || ' ' || Point FROM PlanElements JOIN PlanElementLocation ON "
                                      "PlanElementId = PlanElements.Id WHERE PlanElements.Id = %1;")
                           .arg(*p.sensor->PlanElementId())),
              QStringLiteral("S3 (70;80)"));
    const QString copy = runSync(std::move(backup));
    // The copy holds one whole state of the file: before the edits (a file copied in one step) or after all of them
    // (written between its steps).
    const QString copied = sqliteCli(copy, QStringLiteral("SELECT Name || ' ' || Point FROM PlanElements JOIN "
                                                          "PlanElementLocation ON PlanElementId = PlanElements.Id;"));
    EXPECT_TRUE(copied == QStringLiteral("S1 (10;20)") || copied == QStringLiteral("S3 (70;80)")) << copied.toStdString();

    auto again = get<IProjectRepository>(*p.scope)->BackupDatabase();
    p.zone->SetName(QStringLiteral("Z9"));
    ProjectServices::CloseProject(*p.scope);
    p.scope.reset();
    runSync(std::move(again));
    EXPECT_EQ(sqliteCli(p.path, QStringLiteral("SELECT Name FROM Zones;")), QStringLiteral("Z9"));
}

// A full disk refuses edit after edit: the user is told once, until a write goes through again. Every refused edit
// leaves on screen what the file holds, for elements, floors and zones alike.
TEST(ProjectFileDurabilityTest, AFullDiskIsToldOnceAndTheModelShowsWhatTheFileHolds)
{
    OpenProjectOnDisk p;
    CountingFailures unhandled;
    auto database = get<ProjectDatabase>(*p.scope);
    const int pages = database->ExecuteCountQuery(QStringLiteral("PRAGMA page_count;"));
    database->ExecuteCountQuery(QStringLiteral("PRAGMA max_page_count = %1;").arg(pages));
    // Values too long for the room the file's pages have left.
    const QString huge(200000, u'x');
    // A move needs no new page: it is written.
    p.sensor->SetPosition(p.floor, QVector2D(500, 600), nullptr);
    p.sensor->setProductName(huge);
    p.floor->SetInternalName(huge);
    p.zone->SetName(huge);
    p.sensor->setNumber(huge);
    runSync(database->WhenWritten());
    QCoreApplication::processEvents();

    const QString full = writeErrorWith(WriteFailureCause::Text(SQLITE_FULL));
    EXPECT_EQ(p.messages(), QStringList{full});
    EXPECT_EQ(p.sensor->ProductName(), std::nullopt);
    EXPECT_EQ(p.sensor->Number(), NText(QStringLiteral("S1")));
    EXPECT_EQ(p.floor->InternalName(), NText(QStringLiteral("EG")));
    EXPECT_EQ(p.zone->Name(), QStringLiteral("Z1"));
    EXPECT_EQ(p.sensor->GetPosition(p.floor.get()), QVector2D(500, 600));
    EXPECT_EQ(p.stored(QStringLiteral("SELECT Point FROM PlanElementLocation;")), QStringLiteral("(500;600)"));
    // Each refusal still reaches the shell's handler, as one the user was told of.
    EXPECT_GE(unhandled.count, 4);

    // A write that goes through ends the episode; the next refusal is told again.
    p.sensor->setNumber(QStringLiteral("S5"));
    EXPECT_EQ(p.stored(QStringLiteral("SELECT Name FROM PlanElements;")), QStringLiteral("S5"));
    p.zone->SetName(huge);
    EXPECT_EQ(p.messages(), (QStringList{full, full}));
    database->ExecuteCountQuery(QStringLiteral("PRAGMA max_page_count = 1073741823;"));
}

// A refused write names its real cause: a project whose folder was removed, or whose folder takes no new file
// (where the journal of every write goes).
TEST(ProjectFileDurabilityTest, ARefusedWriteNamesItsCause)
{
    {
        OpenProjectOnDisk p;
        CountingFailures unhandled;
        ASSERT_TRUE(QDir(p.folder).removeRecursively());
        p.sensor->setNumber(QStringLiteral("S2"));
        EXPECT_EQ(p.messages(), QStringList{writeErrorWith(Resources::Text(u"Visual_FileWriteError_FileGone"))});
        EXPECT_EQ(p.sensor->Number(), NText(QStringLiteral("S1")));
    }
    {
        OpenProjectOnDisk p;
        CountingFailures unhandled;
        if (!refuseNewFiles(p.folder, true))
            GTEST_SKIP() << "no way to make a folder refuse new files here";
        p.sensor->setNumber(QStringLiteral("S2"));
        refuseNewFiles(p.folder, false);
        EXPECT_EQ(p.messages(), QStringList{writeErrorWith(Resources::Text(u"Visual_FileWriteError_FolderReadOnly"))});
        EXPECT_EQ(p.sensor->Number(), NText(QStringLiteral("S1")));
        p.sensor->setNumber(QStringLiteral("S3"));
        EXPECT_EQ(p.stored(QStringLiteral("SELECT Name FROM PlanElements;")), QStringLiteral("S3"));
    }
}

// Every kind of edit that is written through leaves on screen what the file holds when the write is refused (the
// project's folder takes no journal), and the next edit after the folder is writable again is written as usual.
TEST(ProjectFileDurabilityTest, ARefusedEditOfAnyKindShowsWhatTheFileHolds)
{
    // Made while the file takes writes: what the screen shows of the edited object, and the edit.
    struct Edit
    {
        std::function<QString()> shown;
        std::function<void()> make;
    };
    struct Kind
    {
        const char* name;
        std::function<Edit(OpenProjectOnDisk&)> prepare;
    };
    const auto system = [](OpenProjectOnDisk& p) {
        const auto categories = get<IElementTypeRepository>(*p.scope)->ActorCategories().toVector();
        return runSync(get<ITagRepository>(*p.scope)->CreateSystem(QStringLiteral("BMA"), categories.front()));
    };
    const auto comment = [](OpenProjectOnDisk& p) {
        auto c = std::make_shared<Comment>(QStringLiteral("Melder tiefer setzen"));
        c->setType(CommentType::Element);
        c->setElementId(*p.sensor->PlanElementId());
        return runSync(get<ICommentRepository>(*p.scope)->AddComment(c));
    };
    const auto attachment = [](OpenProjectOnDisk& p) {
        auto a = std::make_shared<Attachment>(AttachmentType::Element, *p.sensor->PlanElementId(),
                                              systemClock()->utcNow(), QStringLiteral("Foto Eingang"));
        a->setFileName(QStringLiteral("foto.png"));
        a->setIsPrimary(true);
        return runSync(get<IAttachmentRepository>(*p.scope)->AddAttachment(a));
    };
    const std::vector<Kind> kinds = {
        {"project property",
         [](OpenProjectOnDisk& p) {
             const auto project = get<IProjectRepository>(*p.scope)->Project();
             project->setObjectName(QStringLiteral("Halle Nord"));
             return Edit{[project] { return project->ObjectName().value_or(QString()); },
                         [project] { project->setObjectName(QStringLiteral("Halle Süd")); }};
         }},
        {"system name",
         [&](OpenProjectOnDisk& p) {
             const auto s = system(p);
             return Edit{[s] { return s->Name(); }, [s] { s->setName(QStringLiteral("RWA")); }};
         }},
        {"system category",
         [&](OpenProjectOnDisk& p) {
             const auto s = system(p);
             const auto other = get<IElementTypeRepository>(*p.scope)->ActorCategories().toVector().back();
             return Edit{[s] { return s->Category() ? s->Category()->Name().value_or(QString()) : QString(); },
                         [s, other] { s->setCategory(other); }};
         }},
        {"tag on an element",
         [&](OpenProjectOnDisk& p) {
             const auto s = system(p);
             const auto sensor = p.sensor;
             return Edit{[s, sensor] {
                             return QStringLiteral("%1 %2").arg(sensor->Tags().Count()).arg(s->Elements().Count());
                         },
                         [s, sensor] { sensor->AddTag(s); }};
         }},
        {"plan flag moved",
         [](OpenProjectOnDisk& p) {
             const auto flags = get<IPlanFlagRepository>(*p.scope);
             const auto flag = runSync(flags->AddNewFlag(QVector2D(40, 40), p.floor));
             return Edit{[flag] {
                             return QStringLiteral("%1;%2").arg(flag->StoragePosition().x()).arg(flag->StoragePosition().y());
                         },
                         [flags, flag] {
                             // As the plan writes a flag the user let go of.
                             flag->setStoragePosition(QVector2D(90, 70));
                             fireAndForget(flags->UpdatePlanFlag(flag));
                         }};
         }},
        {"comment resolved",
         [&](OpenProjectOnDisk& p) {
             const auto c = comment(p);
             return Edit{[c] { return QString::number(c->IsChecked()); }, [c] { c->setIsChecked(true); }};
         }},
        {"comment text",
         [&](OpenProjectOnDisk& p) {
             const auto c = comment(p);
             const auto comments = get<ICommentRepository>(*p.scope);
             return Edit{[c] { return c->Message(); },
                         [c, comments] {
                             c->setMessage(QStringLiteral("Melder bleibt"));
                             fireAndForget(comments->UpdateComment(c));
                         }};
         }},
        {"attachment title",
         [&](OpenProjectOnDisk& p) {
             const auto a = attachment(p);
             return Edit{[a] { return a->Title(); }, [a] { a->setTitle(QStringLiteral("Foto Keller")); }};
         }},
        {"attachment primary mark",
         [&](OpenProjectOnDisk& p) {
             const auto a = attachment(p);
             return Edit{[a] { return QString::number(a->IsPrimary()); }, [a] { a->setIsPrimary(false); }};
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        OpenProjectOnDisk p;
        CountingFailures unhandled;
        const Edit edit = kind.prepare(p);
        runSync(get<ProjectDatabase>(*p.scope)->WhenWritten());
        p.boxes->boxes.clear();
        const QString before = edit.shown();
        if (!refuseNewFiles(p.folder, true))
            GTEST_SKIP() << "no way to make a folder refuse new files here";
        edit.make();
        runSync(get<ProjectDatabase>(*p.scope)->WhenWritten());
        QCoreApplication::processEvents();
        refuseNewFiles(p.folder, false);
        EXPECT_EQ(p.messages(), QStringList{writeErrorWith(Resources::Text(u"Visual_FileWriteError_FolderReadOnly"))});
        EXPECT_EQ(edit.shown(), before);

        edit.make();
        runSync(get<ProjectDatabase>(*p.scope)->WhenWritten());
        QCoreApplication::processEvents();
        EXPECT_NE(edit.shown(), before);
        EXPECT_EQ(p.messages().size(), 1);
    }
}
