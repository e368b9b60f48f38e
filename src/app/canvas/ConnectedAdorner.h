#pragma once

#include "utility/collections/ObservableCollection.h"

#include <QBrush>
#include <QGraphicsItem>
#include <QMarginsF>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace vanrik {

class PlanElement;

// One bubble: an alarm-state pair connected to the selection.
class ConnectedBubble
{
public:
    ConnectedBubble(QBrush filling, bool connected, QString label, QBrush labelForeground);

    QBrush Filling;
    bool Connected = false;
    QString Label;
    QBrush LabelForeground;
    QMarginsF LabelMargin{0, -3, 0, 1};

    void SetIsLastBubble(bool last);
    // Same look: solid fillings of one colour (or both not solid), same flag, same label.
    bool SameAs(const ConnectedBubble& other) const;
};

// The connection bubbles beside an element symbol, one per connected pair of alarm states. Drawn as a row
// starting at the item's origin.
class ConnectedAdorner : public QGraphicsItem
{
public:
    using BubblePtr = std::shared_ptr<ConnectedBubble>;
    using StatePair = std::pair<std::shared_ptr<PlanElement>, std::shared_ptr<PlanElement>>; // sensor, actuator

    static constexpr qreal kDiameter = 13;

    explicit ConnectedAdorner(QGraphicsItem* parent = nullptr);

    const ObservableCollection<BubblePtr>& Bubbles() const noexcept { return m_bubbles; }
    // Rebuilds the bubbles; an unchanged list is left as it is, so a selection refresh does not touch it.
    void SetStates(const std::vector<StatePair>& pairs);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    ObservableCollection<BubblePtr> m_bubbles;
};

} // namespace vanrik
