#pragma once

#include "app/navigation/PageType.h"
#include "app/windows/VanrikWindow.h"
#include "app/windows/WindowConfig.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <any>
#include <functional>
#include <memory>
#include <optional>

namespace vanrik {

class Frame;
class IStateSaver;
class IStateSaverFactory;

// The states a remembered window comes back in; the store keeps the member name.
enum class OverlappedPresenterState
{
    Maximized = 0,
    Minimized = 1,
    Restored = 2,
};

// Where an auxiliary window gets its remembered placement, the displays and the scale from. Tests inject
// displays and scale; the program takes them from the screens.
struct AuxWindowEnvironment
{
    std::shared_ptr<IStateSaverFactory> StateSavers;
    std::shared_ptr<IThemeSelectionService> Theme;
    std::shared_ptr<ILogger> Logger;
    // Every display's outer bounds in raw pixels of the virtual screen.
    std::function<QList<QRect>()> Displays;
    // The primary display's effective DPI / 96.
    std::function<double()> Scale;

    // The program's: services of the current provider, the screens of the running application.
    static AuxWindowEnvironment FromServices();
};

// A window's placement in raw pixels: outer position, client size, state.
struct AuxWindowPlacement
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    OverlappedPresenterState State = OverlappedPresenterState::Restored;

    bool operator==(const AuxWindowPlacement&) const = default;
};

// A secondary top-level window of the project window (and of the start page, for its settings): one content
// frame with one page type, its placement remembered per page kind. The remembered values are taken (and
// removed) when a window opens and written again when it closes, so a crash with a window open leaves the
// defaults for the next one.
class AuxWindow : public VanrikWindow
{
    Q_OBJECT
public:
    // `owner` is the main window (the window stays above it and closes with it); `modal` makes the window
    // modal to it. `cascadeIndex` counts the open windows of the same per-object kind; an explicit
    // `position` wins over the remembered one and the cascade.
    AuxWindow(const PageType& type, std::any parameter, QWidget* owner, bool modal, int cascadeIndex,
              std::optional<QPoint> position, AuxWindowEnvironment environment = AuxWindowEnvironment::FromServices());
    ~AuxWindow() override;

    Frame* ContentFrame() const { return m_contentFrame; }
    const WindowConfig& Config() const { return m_config; }
    // The placement the window was built with.
    const AuxWindowPlacement& InitialPlacement() const { return m_placement; }

    // Shows another page (or the same with another parameter); a navigation page already on the asked
    // sub-page stays as it is.
    void NavigateTo(const PageType& type, std::any parameter);
    template <typename T>
    void NavigateTo(std::any parameter)
    {
        NavigateTo(PageType::Of<T>(), std::move(parameter));
    }
    // Shows the window (in its remembered state the first time), raises and activates it.
    void Activate();
    void SaveState();

    // Whether the rectangle lies on a display: its left and top edges may stick out by up to 15 pixels, its
    // right and bottom edges not at all.
    static bool IsPositionOnAnyDisplay(QPoint position, QSize size, const QList<QRect>& displays);
    static QList<QRect> GetAllDisplayAreas();
    static unsigned DpiForMonitor(const QScreen* screen);
    // Scaled values become pixel counts by truncation; NaN gives 0, 2^31 and above the largest count.
    static int ToPixels(double value);
    // The placement for the configuration: defaults at the scale, replaced by the stored values that still lie
    // on a display, cascaded, or at the explicit position. Consumes the stored values. A stored value of the
    // wrong kind, or a state name that names no state, is logged and taken as absent.
    static AuxWindowPlacement RestorePlacement(IStateSaver& saver, const WindowConfig& config, double scale,
                                               const QList<QRect>& displays, int cascadeIndex,
                                               std::optional<QPoint> position, ILogger& logger);
    static const QStringList& PlacementValueNames();
    // The defaults with the stored size and position put in where stored (wrong kinds logged and skipped);
    // reads only.
    static QRect StoredRect(IStateSaver& saver, QRect defaults, ILogger& logger);

private:
    void onClosed();

    Frame* m_contentFrame;
    WindowConfig m_config;
    std::shared_ptr<IStateSaver> m_stateSaver;
    AuxWindowPlacement m_placement;
    bool m_shownOnce = false;
};

} // namespace vanrik
