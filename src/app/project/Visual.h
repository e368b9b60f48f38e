#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/Page.h"
#include "data/service/OpenProjectMessage.h"
#include "data/viewmodel/project/ViewInputState.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QMargins>
#include <QPointer>
#include <memory>
#include <vector>

class QLabel;
class QShortcut;
class QToolButton;

namespace vanrik {

class AuxWindowInstanceManager;
class BackstageContainer;
class ConnectView;
class ElementPropertiesFlyin;
class ZonePropertiesFlyin;
class DrawingCanvas;
class FloorSelector;
class IAppSettings;
class IInfoBarDismissalService;
class IMessageBoxService;
class InfoBar;
class IOpenDudazaWindowService;
class IProjectInfo;
class ISelectable;
class IContext;
class IElementRepository;
class ILogger;
class IVanrikSelectionService;
class MainMenu;
class NavigationArea;
class PlanElement;
class VisualModel;
class Zone;
class ZoneArea;
struct OpenWindowEventArgs;

// The page of a project window: opens (or creates) the project of its parameter in the scope the shell made for
// it, then shows the selected floor's plan with the menu, the sidebar slot and its resize handle, the mode banner,
// the info bar and the navigation buttons, and turns keys into editor commands. When the open gives up it goes
// back to the start page, or ends the process when there is nothing to go back to.
class Visual : public Page, public IWindowAwarePage
{
    Q_OBJECT
public:
    // The message boxes' key of the project window.
    static constexpr qint64 kMainWindowId = 1239892;
    static constexpr double kMinSidebarWidth = 223;
    static constexpr double kMaxSidebarWidth = 450;
    // The mode banner keeps this distance from the connection list and the fly-ins, and is not made narrower than
    // the minimum beside a fly-in.
    static constexpr int kBannerGap = 8;
    static constexpr int kMinBannerWidth = 280;
    // The connection list's width beside the plan, and the least it takes in a narrow window.
    static constexpr int kConnectViewWidth = 300;
    static constexpr int kMinConnectViewWidth = 240;

    explicit Visual(QWidget* parent = nullptr);
    ~Visual() override;

    VanrikWindow* CurrentWindow() const override { return m_window; }
    void SetCurrentWindow(VanrikWindow* window) override { m_window = window; }
    const OpenProjectMessage& Message() const { return m_message; }
    bool IsProjectOpen() const { return m_open; }
    // The project's commands; none until the project is open.
    vanrik::MainMenu* Menu() const { return m_menu; }
    BackstageContainer* Backstage() const { return m_backstage; }
    // Opens the backstage.
    void ShowBackstage();

    // Binds the page to the window's editor state (the open calls it once the model is restored).
    void SetModel(std::shared_ptr<VisualModel> model);
    const std::shared_ptr<VisualModel>& Model() const { return m_model; }

    // The mode banner.
    QString InputStateDescriptionLabel() const;
    bool ShowInputStateBanner() const;
    bool ShowInputStateExitButton() const;
    // The banner text of a mode for the selected item (the chosen alarm state, else the selection).
    static QString InputStateDescription(ViewInputState state, const std::shared_ptr<ISelectable>& item);

    // The elements that lie in the zone by a manual assignment.
    std::vector<std::shared_ptr<PlanElement>> ZoneHasManualConnections(const std::shared_ptr<Zone>& zone) const;

    // --- slots that other views fill; the page takes the widget and lays it out ---
    void SetSidebar(QWidget* sidebar);
    QWidget* Sidebar() const { return m_sidebar; }
    void SetDrawer(QWidget* drawer);
    void SetFindBar(QWidget* findBar);
    // The area over the plan where the property fly-ins float (right-aligned by FlyInRightMargin).
    QWidget* FlyInArea() const { return m_flyInArea; }

    // --- parts, for tests ---
    vanrik::DrawingCanvas* Canvas() const { return m_canvas; }
    QWidget* SidebarColumn() const { return m_sidebarColumn; }
    QWidget* SidebarResizeHandle() const { return m_resizeHandle; }
    QToolButton* BackstageButton() const { return m_backstageButton; }
    vanrik::InfoBar* PageInfoBar() const { return m_infoBar; }
    QWidget* Banner() const { return m_banner; }
    QLabel* BannerText() const { return m_bannerText; }
    QToolButton* BannerExitButton() const { return m_bannerExit; }
    // The room over the plan where the banner is centred (only its left, right and top count): beside the
    // connection list and beside a shown fly-in, or below the fly-in where beside it is too narrow.
    QRect BannerLane() const;
    NavigationArea* Navigation() const { return m_navigation; }
    vanrik::FloorSelector* FloorStrip() const { return m_floorSelector; }
    // The connection list, in the sidebar's place while connecting; the fly-ins of the selection.
    vanrik::ConnectView* ConnectList() const { return m_connectView; }
    ElementPropertiesFlyin* ElementFlyIn() const { return m_elementFlyIn; }
    ZonePropertiesFlyin* ZoneFlyIn() const { return m_zoneFlyIn; }
    // The canvas's margins in the plan area: the left one makes room for a hidden sidebar's column.
    QMargins CanvasMargin() const;

Q_SIGNALS:
    // The open has ended, successfully or not.
    void OpenFinished(bool success);

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
    void OnNavigatedFrom(const NavigationEventArgs& e) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> open();
    QCoro::Task<void> afterOpen(bool createNew);
    void onOpeningWindow(const OpenWindowEventArgs& e);
    void addCommands();
    void addCanvas();
    void addPanels();
    void addConnectingAndKeys();
    void addFloorSelector();
    void addConnecting();
    void refreshBanner();
    void placeBanner();
    void listenToZoneArea(const std::shared_ptr<ISelectable>& selection);
    void updateCanvasMargin();
    void applyFlyInMargin();
    void fitConnectingPanels();
    void maskFlyInArea();
    void applySidebarWidth(double width);
    // The window is narrower than the floor strip's compact width (the editor's CompactMode).
    bool compact() const;
    void applyCompactLayout();
    void showZoneDeleted(const std::shared_ptr<Zone>& zone);
    void dismissInfoBars();
    bool keyCounts(QKeyEvent* event) const;
    QCoro::Task<void> deleteSelection();
    void escape();
    bool handleResizeHandle(QEvent* event);
    void leave();
    // Closes the project's windows, detaches from the model and stops taking window requests.
    void CleanupWindow();
    void exitProcess(int code);

    VanrikWindow* m_window = nullptr;
    OpenProjectMessage m_message;
    bool m_open = false;
    bool m_hasParameter = false;
    QWidget* m_commandRow;
    QWidget* m_body;
    QWidget* m_sidebarColumn;
    QPointer<QWidget> m_sidebar;
    QWidget* m_resizeHandle;
    vanrik::InfoBar* m_infoBar;
    QWidget* m_findBarSlot;
    QWidget* m_planArea;
    QWidget* m_drawerSlot;
    QWidget* m_banner;
    QLabel* m_bannerText;
    QToolButton* m_bannerExit;
    QWidget* m_flyInArea;
    NavigationArea* m_navigation = nullptr;
    vanrik::DrawingCanvas* m_canvas = nullptr;
    vanrik::FloorSelector* m_floorSelector = nullptr;
    vanrik::ConnectView* m_connectView = nullptr;
    ElementPropertiesFlyin* m_elementFlyIn = nullptr;
    ZonePropertiesFlyin* m_zoneFlyIn = nullptr;
    vanrik::MainMenu* m_menu = nullptr;
    QToolButton* m_backstageButton = nullptr;
    BackstageContainer* m_backstage = nullptr;
    std::vector<QShortcut*> m_shortcuts;

    std::shared_ptr<AuxWindowInstanceManager> m_windows;
    std::shared_ptr<IOpenDudazaWindowService> m_windowRequests;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<IAppSettings> m_settings;
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<VisualModel> m_injectedModel;
    std::shared_ptr<VisualModel> m_model;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IVanrikSelectionService> m_selection;
    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IInfoBarDismissalService> m_dismissal;
    std::shared_ptr<IContext> m_context;

    ScopedConnection m_openingWindow;
    ScopedConnection m_title;
    ScopedConnection m_dismissConnection;
    std::vector<ScopedConnection> m_modelConnections;
    std::weak_ptr<ZoneArea> m_listenedArea;
    ScopedConnection m_areaConnection;
    // Keys act on release only when their press reached the page (a pop-up or a text box had not taken it).
    int m_pressedKey = 0;
    bool m_resizing = false;
    int m_resizeStartX = 0;
    double m_resizeStartWidth = 0;
    bool m_left = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik
