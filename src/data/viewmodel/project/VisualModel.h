#pragma once

#include "data/model/Comment.h"
#include "data/viewmodel/canvas/DISPLAY_CHANGE_REASON.h"
#include "data/viewmodel/project/IVisualModel.h"
#include "data/viewmodel/project/InputStateAboutToChangeEventArgs.h"
#include "data/viewmodel/project/TabState.h"
#include "data/viewmodel/project/ViewInputState.h"
#include "data/service/IModelInitializationService.h"
#include "data/service/IProjectInfo.h"
#include "utility/ManualRelayCommand.h"
#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <QVector2D>
#include <memory>
#include <optional>

class QObject;

namespace vanrik {

class Floor;
class IAppSettings;
class IDrawingCanvasSettings;
class IElementRepository;
class IFloorRepository;
class IFocusService;
class ILogger;
class IModelInitializationService;
class IOpenDudazaWindowService;
class IPasteBoardService;
class IPlanFlagRepository;
class IPolicySettingsService;
class IProjectInfo;
class ISelectable;
class ITagRepository;
class IVanrikAnalytics;
class IVanrikSelectionService;
class IZoneRepository;
class PlanElement;
class PlanFlag;
class ProjectInfo;
class VanrikSystem;
class Zone;

// The editor state of one project window: mode, floor on show, view transform, layout switches, title and the
// editor commands. Every view of the window reads and changes the editor through it.
class VisualModel : public ViewModelBase, public IVisualModel
{
public:
    // Everything of the project scope the editor works with. The window service, settings, policies, clipboard
    // and analytics may be missing (the open flow's tests run without them).
    struct Services
    {
        std::shared_ptr<IModelInitializationService> modelInitialization{};
        std::shared_ptr<ProjectInfo> projectInfo{};
        std::shared_ptr<IFloorRepository> floors{};
        std::shared_ptr<IZoneRepository> zones{};
        std::shared_ptr<IPlanFlagRepository> flags{};
        std::shared_ptr<IElementRepository> elements{};
        std::shared_ptr<ITagRepository> tags{};
        std::shared_ptr<IOpenDudazaWindowService> windows{};
        std::shared_ptr<IAppSettings> settings{};
        std::shared_ptr<IPolicySettingsService> policies{};
        std::shared_ptr<IVanrikSelectionService> selection{};
        std::shared_ptr<IFocusService> focus{};
        std::shared_ptr<IPasteBoardService> pasteBoard{};
        std::shared_ptr<IDrawingCanvasSettings> canvasSettings{};
        std::shared_ptr<IVanrikAnalytics> analytics{};
        std::shared_ptr<ILogger> logger{};
    };

    static constexpr const char* InputStateProperty = "InputState";
    static constexpr const char* SelectedFloorProperty = "SelectedFloor";
    static constexpr const char* CanvasWidthProperty = "CanvasWidth";
    static constexpr const char* CanvasHeightProperty = "CanvasHeight";
    static constexpr const char* CanvasSizeProperty = "CanvasSize";
    static constexpr const char* PaperCanvasWidthProperty = "PaperCanvasWidth";
    static constexpr const char* PaperCanvasHeightProperty = "PaperCanvasHeight";
    static constexpr const char* PaperCanvasSizeProperty = "PaperCanvasSize";
    static constexpr const char* MainPlanSizeProperty = "MainPlanSize";
    static constexpr const char* ScaleFactorProperty = "ScaleFactor";
    static constexpr const char* DisplayOffsetProperty = "DisplayOffset";
    static constexpr const char* LastDisplayChangedReasonProperty = "LastDisplayChangedReason";
    static constexpr const char* TabStateProperty = "TabState";
    static constexpr const char* CompactModeProperty = "CompactMode";
    static constexpr const char* ShowBackstageProperty = "ShowBackstage";
    static constexpr const char* ShowFindbarProperty = "ShowFindbar";
    static constexpr const char* ShowDrawerProperty = "ShowDrawer";
    static constexpr const char* SidebarHiddenProperty = "SidebarHidden";
    static constexpr const char* DebugFocusTrackerVisibleProperty = "DebugFocusTrackerVisible";
    static constexpr const char* RepaintCounterProperty = "RepaintCounter";
    static constexpr const char* LoadTimeProperty = "LoadTime";
    static constexpr const char* ProjectNameProperty = "ProjectName";
    static constexpr const char* CopyConnectionsFromProperty = "CopyConnectionsFrom";
    static constexpr const char* WindowTitleProperty = "WindowTitle";
    static constexpr const char* IsEditablePlanElementSelectedProperty = "IsEditablePlanElementSelected";
    static constexpr const char* ShowNavigationButtonsProperty = "ShowNavigationButtons";
    static constexpr const char* FlyInRightMarginProperty = "FlyInRightMargin";
    static constexpr const char* SidebarUserWidthProperty = "SidebarUserWidth";
    static constexpr const char* SidebarWidthProperty = "SidebarWidth";

    // How far a move command pans, in display units; the zoom step; the largest scale a zoom-in starts from.
    static constexpr float kMoveStep = 50.0f;
    static constexpr float kZoomStep = 1.1f;
    static constexpr float kMaxZoomInScale = 3.8f;
    // The part of the paper that always stays inside the visible area.
    static constexpr float kKeepVisibleX = 250.0f;
    static constexpr float kKeepVisibleY = 100.0f;
    // The plan keeps its place on the screen while the sidebar comes and goes.
    static constexpr float kSidebarShift = 222.0f;

    explicit VisualModel(Services services);
    ~VisualModel() override;

    // --- events ---
    Signal<InputStateAboutToChangeEventArgs&> InputStateAboutToChange;
    // Source (the object that asked for the change, or none: a control the mode's questions open beside), old state,
    // new state.
    Signal<QObject*, ViewInputState, ViewInputState> InputStateChanged;
    // New floor, old floor (may be none).
    Signal<const std::shared_ptr<Floor>&, const std::shared_ptr<Floor>&> FloorChanged;
    Signal<> ModelReady;
    Signal<UISection> HighlightUISectionNeeded;
    Signal<const std::shared_ptr<Zone>&> ShouldShowZoneSoftDeletedInfobar;

    // --- IVisualModel ---
    void Initialize(bool inViewerMode, const QString& projectName, bool fileIsReadOnly, bool inQuilletMode) override;
    QCoro::Task<void> RestoreModel(std::function<void(double)> progress, bool isNew,
                                   std::stop_token cancellation) override;
    std::optional<TickDuration> LoadTime() const override { return m_loadTime; }
    void SetLoadTime(std::optional<TickDuration> value) override;

    // --- editor state ---
    ViewInputState InputState() const noexcept { return m_inputState; }
    void SetInputState(ViewInputState value);
    // The object that asks for the next mode change; handed to InputStateChanged once, then cleared.
    QObject* InputStateChangeSource = nullptr;

    const std::shared_ptr<Floor>& SelectedFloor() const noexcept { return m_selectedFloor; }
    void SetSelectedFloor(std::shared_ptr<Floor> value);

    double CanvasWidth() const noexcept { return m_canvasWidth; }
    void SetCanvasWidth(double value) { Set(m_canvasWidth, value, CanvasWidthProperty); }
    double CanvasHeight() const noexcept { return m_canvasHeight; }
    void SetCanvasHeight(double value) { Set(m_canvasHeight, value, CanvasHeightProperty); }
    QVector2D CanvasSize() const { return QVector2D(float(m_canvasWidth), float(m_canvasHeight)); }
    void SetCanvasSize(const QVector2D& value);
    double PaperCanvasWidth() const noexcept { return m_paperCanvasWidth; }
    void SetPaperCanvasWidth(double value) { Set(m_paperCanvasWidth, value, PaperCanvasWidthProperty); }
    double PaperCanvasHeight() const noexcept { return m_paperCanvasHeight; }
    void SetPaperCanvasHeight(double value) { Set(m_paperCanvasHeight, value, PaperCanvasHeightProperty); }
    QVector2D PaperCanvasSize() const { return QVector2D(float(m_paperCanvasWidth), float(m_paperCanvasHeight)); }
    void SetPaperCanvasSize(const QVector2D& value);

    QVector2D MainPlanSize() const noexcept { return m_mainPlanSize; }
    void SetMainPlanSize(const QVector2D& value) { Set(m_mainPlanSize, value, MainPlanSizeProperty); }
    float ScaleFactor() const noexcept { return m_scaleFactor; }
    void SetScaleFactor(float value) { Set(m_scaleFactor, value, ScaleFactorProperty); }
    QVector2D DisplayOffset() const noexcept { return m_displayOffset; }
    // Stored clamped: enough of the paper always stays inside the visible area.
    void SetDisplayOffset(const QVector2D& value);
    float MinScaleFactor() const;
    DISPLAY_CHANGE_REASON LastDisplayChangedReason() const noexcept { return m_lastReason; }
    void SetLastDisplayChangedReason(DISPLAY_CHANGE_REASON value) { Set(m_lastReason, value, LastDisplayChangedReasonProperty); }

    std::optional<vanrik::TabState> TabState() const noexcept { return m_tabState; }
    void SetTabState(std::optional<vanrik::TabState> value) { Set(m_tabState, value, TabStateProperty); }
    bool CompactMode() const noexcept { return m_compactMode; }
    void SetCompactMode(bool value) { Set(m_compactMode, value, CompactModeProperty); }
    bool ShowBackstage() const noexcept { return m_showBackstage; }
    void SetShowBackstage(bool value) { Set(m_showBackstage, value, ShowBackstageProperty); }
    bool ShowFindbar() const noexcept { return m_showFindbar; }
    void SetShowFindbar(bool value) { Set(m_showFindbar, value, ShowFindbarProperty); }
    bool ShowDrawer() const noexcept { return m_showDrawer; }
    void SetShowDrawer(bool value) { Set(m_showDrawer, value, ShowDrawerProperty); }
    bool SidebarHidden() const noexcept { return m_sidebarHidden; }
    void SetSidebarHidden(bool value) { Set(m_sidebarHidden, value, SidebarHiddenProperty); }
    bool DebugFocusTrackerVisible() const noexcept { return m_debugFocusTrackerVisible; }
    void SetDebugFocusTrackerVisible(bool value) { Set(m_debugFocusTrackerVisible, value, DebugFocusTrackerVisibleProperty); }
    int RepaintCounter() const noexcept { return m_repaintCounter; }
    void SetRepaintCounter(int value) { Set(m_repaintCounter, value, RepaintCounterProperty); }

    const QString& ProjectName() const noexcept { return m_projectName; }
    void SetProjectName(const QString& value) { Set(m_projectName, value, ProjectNameProperty); }
    const std::shared_ptr<PlanElement>& CopyConnectionsFrom() const noexcept { return m_copyConnectionsFrom; }
    void SetCopyConnectionsFrom(std::shared_ptr<PlanElement> value);
    QString WindowTitle() const;
    bool IsEditablePlanElementSelected() const;

    bool ShowNavigationButtons() const;
    void SetShowNavigationButtons(bool value);
    double FlyInRightMargin() const;
    void SetFlyInRightMargin(double value);
    double SidebarUserWidth() const;
    void SetSidebarUserWidth(double value);
    double SidebarWidth() const noexcept { return m_sidebarWidth; }
    void SetSidebarWidth(double value) { Set(m_sidebarWidth, value, SidebarWidthProperty); }

    bool InViewerMode() const;
    const std::shared_ptr<IProjectInfo> ProjectInformation() const;
    const Services& GetServices() const noexcept { return m_services; }

    // --- operations ---
    void RefreshCanvasDimensions();
    void ResetView();
    void ZoomTo(const QVector2D& point, float newScale);
    QCoro::Task<void> SaveState();
    QCoro::Task<void> OpenPropertiesWindows(std::shared_ptr<ISelectable> item, NText tab, CommentPtr comment);
    QCoro::Task<void> DeletePlanElementInternal(std::shared_ptr<PlanElement> element);
    QCoro::Task<void> DeleteSystemInternal(std::shared_ptr<VanrikSystem> system);
    QCoro::Task<void> DeleteZoneInternal(std::shared_ptr<Zone> zone, bool permanent);
    QCoro::Task<void> DeleteFlagInternal(std::shared_ptr<PlanFlag> flag);
    QCoro::Task<void> RestoreLastDeletedZone();
    void HighlightOrSetTabState(vanrik::TabState tab);
    static UISection TabStateToUISection(vanrik::TabState tab);

    // What the clipboard commands do, awaitable.
    QCoro::Task<void> CutSelection();
    QCoro::Task<void> CopySelection();
    QCoro::Task<void> PasteSelection();

    // --- commands (created on first use, then kept) ---
    const std::shared_ptr<ManualRelayCommand>& DeselectAllCommand();
    const std::shared_ptr<ManualRelayCommand>& FocusOnSelection();
    const std::shared_ptr<ManualRelayCommand>& InsertSensorCommand();
    const std::shared_ptr<ManualRelayCommand>& InsertActuatorCommand();
    const std::shared_ptr<ManualRelayCommand>& ShowSystemsCommand();
    const std::shared_ptr<ManualRelayCommand>& FloorUpCommand();
    const std::shared_ptr<ManualRelayCommand>& FloorDownCommand();
    // Parameter: none or a DISPLAY_CHANGE_REASON.
    const std::shared_ptr<ManualRelayCommand>& MoveUpCommand();
    const std::shared_ptr<ManualRelayCommand>& MoveDownCommand();
    const std::shared_ptr<ManualRelayCommand>& MoveLeftCommand();
    const std::shared_ptr<ManualRelayCommand>& MoveRightCommand();
    // Parameter: none, a DISPLAY_CHANGE_REASON, a QVector2D display point, or a ZoomParameter with both.
    const std::shared_ptr<ManualRelayCommand>& ZoomInCommand();
    const std::shared_ptr<ManualRelayCommand>& ZoomOutCommand();
    // Parameter: the item (CommandParameter).
    const std::shared_ptr<ManualRelayCommand>& DeleteZoneCommand();
    const std::shared_ptr<ManualRelayCommand>& DeletePlanElement();
    // Parameter: the item, or a CommentParameter with the item and the comment.
    const std::shared_ptr<ManualRelayCommand>& OpenCommentProperties();
    const std::shared_ptr<ManualRelayCommand>& CutCurrentSelection();
    const std::shared_ptr<ManualRelayCommand>& CopyCurrentSelection();
    const std::shared_ptr<ManualRelayCommand>& PasteCurrentSelection();

    // A zoom command's reason and centre together.
    struct ZoomParameter
    {
        DISPLAY_CHANGE_REASON Reason = DISPLAY_CHANGE_REASON::NONE;
        QVector2D Point;
    };
    // An item with the comment to show on its comments tab.
    struct CommentParameter
    {
        std::shared_ptr<ISelectable> Item;
        CommentPtr Comment;
    };
    // Model objects travel in command parameters as ISelectable pointers.
    static QVariant CommandParameter(std::shared_ptr<ISelectable> item);
    static std::shared_ptr<ISelectable> ParameterItem(const QVariant& parameter);

private:
    void onOwnPropertyChanged(const QString& name);
    void onSelectionPropertyChanged(const QString& name);
    void onSelectedElementChanged();
    void track(const QString& eventName);
    void deselectIfSelected(const ISelectable* item);
    void selectFloorAt(int delta);
    void move(const QVariant& parameter, const QVector2D& step);
    void zoom(const QVariant& parameter, bool in, const char* commandName);
    bool elementSelected() const;
    bool zoneSelected() const;
    bool settingBool(const char* key, bool fallback) const;
    double settingDouble(const char* key, double fallback) const;

    Services m_services;
    ViewInputState m_inputState = ViewInputState::Normal;
    std::shared_ptr<Floor> m_selectedFloor;
    double m_canvasWidth = 0;
    double m_canvasHeight = 0;
    double m_paperCanvasWidth = 0;
    double m_paperCanvasHeight = 0;
    QVector2D m_mainPlanSize;
    float m_scaleFactor = 0.0f;
    QVector2D m_displayOffset;
    DISPLAY_CHANGE_REASON m_lastReason = DISPLAY_CHANGE_REASON::NONE;
    std::optional<vanrik::TabState> m_tabState;
    bool m_compactMode = false;
    bool m_showBackstage = false;
    bool m_showFindbar = false;
    bool m_showDrawer = false;
    bool m_sidebarHidden = false;
    bool m_debugFocusTrackerVisible = false;
    int m_repaintCounter = 0;
    std::optional<TickDuration> m_loadTime;
    QString m_projectName;
    std::shared_ptr<PlanElement> m_copyConnectionsFrom;
    double m_sidebarWidth = 0;

    std::shared_ptr<ManualRelayCommand> m_deselectAll, m_focusOnSelection, m_insertSensor, m_insertActuator,
        m_showSystems, m_floorUp, m_floorDown, m_moveUp, m_moveDown, m_moveLeft, m_moveRight, m_zoomIn, m_zoomOut,
        m_deleteZone, m_deletePlanElement, m_openCommentProperties, m_cut, m_copy, m_paste;

    std::vector<ScopedConnection> m_connections;
    // Off once the model is gone: an edit whose write ends after the project closed touches nothing of it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik
