#pragma once

#include "app/canvas/DrawingCanvasPeers.h"
#include "app/canvas/NoBindingCanvas.h"
#include "data/viewmodel/project/ViewInputState.h"
#include "utility/Signal.h"

#include <QFrame>
#include <QCoroTask>
#include <QPixmap>
#include <QPointer>
#include <QVector2D>
#include <QWidget>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

class QContextMenuEvent;
class QDragMoveEvent;
class QDropEvent;
class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsSceneMouseEvent;
class QKeyEvent;
class QLabel;
class QListWidget;
#include <QMenu>
class QMouseEvent;
class QPushButton;
class QVariantAnimation;
class QWheelEvent;

namespace vanrik {

class CreateZoneService;
class DrawingCanvasVM;
class DrawingCanvasView;
class Floor;
class IContext;
class IDrawingCanvasSettings;
class IElementRepository;
class IElementTypeRepository;
class IFloorRepository;
class IFocusService;
class ILogger;
class IMessageBoxService;
class IProjectInfo;
class IServiceProvider;
class ISelectable;
class IVanrikSelectionService;
class IZoneRepository;
class PlanElementRenderer;
class PlanFlagRenderer;
class PlanLocation;
class PlanTileItem;
class VisualModel;
class Zone;
class ZonePolygonItem;
class ZoneRenderer;

// The plan of one floor: paper, plan tiles, zones, elements and flags on one scene in canvas units, seen through
// a view whose transform is the editor's scale and offset. Pans, zooms, pages floors, draws zones and takes drops;
// every change of the editor state or of the repositories it hears turns into a repaint of what it concerns.
class DrawingCanvas : public QWidget
{
    Q_OBJECT
public:
    // A release closer than this to its press (display units) is a click.
    static constexpr float kClickDistance = 2.0f;
    static constexpr int kMarkerSize = 30;

    // The log entries of a floor change and of a plan-image repaint.
    static constexpr const char* kLogFloorChanged = "LogFloorChanged";
    static constexpr const char* kLogRepaintImage = "LogRepaintImage";
    static constexpr const char* kFloorChangedTemplate =
        "FloorChanged '{OldFloor}' -> '{NewFloor}': total={TotalMs}ms (invalidateCanvas={InvalidateMs}ms, "
        "repaintImage={RepaintMs}ms)";
    static constexpr const char* kRepaintImageTemplate =
        "RepaintImage for '{FloorName}': total={TotalMs}ms (clear={ClearMs}ms, preview={PreviewMs}ms, "
        "ensureTiles={TilesMs}ms, tileLoad={DecodeMs}ms, scale={ScaleMs}ms, placement={PlacementMs}ms)";

    // `services` is the project's scope; null takes the application's.
    explicit DrawingCanvas(IServiceProvider* services = nullptr, QWidget* parent = nullptr);
    ~DrawingCanvas() override;

    // The window's editor state; the wiring happens once.
    void SetModel(std::shared_ptr<VisualModel> model);
    const std::shared_ptr<VisualModel>& Model() const { return m_model; }
    void SetPeers(DrawingCanvasPeers peers);
    // The canvas view model of the window (the scope's, else one of the canvas's own).
    const std::shared_ptr<DrawingCanvasVM>& ViewModel() const { return m_viewModel; }

    QCoro::Task<void> RepaintImage();
    QCoro::Task<void> InvalidateCanvas();
    QCoro::Task<void> ModelOnFloorChanged(std::shared_ptr<Floor> newFloor, std::shared_ptr<Floor> oldFloor);
    void ShowMarkedPosition(const PlanLocation& location);
    // The context menu's comment with a plan position at this canvas point.
    void InsertCommentPosition(QVector2D canvasPoint);
    void HideMarker();
    void PrecomputeSoftwareBitmap();
    void ApplyTransform();
    // Detaches from the editor and the repositories.
    void Unload();

    // --- parts, for the page and for tests ---
    NoBindingCanvas* Scene() const { return m_scene; }
    DrawingCanvasView* View() const { return m_view; }
    vanrik::ZoneRenderer* ZoneRenderer() const { return m_zoneRenderer.get(); }
    vanrik::PlanElementRenderer* ElementRenderer() const { return m_elementRenderer.get(); }
    vanrik::PlanFlagRenderer* FlagRenderer() const { return m_flagRenderer.get(); }
    const std::vector<PlanTileItem*>& Tiles() const { return m_tiles; }
    QGraphicsRectItem* PlanFrame() const { return m_planFrame; }
    QGraphicsRectItem* Paper() const { return m_paper; }
    QGraphicsEllipseItem* Marker() const { return m_marker; }
    QGraphicsLineItem* FirstCornerLine() const { return m_firstLine; }
    QGraphicsLineItem* LastCornerLine() const { return m_lastLine; }
    QGraphicsRectItem* RectanglePreview() const { return m_rectPreview; }
    const QPixmap& MarkerBitmap() const { return m_markerBitmap; }
    QWidget* Legend() const { return m_legend; }
    QListWidget* LegendList() const { return m_legendList; }
    QPushButton* InsertPlanButton() const { return m_insertPlan; }
    // The width at the canvas's left that a panel of the page lies over; what floats over the plan keeps out of it.
    void SetCoveredLeft(int width);
    QMenu* ContextMenu() const { return m_contextMenu; }
    const QString& DragCaption() const { return m_dragCaption; }
    bool IsLoaded() const { return m_isLoaded; }
    // How many batches of added elements the canvas has handed to the plan so far.
    int AdditionBatches() const { return m_additionBatches; }
    // Where the last context menu opened, canvas units.
    QVector2D ContextMenuOpenPosition() const { return m_contextMenuOpenPosition; }
    std::unordered_set<std::shared_ptr<Zone>>& SelectedZones();

    // --- input (the view forwards what its items left unhandled) ---
    void NoBindingCanvas_MouseDown(QMouseEvent* event);
    void NoBindingCanvas_MouseMove(QMouseEvent* event);
    void NoBindingCanvas_MouseUp(QMouseEvent* event);
    void NoBindingCanvas_MouseWheel(QWheelEvent* event);
    bool UserControl_PreviewKeyDown(QKeyEvent* event);
    void NoBindingCanvas_DragOver(QDragMoveEvent* event);
    void NoBindingCanvas_Drop(QDropEvent* event);
    void CanvasContextMenu(QContextMenuEvent* event);

Q_SIGNALS:
    // A plan-image repaint has ended (also one that was overtaken).
    void ImageRepainted();
    // A drop has been handled to its end.
    void DropHandled();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> pressOnPlan(QVector2D p, QVector2D display, Qt::MouseButton button, bool shift);
    QCoro::Task<void> dropAsync(std::shared_ptr<class PlanElement> element, QVector2D p, std::optional<Guid> type);
    QCoro::Task<void> inputStateChanged(ViewInputState oldState, ViewInputState newState, QObject* source);
    QCoro::Task<void> selectionChanged(std::shared_ptr<ISelectable> newSelection, std::shared_ptr<ISelectable> oldSelection);
    QCoro::Task<void> combineAfterChoice(std::shared_ptr<Zone> target);
    void loaded();
    void useViewModel();
    void makeRenderers();
    void inAppDrop(const QVariant& item, const QPoint& position);
    void wireModel();
    void onModelPropertyChanged(const QString& name);
    void onElementChanged(const std::shared_ptr<class PlanElement>& element, const QString& property);
    void queueAdditions(const std::vector<std::shared_ptr<class PlanElement>>& elements);
    void takeInAdditions();
    void fitSceneToPlan();
    void zoneMousePressed(ZonePolygonItem* polygon, QGraphicsSceneMouseEvent* event);
    void polyMouseUp(ZonePolygonItem* polygon, QGraphicsSceneMouseEvent* event);
    bool isOverFirstAdorner(const QPointF& scenePos) const;
    void pointerMovedWhileDrawing(const QPointF& scenePos, bool shift);
    void endZoneDrawingPreview();
    void refreshLegend();
    void refreshInsertPlanButton();
    void layoutOverlays();
    void logRepaint(const QString& floorName, qint64 total, qint64 clear, qint64 preview, qint64 tiles, qint64 decode,
                    qint64 scale, qint64 placement);
    QVector2D displayPoint(const QPointF& viewportPos) const;
    QVector2D scenePoint(const QPointF& viewportPos) const;
    std::shared_ptr<ISelectable> selection() const;

    IServiceProvider* m_services;
    std::shared_ptr<CreateZoneService> m_createZone;
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IVanrikSelectionService> m_selection;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<IZoneRepository> m_zones;
    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IElementTypeRepository> m_types;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IDrawingCanvasSettings> m_settings;
    std::shared_ptr<IFocusService> m_focus;
    std::shared_ptr<IFloorRepository> m_floors;
    std::shared_ptr<IContext> m_context;
    std::unique_ptr<vanrik::ZoneRenderer> m_zoneRenderer;
    std::shared_ptr<DrawingCanvasVM> m_viewModel;
    std::unique_ptr<vanrik::PlanElementRenderer> m_elementRenderer;
    std::unique_ptr<vanrik::PlanFlagRenderer> m_flagRenderer;
    DrawingCanvasPeers m_peers;
    std::shared_ptr<VisualModel> m_model;

    NoBindingCanvas* m_scene;
    DrawingCanvasView* m_view;
    QGraphicsRectItem* m_paper;
    QGraphicsRectItem* m_planFrame;
    std::vector<PlanTileItem*> m_tiles;
    QGraphicsEllipseItem* m_marker;
    QVariantAnimation* m_markerAnimation;
    QGraphicsLineItem* m_firstLine;
    QGraphicsLineItem* m_lastLine;
    QGraphicsRectItem* m_rectPreview;
    QFrame* m_legend;
    QListWidget* m_legendList;
    QLabel* m_legendHint;
    QPushButton* m_insertPlan;
    int m_coveredLeft = 0;
    QPointer<QMenu> m_contextMenu;

    bool m_isLoaded = false;
    bool m_markerIsVisible = false;
    QPixmap m_markerBitmap;
    std::optional<QVector2D> m_mouseDownPosition;
    std::optional<QVector2D> m_panStartOffset;
    bool m_zoneDrawing = false;
    QString m_dragCaption;
    QVector2D m_contextMenuOpenPosition;
    std::unordered_set<std::shared_ptr<Zone>> m_selectedZones;
    // Elements added since the plan last took some in, in the order they came; the set says which are still due.
    std::vector<std::shared_ptr<class PlanElement>> m_pendingOrder;
    std::unordered_set<const class PlanElement*> m_pendingAdditions;
    bool m_additionsQueued = false;
    int m_additionBatches = 0;
    // Each plan-image repaint takes the next number; one that a newer repaint overtook adds nothing.
    quint64 m_imageGeneration = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<ScopedConnection> m_modelConnections;
    std::vector<ScopedConnection> m_connections;
    ScopedConnection m_floorConnection;
    // The legend's rows follow the names and colours of the zones they show.
    std::vector<ScopedConnection> m_legendZoneConnections;
    bool m_legendRefreshQueued = false;
};

} // namespace vanrik
