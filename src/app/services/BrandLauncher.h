#pragma once

#include "data/service/IVanrikWebLauncher.h"

#include <QUrl>
#include <functional>
#include <memory>

namespace vanrik {

class ILogger;

// Launches addresses with the desktop's default handlers (browser, mail program) and files with the application
// of their type. Only https, http and mailto addresses are opened.
class BrandLauncher final : public IVanrikWebLauncher
{
public:
    // Asks the desktop to open an address or a local file; false when it did not.
    using Opener = std::function<bool(const QUrl&)>;

    explicit BrandLauncher(std::shared_ptr<ILogger> logger, Opener open = DesktopOpener());
    QCoro::Task<void> OpenWebsiteStatic(QUrl uri) override;
    QCoro::Task<bool> OpenWithDefaultApplication(QString path) override;

    static bool IsOpenableScheme(const QUrl& uri);
    // The address as it may be logged: without query and fragment, which may carry one-time sign-in links.
    static QString TraceForm(const QUrl& uri);
    static Opener DesktopOpener();

private:
    std::shared_ptr<ILogger> m_logger;
    Opener m_open;
};

} // namespace vanrik
