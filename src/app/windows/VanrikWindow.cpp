#include "app/windows/VanrikWindow.h"

#include "app/windows/AppIcon.h"
#include "app/windows/AppTheme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cmath>

namespace vanrik {

VanrikWindow::VanrikWindow(std::shared_ptr<IThemeSelectionService> themeSelectionService,
                           std::shared_ptr<ILogger> logger, QWidget* parent)
    : QMainWindow(parent), m_logger(logger ? std::move(logger) : nullLogger())
{
    setMinimumSize(m_minWidth, m_minHeight);
    SetThemeSelectionService(std::move(themeSelectionService));
    setWindowIcon(AppIcon::Icon());
}

VanrikWindow::~VanrikWindow() = default;

void VanrikWindow::SetMinWidth(int value)
{
    if (m_minWidth == value)
        return;
    m_minWidth = value;
    // Effective pixels: Qt scales them to the screen, so the minimum holds in raw pixels too.
    setMinimumWidth(value);
    OnPropertyChanged("MinWidth");
}

void VanrikWindow::SetMinHeight(int value)
{
    if (m_minHeight == value)
        return;
    m_minHeight = value;
    setMinimumHeight(value);
    OnPropertyChanged("MinHeight");
}

void VanrikWindow::SetThemeSelectionService(std::shared_ptr<IThemeSelectionService> service)
{
    m_themeChanged.disconnect();
    m_themeSelectionService = std::move(service);
    if (m_themeSelectionService) {
        m_themeChanged = m_themeSelectionService->PropertyChanged.connect([this](const QString& name) {
            m_logger->LogInformation(QStringLiteral("Theme selection service property changed: {PropertyName}"), {name});
            UpdateContentTheme();
            if (m_listening)
                UpdateTitleBarTheme();
        });
    }
    UpdateContentTheme();
}

void VanrikWindow::ListenForThemeChanges()
{
    m_logger->LogInformation(QStringLiteral("Setting listener theme change"));
    m_listening = true;
    UpdateContentTheme();
    UpdateTitleBarTheme();
    m_logger->LogInformation(QStringLiteral("Set listener theme change"));
}

void VanrikWindow::UpdateContentTheme()
{
    m_logger->LogInformation(QStringLiteral("UpdateContentTheme called"));
    if (m_themeSelectionService) {
        m_logger->LogInformation(QStringLiteral("Setting RequestedTheme now."));
        AppTheme::Apply(m_themeSelectionService->CurrentRequestedTheme());
    }
    m_logger->LogInformation(QStringLiteral("Update Content Theme done."));
}

void VanrikWindow::UpdateTitleBarTheme()
{
    // The window manager draws the frame and its buttons; only the content follows the theme.
    m_logger->LogInformation(QStringLiteral("UpdateTitleBarTheme called."));
}

void VanrikWindow::ApplyAutoMaximizeAndHideButtons()
{
    m_logger->LogInformation(QStringLiteral("Applying AutoMaximizeAndHideButtons policy."));
    m_kiosk = true;
    const bool visible = isVisible();
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
                   & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowMinMaxButtonsHint));
    if (visible)
        showMaximized();
    else
        setWindowState(windowState() | Qt::WindowMaximized);
    m_logger->LogInformation(QStringLiteral("AutoMaximizeAndHideButtons policy applied."));
}

void VanrikWindow::keepMaximized()
{
    if (!m_kiosk || m_closed || m_maximizeQueued || isMaximized())
        return;
    m_maximizeQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_maximizeQueued = false;
        if (!m_closed && !isMaximized())
            showMaximized();
    });
}

void VanrikWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        keepMaximized();
}

void VanrikWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    keepMaximized();
}

void VanrikWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    keepMaximized();
}

void VanrikWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted() && !m_closed) {
        m_closed = true;
        m_themeChanged.disconnect();
        Q_EMIT Closed();
    }
}

double VanrikWindow::ratio() const
{
    return devicePixelRatioF();
}

std::pair<int, int> VanrikWindow::GetSizeRaw() const
{
    return {int(std::lround(width() * ratio())), int(std::lround(height() * ratio()))};
}

void VanrikWindow::SetSizeRaw(int width, int height)
{
    resize(int(std::lround(width / ratio())), int(std::lround(height / ratio())));
}

std::pair<int, int> VanrikWindow::GetPositionRaw() const
{
    const QPoint p = frameGeometry().topLeft();
    return {int(std::lround(p.x() * ratio())), int(std::lround(p.y() * ratio()))};
}

void VanrikWindow::SetPositionRaw(int x, int y)
{
    move(int(std::lround(x / ratio())), int(std::lround(y / ratio())));
}

int VanrikWindow::GetWindowState() const
{
    if (isMaximized())
        return 0;
    if (isMinimized())
        return 1;
    return 2;
}

void VanrikWindow::SetWindowState(int state)
{
    switch (state) {
    case 0:
        showMaximized();
        break;
    case 1:
        showMinimized();
        break;
    case 2:
        showNormal();
        break;
    default:
        break;
    }
}

unsigned VanrikWindow::GetDpiForWindow(const QWidget* window)
{
    if (!window)
        return 0;
    return unsigned(std::lround(96.0 * window->devicePixelRatioF()));
}

VanrikDisplayInformation VanrikWindow::GetPrimaryScreenDescription(const QWidget*)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const double scale = screen->devicePixelRatio();
    VanrikDisplayInformation info;
    info.Width = screen->geometry().width();
    info.Height = screen->geometry().height();
    info.Dpi = float(screen->physicalDotsPerInchX());
    info.PercentageDisplayScale = int(scale * 100.0);
    info.RawPixelsPerViewPixel = scale;
    return info;
}

} // namespace vanrik
