#pragma once

#include "data/service/IExplorerService.h"

namespace vanrik {

// Opens folders with the desktop's file manager.
class DesktopExplorerService final : public IExplorerService
{
public:
    QCoro::Task<void> OpenFolder(QString path) override;
    // The desktop's recent-files list is kept by the sharing and pinning services; nothing here.
    QCoro::Task<void> AddPathToWindowsMostRecent(QString path) override;
};

} // namespace vanrik
