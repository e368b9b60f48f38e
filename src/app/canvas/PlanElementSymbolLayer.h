#pragma once

#include <QGraphicsObject>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vanrik {

class PlanElementControl;

// Paints the symbols of a floor's element controls in one pass. The scene spends more on each item it paints
// (transform, state, exposure) than on a small symbol's pixels; with two thousand symbols that was half a frame.
// The controls stay on the scene for hit testing, menus, hover cards and their marks, but paint nothing themselves
// while they belong to a layer: every change of their look or place repaints the layer where they are and were.
// A paint asks the scene's index for the controls in the area it draws, so its cost follows that area, not the floor.
class PlanElementSymbolLayer : public QGraphicsObject
{
    Q_OBJECT

public:
    PlanElementSymbolLayer();
    ~PlanElementSymbolLayer() override;

    // Later controls lie on top of earlier ones, as the scene stacks equal items. Called by the control, which
    // joins a layer once.
    void Add(PlanElementControl* control);
    void Remove(PlanElementControl* control);
    // A control's symbol changed in this scene rect; the layer grows to cover it.
    void Invalidate(const QRectF& sceneRect);
    const std::vector<PlanElementControl*>& Controls() const noexcept { return m_controls; }
    // How many controls the paints so far looked at: a paint looks only at those where it draws.
    std::int64_t VisitedControls() const noexcept { return m_visited; }

    QRectF boundingRect() const override;
    // Empty: the layer is never what a pointer hits.
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    std::vector<PlanElementControl*> m_controls;
    // Each control's place in the stacking order (later on top), for the controls the scene finds in a paint's area.
    std::unordered_map<const QGraphicsItem*, std::pair<std::uint64_t, PlanElementControl*>> m_order;
    std::uint64_t m_nextOrder = 0;
    std::int64_t m_visited = 0;
    QRectF m_bounds;
};

} // namespace vanrik
