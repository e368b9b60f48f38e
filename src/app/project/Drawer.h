#pragma once

#include "app/canvas/PlanElementServices.h"
#include "data/viewmodel/project/DrawerVM.h"
#include "utility/Signal.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsView;
class QGraphicsSceneMouseEvent;
class QLabel;
class QMenu;
class QVariantAnimation;

namespace vanrik {

class DragPreviewHelper;
class IAlarmStateChooser;
class ILogger;
class IOpenDudazaWindowService;
class IServiceProvider;
class PlanElementControl;
class VisualModel;

// The panel of parked elements below the plan (the page shows it while the window's ShowDrawer is on): one tile per element with the plan's element symbol and its
// connection marks. Types and plan elements dropped on it are parked; a tile dragged out is handed to the drop
// target under the pointer; presses select, connect, or assign the selected system by the plan's mode.
class Drawer : public QWidget
{
    Q_OBJECT
public:
    Drawer(IServiceProvider* services, std::shared_ptr<VisualModel> model, QWidget* parent = nullptr);
    ~Drawer() override;

    const std::shared_ptr<DrawerVM>& ViewModel() const noexcept { return m_vm; }

    // The drawer follows the window's ShowDrawer: "Showing" slides it open below the plan and takes the keyboard
    // focus into it, "Hidden" slides it shut and then hides it. It starts in the state of the window, unanimated.
    static constexpr const char* HiddenState = "Hidden";
    static constexpr const char* ShowingState = "Showing";
    static constexpr int kSlideMs = 200;
    QString VisualState() const;
    bool IsSliding() const;
    // Only the drawer's state shows or hides it: whoever shows a hidden drawer leaves it hidden.
    void setVisible(bool visible) override;

    // Where the widget under a screen point is found when a tile is released; tests put their own.
    std::function<QWidget*(const QPoint& globalPos)> DropTargetAt;

    // --- parts, for tests ---
    QGraphicsView* TileView() const { return m_view; }
    PlanElementControl* ControlFor(const std::shared_ptr<PlanElement>& element) const;
    QLabel* EmptyHint() const { return m_emptyHint; }
    int TileRebuilds() const noexcept { return m_rebuilds; }
    QMenu* Menu() const { return m_menu; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Tile
    {
        std::shared_ptr<DrawerElementVW> entry;
        QGraphicsRectItem* background = nullptr;
        PlanElementControl* control = nullptr;
        std::vector<ScopedConnection> connections;
    };

    void goToState(bool showing, bool useTransitions);
    void rebuildTiles();
    void onEntriesChanged(const CollectionChange<std::shared_ptr<DrawerElementVW>>& change);
    void addTile(const std::shared_ptr<DrawerElementVW>& entry);
    void releaseTile(Tile& tile);
    void layoutTiles();
    void paintTile(Tile& tile);
    void scrollTo(const std::shared_ptr<DrawerElementVW>& entry);
    void adornRelatedElements();
    bool writable() const;
    // A platform drag of an element type is taken only while the project can be written.
    void answerTypeDrag(QDragMoveEvent* event);

    void onPressed(PlanElementControl* control, QGraphicsSceneMouseEvent* event);
    void onMoved(QGraphicsSceneMouseEvent* event);
    void onReleased(QGraphicsSceneMouseEvent* event);
    void showTileMenu(const std::shared_ptr<DrawerElementVW>& entry, const QPoint& globalPos);
    void showBackgroundMenu(const QPoint& globalPos);

    std::shared_ptr<DrawerVM> m_vm;
    std::shared_ptr<VisualModel> m_model;
    std::shared_ptr<IOpenDudazaWindowService> m_windows;
    std::shared_ptr<IAlarmStateChooser> m_alarmStates;
    std::shared_ptr<ILogger> m_logger;
    PlanElementServices m_services;

    QGraphicsScene* m_scene;
    QGraphicsView* m_view;
    QLabel* m_emptyHint;
    bool m_showing = false;
    QVariantAnimation* m_slide;
    std::vector<std::unique_ptr<Tile>> m_tiles;
    int m_rebuilds = 0;
    QPointer<QMenu> m_menu;

    std::unique_ptr<DragPreviewHelper> m_preview;
    std::shared_ptr<PlanElement> m_dragged;
    std::vector<ScopedConnection> m_connections;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik
