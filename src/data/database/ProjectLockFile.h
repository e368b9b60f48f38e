#pragma once

#include <QByteArray>
#include <QString>

namespace vanrik {

// The lock file beside an open project, held with flock for as long as the project is open. The lock tells a live
// owner from a dead one: a process killed without closing leaves the file behind, but not the lock, so only such a
// stale file may be deleted when the user chooses to unlock.
class ProjectLockFile
{
public:
    ProjectLockFile() = default;
    ProjectLockFile(const ProjectLockFile&) = delete;
    ProjectLockFile& operator=(const ProjectLockFile&) = delete;
    // Lets go of the lock without deleting the file (as a crash would).
    ~ProjectLockFile();

    // Creates the file at `path` with `content`, locked from the moment it appears. An existing file, stale or not,
    // is never overwritten: DatabaseFileLockedException. With an identity (IdentityLine of the project file, which
    // `content` records as its third line), another live lock file in the same folder that records the same
    // identity refuses the lock as well: the same file is open there under another name (a hard link).
    void Take(const QString& path, const QByteArray& content, const QByteArray& identity = {});
    // Replaces the content of the held file.
    void Rewrite(const QByteArray& content);
    // Deletes the own file, then lets go of the lock.
    void Release();
    bool Held() const { return m_handle >= 0; }

    // Deletes a lock file that no live process holds. False while one holds it, or when the deletion fails; true
    // when the file is gone.
    static bool DeleteStale(const QString& path);
    // Whether another lock file in the folder of `ownPath` records `identity` and a live process holds it.
    static bool HeldUnderAnotherName(const QString& ownPath, const QByteArray& identity);
    // "<device> <inode>" of the file at `path`, empty when there is none.
    static QByteArray IdentityLine(const QString& path);

private:
    QString m_path;
    int m_handle = -1;
};

} // namespace vanrik
