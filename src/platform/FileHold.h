#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vanrik {

// The lock that tells that a live process holds a file: one byte far beyond any byte SQLite locks, so it never meets
// SQLite's own locks, locked for the open file description (not for the process): closing another descriptor of the
// file does not drop it, and two opens in one process meet each other. A process that ends lets go of it.
class FileHold
{
public:
    // Takes the hold on the open file (opened for writing). False when another holds it (errno EAGAIN or EACCES) or
    // the file system keeps no such locks.
    static bool Take(int handle);
    // Whether another open file description holds the file.
    static bool HeldByAnother(int handle);
    // Whether the open handle is still the file named `path` (its last owner may have deleted it meanwhile).
    static bool HandleIsNamed(int handle, const QByteArray& path);
    // Deletes the file at `path` and the files named `path` + each suffix (its journals), unless a live process holds
    // it or it cannot be opened to tell; true when it was deleted.
    static bool RemoveUnlessHeld(const QString& path, const QStringList& suffixes);
};

} // namespace vanrik
