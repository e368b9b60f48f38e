#pragma once

#include "utility/Signal.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsObject>
#include <QPointer>
#include <QVector2D>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QGraphicsScene;
#include <QMenu>

namespace vanrik {

class SelectedZoneAdorner;
class VisualModel;
class ZoneArea;
class ZonePolygonItem;

// The editing overlay of one area of the selected zone: a marker on every corner (drag it; its menu deletes it),
// a "plus" in the middle of every long edge (press it to add a corner there) and a handle that drags the area.
// Lies at the area's origin; its own coordinates are canvas units relative to that origin.
class SelectedZoneAdorner : public QGraphicsObject
{
    Q_OBJECT
public:
    static constexpr float kCornerBaseSize = 16.0f;
    static constexpr float kAddBaseSize = 10.0f;
    static constexpr float kMinMarkerSize = 6.0f;
    static constexpr float kMaxMarkerSize = 16.0f;
    // Edges this short (canvas units) show no add marker.
    static constexpr float kShortEdge = 25.0f;
    static constexpr float kHandleEdge = 20.0f;

    // A marker of the overlay; `Index` is its corner (or, for an add marker, its edge).
    class Marker : public QGraphicsEllipseItem
    {
    public:
        enum Kind { Corner, Add };
        Marker(SelectedZoneAdorner* owner, Kind kind, int index);
        Kind MarkerKind() const { return m_kind; }
        int Index() const { return m_index; }
        void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    protected:
        void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
        void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
        void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
        void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
        void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
        void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

    private:
        SelectedZoneAdorner* m_owner;
        Kind m_kind;
        int m_index;
    };

    class MoveHandle : public QGraphicsRectItem
    {
    public:
        explicit MoveHandle(SelectedZoneAdorner* owner);
        void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    protected:
        void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
        void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
        void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

    private:
        SelectedZoneAdorner* m_owner;
    };

    SelectedZoneAdorner(std::shared_ptr<VisualModel> model, ZonePolygonItem* targetPolygon, bool viewer);
    ~SelectedZoneAdorner() override;

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    ZonePolygonItem* TargetPolygon() const { return m_target; }
    const std::shared_ptr<ZoneArea>& Area() const { return m_area; }
    void SetCanvasParent(QGraphicsScene* scene) { m_canvasParent = scene; }
    void SetCorners(QList<QVector2D> corners);
    const std::optional<QList<QVector2D>>& Corners() const { return m_corners; }
    const QList<float>& EdgeLengths() const { return m_lengths; }
    void CalculateLengths(const QList<QVector2D>& corners);
    void ApplyScale(bool update);
    void UpdateLocation();

    float CornerSize() const { return m_cornerSize; }
    float AddSize() const { return m_addSize; }
    float UIScale() const { return m_uiScale; }
    float TranslateMoveElement() const { return kHandleEdge * m_uiScale * 0.5f - kHandleEdge; }
    QPointF MoveAdornerPosition() const { return m_moveAdorner; }
    bool MoveZoneAdornerVisibility() const { return m_moveVisible; }
    bool IsVisible() const { return m_isVisible; }

    // The markers by corner and by edge; the handle; the ring shown around the first corner while drawing.
    const std::map<int, Marker*>& CornerMarkers() const { return m_cornerMarkers; }
    const std::map<int, Marker*>& AddMarkers() const { return m_addMarkers; }
    MoveHandle* Handle() const { return m_handle; }
    QGraphicsEllipseItem* ClosingRing() const { return m_closingRing; }
    QMenu* CornerMenu() const { return m_cornerMenu; }

    static int FindClosestCorner(const QVector2D& point, const QList<QVector2D>& corners);
    // Edge midpoints; with `longOnly` only those of edges longer than kShortEdge.
    QList<std::pair<int, QVector2D>> DrawAddPointPoints(const QList<QVector2D>& corners, bool longOnly) const;

    // Removes the corner, stores the area and recomputes the elements' zones.
    void DeleteCorner(int index);
    void Dispose();

private:
    friend class Marker;
    friend class MoveHandle;

    void renderElement(bool update);
    void placeCorner(Marker* marker, const QVector2D& centre);
    void placeAdd(Marker* marker, const QVector2D& centre);
    void cornerPressed(Marker* marker, QGraphicsSceneMouseEvent* event);
    void cornerMoved(QGraphicsSceneMouseEvent* event);
    void cornerReleased(QGraphicsSceneMouseEvent* event);
    void addPressed(Marker* marker, QGraphicsSceneMouseEvent* event);
    void cornerEntered(Marker* marker);
    void cornerLeft(Marker* marker);
    void cornerMenuRequested(Marker* marker, QGraphicsSceneContextMenuEvent* event);
    void handlePressed(QGraphicsSceneMouseEvent* event);
    void handleMoved(QGraphicsSceneMouseEvent* event);
    void handleReleased(QGraphicsSceneMouseEvent* event);
    void setUIScale(float value);
    void storePolygon();

    std::shared_ptr<VisualModel> m_model;
    ZonePolygonItem* m_target;
    std::shared_ptr<ZoneArea> m_area;
    bool m_viewer;
    QGraphicsScene* m_canvasParent = nullptr;
    std::optional<QList<QVector2D>> m_corners;
    QList<float> m_lengths;
    float m_cornerSize = kCornerBaseSize;
    float m_addSize = kAddBaseSize;
    float m_uiScale = 1.0f;
    QPointF m_moveAdorner{50, 50};
    bool m_moveVisible = false;
    bool m_isVisible = false;
    std::map<int, Marker*> m_cornerMarkers;
    std::map<int, Marker*> m_addMarkers;
    MoveHandle* m_handle = nullptr;
    QGraphicsEllipseItem* m_closingRing = nullptr;
    std::optional<int> m_dragIndex;
    std::optional<QPointF> m_grabPoint;
    QPointer<QMenu> m_cornerMenu;
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik
