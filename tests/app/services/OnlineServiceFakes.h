#pragma once

#include "app/services/HttpService.h"
#include "common/MemoryAppSettings.h"
#include "common/ProxyEnvironment.h"
#include "common/StandInHttpServer.h"
#include "common/TestSupport.h"
#include "data/service/IDeviceDetailsProvider.h"
#include "platform/SecretStorage.h"

namespace vanrik::test {

// A screen read through the user-interface context, as the shell provides it once the main window is shown.
class FakeDeviceDetails final : public IDeviceDetailsProvider
{
public:
    bool context = true;
    QString resolution = QStringLiteral("1920x1080");
    int scaling = 125;
    QCoro::Task<void> SetContext(std::shared_ptr<IContext>) override { co_return; }
    bool HasContext() const override { return context; }
    QString GetDeviceResolution() const override { return resolution; }
    int DisplayScalingPercentage() const override { return scaling; }
    QString GetWindowsEdition() override { return QStringLiteral("Debian GNU/Linux 12 (bookworm)"); }
};

// Real HTTP clients (no proxy) with the settings and secrets of a temporary user, and a stand-in to talk to.
struct OnlineHost
{
    TempXdg xdg;
    ProxyEnvironment noProxy;
    StandInHttpServer server;
    std::shared_ptr<MemoryAppSettings> settings = std::make_shared<MemoryAppSettings>();
    std::shared_ptr<SecretStorage> secrets =
        std::make_shared<SecretStorage>(DataProtection(xdg.file(QStringLiteral("user.key"))));
    std::shared_ptr<IHttpService> service =
        std::make_shared<HttpService>(settings, secrets, nullptr, nullptr, QStringLiteral("4.2.1.0"));
};

} // namespace vanrik::test
