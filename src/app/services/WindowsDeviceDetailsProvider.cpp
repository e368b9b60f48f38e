#include "app/services/WindowsDeviceDetailsProvider.h"

#include "app/App.h"
#include "app/windows/MainWindow.h"
#include "utility/Errors.h"
#include "utility/IContext.h"

#include <QFile>
#include <cmath>
#include <limits>

namespace vanrik {

namespace {

// A double as a 32-bit integer the way the statistics expect it: NaN is 0, values beyond the range are its ends.
int saturated(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0)
        return std::numeric_limits<int>::max();
    if (value <= -2147483649.0)
        return std::numeric_limits<int>::min();
    return int(value);
}

// The value of a key of an os-release file: KEY=value, KEY="value" or KEY='value'.
QString osReleaseValue(const QByteArray& content, const QString& key)
{
    for (const QByteArray& raw : content.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.startsWith(key + u'='))
            continue;
        QString value = line.mid(key.size() + 1).trimmed();
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        value.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        return value.trimmed();
    }
    return QString();
}

} // namespace

WindowsDeviceDetailsProvider::WindowsDeviceDetailsProvider(ScreenReader readScreen, QString osReleaseFile)
    : m_readScreen(std::move(readScreen)), m_osReleaseFile(std::move(osReleaseFile))
{
}

WindowsDeviceDetailsProvider::ScreenReader WindowsDeviceDetailsProvider::MainWindowScreen()
{
    return []() -> std::optional<VanrikDisplayInformation> {
        App* app = App::Current();
        if (!app || !app->GetMainWindow())
            return std::nullopt;
        return VanrikWindow::GetPrimaryScreenDescription(app->GetMainWindow());
    };
}

QCoro::Task<void> WindowsDeviceDetailsProvider::SetContext(std::shared_ptr<IContext> context)
{
    {
        std::lock_guard lock(m_mutex);
        m_context = std::move(context);
    }
    co_await loadDisplayProps();
}

QCoro::Task<void> WindowsDeviceDetailsProvider::loadDisplayProps()
{
    std::shared_ptr<IContext> context;
    {
        std::lock_guard lock(m_mutex);
        context = m_context;
    }
    if (!context)
        throw InvalidOperationError(QStringLiteral("Context not set"));
    std::optional<VanrikDisplayInformation> display;
    co_await context->InvokeAsync([this, &display] {
        if (m_readScreen)
            display = m_readScreen();
    });
    std::lock_guard lock(m_mutex);
    m_display = display;
}

bool WindowsDeviceDetailsProvider::HasContext() const
{
    std::lock_guard lock(m_mutex);
    return m_context != nullptr;
}

QString WindowsDeviceDetailsProvider::GetDeviceResolution() const
{
    std::lock_guard lock(m_mutex);
    if (!m_display)
        return QStringLiteral("MainWindow not set");
    return FormatResolution(m_display->Width, m_display->Height);
}

int WindowsDeviceDetailsProvider::DisplayScalingPercentage() const
{
    std::lock_guard lock(m_mutex);
    return m_display ? m_display->PercentageDisplayScale : 0;
}

QString WindowsDeviceDetailsProvider::FormatResolution(double width, double height)
{
    // nearbyint rounds halves to even in the default rounding mode.
    const double roundedHeight = std::isnan(height) ? height : std::nearbyint(height);
    return QStringLiteral("%1x%2").arg(saturated(std::trunc(width))).arg(saturated(roundedHeight));
}

QString WindowsDeviceDetailsProvider::GetWindowsEdition()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_edition)
            return *m_edition;
    }
    const QString edition = FetchWindowsEdition();
    std::lock_guard lock(m_mutex);
    if (!m_edition)
        m_edition = edition;
    return *m_edition;
}

QString WindowsDeviceDetailsProvider::FetchWindowsEdition() const
{
    QFile file(m_osReleaseFile);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("UnknownEdition");
    const QString name = osReleaseValue(file.read(64 * 1024), QStringLiteral("PRETTY_NAME"));
    return name.isEmpty() ? QStringLiteral("UnknownEdition") : name;
}

} // namespace vanrik
