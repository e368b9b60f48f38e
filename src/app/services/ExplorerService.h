#pragma once

#include "app/services/DesktopShell.h"
#include "data/service/IExplorerService.h"

namespace vanrik {

// Opens folders in the desktop's file manager and records opened projects in the desktop's recent files.
class ExplorerService final : public IExplorerService
{
public:
    explicit ExplorerService(DesktopShell shell = DesktopShell::platform());

    QCoro::Task<bool> OpenFolder(QString path) override;
    QCoro::Task<void> AddPathToWindowsMostRecent(QString path) override;

private:
    DesktopShell m_shell;
};

} // namespace vanrik
