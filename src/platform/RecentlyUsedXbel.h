#pragma once

#include <QDateTime>
#include <QString>

namespace vanrik {

// The desktop's list of recently used files ("recently-used.xbel"), which file managers and open dialogs show.
// Adding an entry rewrites the list through a temporary file; every other entry stays as it was.
class RecentlyUsedXbel
{
public:
    // "$XDG_DATA_HOME/recently-used.xbel".
    static QString DefaultPath();

    // Adds the file (or refreshes its entry) as used now by this program. False when the list cannot be read
    // as such a list (it is then left alone) or cannot be written.
    static bool AddFile(const QString& listPath, const QString& filePath, const QString& mimeType,
                        const QString& applicationName, const QString& exec, const QDateTime& nowUtc);
};

} // namespace vanrik
