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
    // is never overwritten: DatabaseFileLockedException.
    void Take(const QString& path, const QByteArray& content);
    // Deletes the own file, then lets go of the lock.
    void Release();
    bool Held() const { return m_handle >= 0; }

    // Deletes a lock file that no live process holds. False while one holds it, or when the deletion fails; true
    // when the file is gone.
    static bool DeleteStale(const QString& path);

private:
    QString m_path;
    int m_handle = -1;
};

} // namespace vanrik
