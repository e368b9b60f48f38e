#pragma once

#include "data/service/IThemeSelectionService.h"
#include "app/windows/VanrikDisplayInformation.h"
#include "utility/ILogger.h"
#include "utility/ObservableObject.h"

#include <QMainWindow>
#include <memory>
#include <utility>

namespace vanrik {

// Base of every top-level window: application icon, a minimum size in effective pixels (it holds at
// every display scale), the user's theme, raw-pixel placement for stored window places, and the
// administrator's kiosk mode. The window manager draws the frame and the caption buttons.
class VanrikWindow : public QMainWindow, public ObservableObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultMinWidth = 640;
    static constexpr int kDefaultMinHeight = 345;

    VanrikWindow(std::shared_ptr<IThemeSelectionService> themeSelectionService, std::shared_ptr<ILogger> logger,
                 QWidget* parent = nullptr);
    ~VanrikWindow() override;

    int MinWidth() const { return m_minWidth; }
    void SetMinWidth(int value);
    int MinHeight() const { return m_minHeight; }
    void SetMinHeight(int value);

    std::shared_ptr<IThemeSelectionService> ThemeSelectionService() const { return m_themeSelectionService; }
    void SetThemeSelectionService(std::shared_ptr<IThemeSelectionService> service);

    // Called by a derived window once its content exists.
    void ListenForThemeChanges();
    void UpdateContentTheme();
    void UpdateTitleBarTheme();

    // Kiosk mode: no minimise or maximise button, maximised, and maximised again after every change.
    void ApplyAutoMaximizeAndHideButtons();
    bool IsKiosk() const { return m_kiosk; }

    // Client size and outer position in raw (device) pixels; window state 0 maximized, 1 minimized,
    // 2 restored.
    std::pair<int, int> GetSizeRaw() const;
    void SetSizeRaw(int width, int height);
    std::pair<int, int> GetPositionRaw() const;
    void SetPositionRaw(int x, int y);
    int GetWindowState() const;
    void SetWindowState(int state);

    // Effective DPI of the window's screen (96 at 100 %); 0 without a window.
    static unsigned GetDpiForWindow(const QWidget* window);
    static VanrikDisplayInformation GetPrimaryScreenDescription(const QWidget* window);

Q_SIGNALS:
    void Closed();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    const std::shared_ptr<ILogger>& logger() const { return m_logger; }

private:
    double ratio() const;
    void keepMaximized();

    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IThemeSelectionService> m_themeSelectionService;
    ScopedConnection m_themeChanged;
    int m_minWidth = kDefaultMinWidth;
    int m_minHeight = kDefaultMinHeight;
    bool m_kiosk = false;
    bool m_closed = false;
    bool m_listening = false;
    bool m_maximizeQueued = false;
};

} // namespace vanrik
