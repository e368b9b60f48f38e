#pragma once

#include <QCoroTask>
#include <QString>

namespace vanrik {

// The platform's file manager and its list of recently used files.
class IExplorerService
{
public:
    virtual ~IExplorerService() = default;
    // A path with an extension is taken as a file: its folder opens, with the file selected when it exists.
    // False when the folder is missing or nothing could show it.
    virtual QCoro::Task<bool> OpenFolder(QString path) = 0;
    // A missing or unreadable file is skipped.
    virtual QCoro::Task<void> AddPathToWindowsMostRecent(QString path) = 0;
};

} // namespace vanrik
