#pragma once

#include "data/service/IVanrikWebLauncher.h"

#include <memory>

namespace vanrik {

class ILogger;

// Launches addresses with the desktop's default handlers (browser, mail program).
class BrandLauncher final : public IVanrikWebLauncher
{
public:
    explicit BrandLauncher(std::shared_ptr<ILogger> logger);
    QCoro::Task<void> OpenWebsiteStatic(QUrl uri) override;

private:
    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik
