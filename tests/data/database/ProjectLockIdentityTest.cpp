#include "ProjectFileTestSupport.h"

#include "data/database/ProjectFileErrors.h"

#include <QDir>
#include <QTemporaryDir>
#include <unistd.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QStringList lockFilesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("~$*")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// One project file, whatever name it is reached by, is open for writing once: a second open through a symbolic
// link, a hard link, a linked folder or a spelling with ".." is refused while the first holds the file (in either
// order), changes nothing, and succeeds once the first has let go.
TEST(ProjectLockIdentity, EveryNameOfAnOpenProjectMeetsItsLock)
{
    // Locks and links behave as they do for users only on a disk folder.
    QTemporaryDir disk(QDir::current().filePath(QStringLiteral("disk-XXXXXX")));
    ASSERT_TRUE(disk.isValid());
    const QDir folder(disk.path());
    const QString real = folder.filePath(QStringLiteral("Plant.vanrik"));
    makeProjectFile(real, 305, {QStringLiteral("INSERT INTO Floors (ShortName) VALUES ('EG');")});
    ASSERT_TRUE(folder.mkpath(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(real, folder.filePath(QStringLiteral("Link.vanrik"))));
    ASSERT_EQ(::link(QFile::encodeName(real).constData(),
                     QFile::encodeName(folder.filePath(QStringLiteral("Copy.vanrik"))).constData()),
              0);
    ASSERT_TRUE(QFile::link(folder.path(), folder.filePath(QStringLiteral("sub/Mirror"))));

    const char* spellings[] = {"Link.vanrik", "Copy.vanrik", "sub/../Plant.vanrik", "sub/Mirror/Plant.vanrik",
                               "./sub/../Link.vanrik"};
    for (const char* spelling : spellings) {
        const QString other = disk.path() + u'/' + QString::fromLatin1(spelling);
        for (bool realFirst : {true, false}) {
            SCOPED_TRACE(std::string(spelling) + (realFirst ? ", real name first" : ", real name second"));
            const QString first = realFirst ? real : other;
            const QString second = realFirst ? other : real;
            {
                ProjectFile holder(first);
                ASSERT_EQ(holder.initialize(), 305);
                const QStringList locks = lockFilesIn(folder.path());
                const QByteArray held = fileHash(real);

                ProjectFile intruder(second);
                EXPECT_THROW(intruder.initialize(), DatabaseFileLockedException);
                intruder.db->Dispose();
                EXPECT_EQ(fileHash(real), held);
                EXPECT_EQ(lockFilesIn(folder.path()), locks);
                // The lock of a live owner is never taken away, under no name.
                EXPECT_FALSE(intruder.db->DeleteLockFile());
                EXPECT_EQ(lockFilesIn(folder.path()), locks);
            }
            EXPECT_TRUE(lockFilesIn(folder.path()).isEmpty());
            ProjectFile after(second);
            EXPECT_EQ(after.initialize(), 305);
        }
    }

    // A lock file that a process left behind when it ended refuses nothing under another name.
    {
        ProjectFile crashed(real);
        ASSERT_EQ(crashed.initialize(), 305);
        const QString lockPath = crashed.db->LockFilePath();
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
        const QByteArray content = lock.readAll();
        lock.close();
        crashed.db->Dispose();
        QFile left(lockPath);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write(content);
    }
    ProjectFile throughTheHardLink(folder.filePath(QStringLiteral("Copy.vanrik")));
    EXPECT_EQ(throughTheHardLink.initialize(), 305);
}

// A hard link in another folder has a lock file of its own there; the registry of open projects by device and inode
// meets it anyway: the second open is refused in either order, changes nothing and cannot unlock, and the project
// opens under either name once the first has let go.
TEST(ProjectLockIdentity, AHardLinkInAnotherFolderMeetsTheOpenProject)
{
    QTemporaryDir disk(QDir::current().filePath(QStringLiteral("disk-XXXXXX")));
    ASSERT_TRUE(disk.isValid());
    const QDir root(disk.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("p")) && root.mkpath(QStringLiteral("q")));
    const QString real = root.filePath(QStringLiteral("p/Werk.vanrik"));
    const QString hard = root.filePath(QStringLiteral("q/Hard.vanrik"));
    makeProjectFile(real, 305, {QStringLiteral("INSERT INTO Floors (ShortName) VALUES ('EG');")});
    ASSERT_EQ(::link(QFile::encodeName(real).constData(), QFile::encodeName(hard).constData()), 0);

    for (bool realFirst : {true, false}) {
        SCOPED_TRACE(realFirst ? "real name first" : "hard link first");
        const QString first = realFirst ? real : hard;
        const QString second = realFirst ? hard : real;
        {
            ProjectFile holder(first);
            ASSERT_EQ(holder.initialize(), 305);
            const QByteArray held = fileHash(real);
            ProjectFile intruder(second);
            EXPECT_THROW(intruder.initialize(), DatabaseFileLockedException);
            EXPECT_FALSE(intruder.db->DeleteLockFile());
            intruder.db->Dispose();
            EXPECT_EQ(fileHash(real), held);
            EXPECT_TRUE(lockFilesIn(QFileInfo(second).absolutePath()).isEmpty());
        }
        ProjectFile after(second);
        EXPECT_EQ(after.initialize(), 305);
    }
}
