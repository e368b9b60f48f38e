#pragma once

#include <QString>

namespace vanrik {

// One entry of the user's registry of project files open for writing: a file named after the project file's device
// and inode ("<device>-<inode>.lock" in the data folder's "HeldProjects"), held with flock while the project is open,
// and a lock on the project file itself, which every name of the file, every user and (on a network file system that
// passes locks on) every computer shares. The lock files beside a project meet other names in the same folder only;
// the entry meets every name of the same file of the same user, the lock on the file those of other users and data
// folders too. A process that ends without closing leaves both unlocked, so they refuse nothing.
class HeldProjectEntry
{
public:
    HeldProjectEntry() = default;
    HeldProjectEntry(const HeldProjectEntry&) = delete;
    HeldProjectEntry& operator=(const HeldProjectEntry&) = delete;
    // Lets go of the lock without deleting the entry (as a crash would).
    ~HeldProjectEntry();

    // Takes the lock on the file at `projectPath` and its entry: DatabaseFileLockedException when a live process holds
    // either, IOError when the registry cannot be written. A missing file takes nothing. Called while SQLite holds no
    // lock on the file (closing another descriptor of a file drops the process's locks on it).
    void Take(const QString& projectPath);
    // Takes the entry of the file now at `projectPath` (a new file put in the place of the old one), then lets go of
    // the old one.
    void Move(const QString& projectPath);
    // Deletes the own entry and lets go of it.
    void Release();
    bool Held() const { return m_handle >= 0; }

    // Whether a live process holds the lock on the file at `projectPath` or its entry.
    static bool HeldByAnyone(const QString& projectPath);
    // The entry's path for the file at `projectPath`; empty when the file does not exist.
    static QString EntryPathFor(const QString& projectPath);

private:
    void takeEntry(const QString& projectPath, const QString& entry);
    // Takes the lock on the project file; -1 where the file system keeps no such locks.
    static int holdFile(const QString& projectPath);

    QString m_path;
    int m_handle = -1;
    // The project file, opened to hold its lock.
    int m_fileHandle = -1;
};

} // namespace vanrik
