#pragma once

#include <QCoroTask>
#include <QString>

namespace vanrik {

// The platform's file manager and its list of recently used files.
class IExplorerService
{
public:
    virtual ~IExplorerService() = default;
    // A path with an extension opens its folder with the file selected.
    virtual QCoro::Task<void> OpenFolder(QString path) = 0;
    virtual QCoro::Task<void> AddPathToWindowsMostRecent(QString path) = 0;
};

} // namespace vanrik
