#include "app/windows/AuxWindow.h"

#include "app/AppServices.h"
#include "app/services/CategoryLogger.h"
#include "app/navigation/Frame.h"
#include "app/navigation/FrameExtensions.h"
#include "app/navigation/IDisposablePage.h"
#include "app/navigation/NavigationPage.h"
#include "app/navigation/Page.h"
#include "app/windows/WindowConfigurations.h"
#include "data/service/PageParameterHelpers.h"
#include "platform/IStateSaver.h"
#include "platform/IStateSaverFactory.h"

#include <QGuiApplication>
#include <QMetaEnum>
#include <QScreen>
#include <cmath>
#include <limits>

namespace vanrik {

namespace {
const QString kWidth = QStringLiteral("targetWidth");
const QString kHeight = QStringLiteral("targetHeight");
const QString kLeft = QStringLiteral("windowPosLeft");
const QString kTop = QStringLiteral("windowPosTop");
const QString kState = QStringLiteral("windowState");

const char* stateName(OverlappedPresenterState state)
{
    switch (state) {
    case OverlappedPresenterState::Maximized:
        return "Maximized";
    case OverlappedPresenterState::Minimized:
        return "Minimized";
    case OverlappedPresenterState::Restored:
        break;
    }
    return "Restored";
}

std::optional<OverlappedPresenterState> parseState(const QString& text)
{
    for (auto state : {OverlappedPresenterState::Maximized, OverlappedPresenterState::Minimized,
                       OverlappedPresenterState::Restored}) {
        if (text == QLatin1String(stateName(state)))
            return state;
    }
    return std::nullopt;
}

// A stored value of the wrong kind counts as not stored.
template <typename T>
std::optional<T> load(IStateSaver& saver, const QString& name, ILogger& logger)
{
    std::optional<T> value;
    try {
        saver.LoadProperty<T>([&value](T v) { value = v; }, name);
    } catch (const std::exception& e) {
        logger.LogWarning(QStringLiteral("Ignoring the stored window value {Name}"), {name}, &e);
    }
    return value;
}

QList<QRect> screenAreas()
{
    return AuxWindow::GetAllDisplayAreas();
}

double primaryScale()
{
    return AuxWindow::DpiForMonitor(QGuiApplication::primaryScreen()) / 96.0;
}
} // namespace

AuxWindowEnvironment AuxWindowEnvironment::FromServices()
{
    AuxWindowEnvironment environment;
    environment.StateSavers = AppServices::Get<IStateSaverFactory>();
    environment.Theme = AppServices::Get<IThemeSelectionService>();
    environment.Logger = AppServices::Get<CategoryLogger<AuxWindow>>();
    environment.Displays = screenAreas;
    environment.Scale = primaryScale;
    return environment;
}

AuxWindow::AuxWindow(const PageType& type, std::any parameter, QWidget* owner, bool modal, int cascadeIndex,
                     std::optional<QPoint> position, AuxWindowEnvironment environment)
    : VanrikWindow(environment.Theme, environment.Logger, owner), m_contentFrame(new Frame(this))
{
    logger()->LogInformation(QStringLiteral("Initializing AuxWindow"));
    // A window of its own above the owner, closable and resizable but never minimised apart from it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowModality(modal ? Qt::WindowModal : Qt::NonModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(m_contentFrame);

    m_config = WindowConfigurations::GetConfig(std::optional<PageType>(type));
    setWindowTitle(m_config.Title);
    SetMinHeight(m_config.MinHeight);
    SetMinWidth(m_config.MinWidth);

    if (!environment.StateSavers)
        throw InvalidOperationError(QStringLiteral("No view-state store for the window."));
    m_stateSaver = environment.StateSavers->Create(m_config.StateKey);
    const double scale = environment.Scale ? environment.Scale() : 1.0;
    const QList<QRect> displays = environment.Displays ? environment.Displays() : QList<QRect>();
    m_placement = RestorePlacement(*m_stateSaver, m_config, scale, displays, cascadeIndex, position, *logger());

    SetPositionRaw(m_placement.Left, m_placement.Top);
    SetSizeRaw(m_placement.Width, m_placement.Height);

    m_contentFrame->SetHostWindow(this);
    FrameExtensions::NavigateWithParameter(m_contentFrame, type, std::move(parameter));

    connect(this, &VanrikWindow::Closed, this, &AuxWindow::onClosed);
    ListenForThemeChanges();
    logger()->LogInformation(QStringLiteral("AuxWindow initialization done."));
}

AuxWindow::~AuxWindow() = default;

const QStringList& AuxWindow::PlacementValueNames()
{
    static const QStringList names{kWidth, kHeight, kTop, kLeft, kState};
    return names;
}

int AuxWindow::ToPixels(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return int(std::trunc(value));
}

AuxWindowPlacement AuxWindow::RestorePlacement(IStateSaver& saver, const WindowConfig& config, double scale,
                                               const QList<QRect>& displays, int cascadeIndex,
                                               std::optional<QPoint> position, ILogger& logger)
{
    AuxWindowPlacement defaults;
    defaults.Width = ToPixels(config.Width * scale);
    defaults.Height = ToPixels(config.Height * scale);
    AuxWindowPlacement placement = defaults;

    const QRect stored = StoredRect(saver, QRect(0, 0, defaults.Width, defaults.Height), logger);
    if (IsPositionOnAnyDisplay(stored.topLeft(), stored.size(), displays)) {
        placement.Left = stored.x();
        placement.Top = stored.y();
        placement.Width = stored.width();
        placement.Height = stored.height();
    }
    if (auto text = load<QString>(saver, kState, logger)) {
        if (auto state = parseState(*text))
            placement.State = *state;
        else
            logger.LogWarning(QStringLiteral("Ignoring the stored window state {State}"), {*text});
    }
    // Taken on every opening and written again on close.
    for (const QString& name : PlacementValueNames())
        saver.RemoveProperty(name);

    if (placement.State != OverlappedPresenterState::Maximized && cascadeIndex > 0) {
        const int step = cascadeIndex * ToPixels(scale * 25);
        placement.Left += step;
        placement.Top += step;
    }
    if (position) {
        placement.Left = position->x();
        placement.Top = position->y();
    }
    return placement;
}

QRect AuxWindow::StoredRect(IStateSaver& saver, QRect defaults, ILogger& logger)
{
    QRect rect = defaults;
    if (auto v = load<qint32>(saver, kWidth, logger))
        rect.setWidth(*v);
    if (auto v = load<qint32>(saver, kHeight, logger))
        rect.setHeight(*v);
    if (auto v = load<qint32>(saver, kLeft, logger))
        rect.moveLeft(*v);
    if (auto v = load<qint32>(saver, kTop, logger))
        rect.moveTop(*v);
    return rect;
}

bool AuxWindow::IsPositionOnAnyDisplay(QPoint position, QSize size, const QList<QRect>& displays)
{
    const qint64 x = position.x();
    const qint64 y = position.y();
    for (const QRect& d : displays) {
        if (x + 15 >= d.x() && qint64(d.x()) + d.width() >= x + size.width() && y + 15 >= d.y()
            && qint64(d.y()) + d.height() >= y + size.height())
            return true;
    }
    return false;
}

QList<QRect> AuxWindow::GetAllDisplayAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const double ratio = screen->devicePixelRatio();
        const QRect g = screen->geometry();
        areas << QRect(ToPixels(g.x() * ratio), ToPixels(g.y() * ratio), ToPixels(g.width() * ratio),
                       ToPixels(g.height() * ratio));
    }
    return areas;
}

unsigned AuxWindow::DpiForMonitor(const QScreen* screen)
{
    if (!screen)
        return 96;
    return unsigned(std::lround(96.0 * screen->devicePixelRatio()));
}

void AuxWindow::NavigateTo(const PageType& type, std::any parameter)
{
    if (m_contentFrame->CurrentSourcePageType() == type && PageParameterHelpers::InitialSubPageOf(parameter)) {
        if (auto* page = qobject_cast<NavigationPage*>(m_contentFrame->Content());
            page && page->PageAlreadyShowing(parameter))
            return;
    }
    FrameExtensions::NavigateWithParameter(m_contentFrame, type, std::move(parameter));
}

void AuxWindow::Activate()
{
    if (!m_shownOnce) {
        m_shownOnce = true;
        SetWindowState(int(m_placement.State));
    } else if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
}

void AuxWindow::SaveState()
{
    const auto [width, height] = GetSizeRaw();
    const auto [left, top] = GetPositionRaw();
    m_stateSaver->SaveProperty<qint32>(width, kWidth);
    m_stateSaver->SaveProperty<qint32>(height, kHeight);
    m_stateSaver->SaveProperty<qint32>(top, kTop);
    m_stateSaver->SaveProperty<qint32>(left, kLeft);
    m_stateSaver->SaveProperty(QString::fromLatin1(stateName(OverlappedPresenterState(GetWindowState()))), kState);
}

void AuxWindow::onClosed()
{
    SaveState();
    if (auto* page = dynamic_cast<IDisposablePage*>(m_contentFrame->Content()))
        page->Dispose();
}

} // namespace vanrik
