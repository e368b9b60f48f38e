#pragma once

#include "utility/Signal.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QVector2D>
#include <memory>
#include <vector>

#include <QMenu>

namespace vanrik {

class IDrawingCanvasSettings;
class IProjectInfo;
class IVanrikSelectionService;
class VisualModel;
class Zone;
class ZoneArea;
class ZonePolygonItem;

// The name of a zone on one of its areas: centred below the middle of the area, or where the user dragged it.
// A click selects the zone; its menu returns it to the automatic place or hides it. Its position is its top-left
// in canvas units; the label itself is drawn in screen pixels, the same size at every zoom.
class ZoneLabelAdorner : public QGraphicsObject
{
    Q_OBJECT
public:
    // How far below the middle of the area the label hangs (canvas units).
    static constexpr float kDrop = 25.0f;
    static constexpr int kPadding = 4;

    ZoneLabelAdorner(ZonePolygonItem* targetPolygon, std::shared_ptr<vanrik::Zone> zone, std::shared_ptr<ZoneArea> area,
                     std::shared_ptr<IDrawingCanvasSettings> settings, std::shared_ptr<IVanrikSelectionService> selection,
                     std::shared_ptr<IProjectInfo> projectInfo, std::shared_ptr<VisualModel> model);
    ~ZoneLabelAdorner() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    const std::shared_ptr<vanrik::Zone>& Zone() const { return m_zone; }
    const std::shared_ptr<ZoneArea>& Area() const { return m_area; }
    ZonePolygonItem* TargetPolygon() const { return m_target; }
    double ZoneLabelAdornerLeft() const { return pos().x(); }
    double ZoneLabelAdornerTop() const { return pos().y(); }
    bool IsVisible() const { return m_isVisible; }
    bool ShowLabel() const;
    bool ShouldBeHitTestVisible() const;
    QColor LabelBackground() const;
    QMenu* LabelMenu() const { return m_menu; }

    void UpdateLocation();
    void Dispose();

    // A context request the label leaves to the zone menu (viewer mode).
    Signal<QGraphicsItem*, QGraphicsSceneContextMenuEvent*> ContextRequested;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    void refresh();
    QSizeF labelSize() const;
    void selectZone();

    ZonePolygonItem* m_target;
    std::shared_ptr<vanrik::Zone> m_zone;
    std::shared_ptr<ZoneArea> m_area;
    std::shared_ptr<IDrawingCanvasSettings> m_settings;
    std::shared_ptr<IVanrikSelectionService> m_selection;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<VisualModel> m_model;
    bool m_isVisible = false;
    bool m_dragging = false;
    QPointF m_pressPoint;
    QPointF m_grabOffset;
    QPointer<QMenu> m_menu;
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik
