#pragma once

#include "app/windows/VanrikDisplayInformation.h"
#include "data/service/IDeviceDetailsProvider.h"

#include <functional>
#include <mutex>
#include <optional>

namespace vanrik {

// The screen of the main window and the system's edition ("PRETTY_NAME" of os-release).
class WindowsDeviceDetailsProvider final : public IDeviceDetailsProvider
{
public:
    // Runs on the user-interface thread: the main window's screen, none without a main window.
    using ScreenReader = std::function<std::optional<VanrikDisplayInformation>()>;

    explicit WindowsDeviceDetailsProvider(ScreenReader readScreen = MainWindowScreen(),
                                          QString osReleaseFile = QStringLiteral("/etc/os-release"));

    QCoro::Task<void> SetContext(std::shared_ptr<IContext> context) override;
    bool HasContext() const override;
    QString GetDeviceResolution() const override;
    int DisplayScalingPercentage() const override;
    QString GetWindowsEdition() override;

    // The width cut to an integer, the height rounded (halves to even): 1536.8 x 864.5 gives "1536x864".
    static QString FormatResolution(double width, double height);
    QString FetchWindowsEdition() const;
    static ScreenReader MainWindowScreen();

private:
    QCoro::Task<void> loadDisplayProps();

    ScreenReader m_readScreen;
    QString m_osReleaseFile;
    mutable std::mutex m_mutex;
    std::shared_ptr<IContext> m_context;
    std::optional<VanrikDisplayInformation> m_display;
    std::optional<QString> m_edition;
};

} // namespace vanrik
