#pragma once

#include <QString>

namespace vanrik {

// One entry of the user's registry of project files open for writing: a file named after the project file's device
// and inode ("<device>-<inode>.lock" in the data folder's "HeldProjects"), held with flock while the project is open.
// The lock files beside a project meet other names in the same folder only; the entry meets every name of the same
// file, also a hard link in another folder. A process that ends without closing leaves the entry unlocked, so it
// refuses nothing.
class HeldProjectEntry
{
public:
    HeldProjectEntry() = default;
    HeldProjectEntry(const HeldProjectEntry&) = delete;
    HeldProjectEntry& operator=(const HeldProjectEntry&) = delete;
    // Lets go of the lock without deleting the entry (as a crash would).
    ~HeldProjectEntry();

    // Takes the entry of the file at `projectPath`: DatabaseFileLockedException when a live process holds it,
    // IOError when the registry cannot be written. A missing file takes nothing.
    void Take(const QString& projectPath);
    // Takes the entry of the file now at `projectPath` (a new file put in the place of the old one), then lets go of
    // the old one.
    void Move(const QString& projectPath);
    // Deletes the own entry and lets go of it.
    void Release();
    bool Held() const { return m_handle >= 0; }

    // Whether a live process holds the entry of the file at `projectPath`.
    static bool HeldByAnyone(const QString& projectPath);
    // The entry's path for the file at `projectPath`; empty when the file does not exist.
    static QString EntryPathFor(const QString& projectPath);

private:
    QString m_path;
    int m_handle = -1;
};

} // namespace vanrik
