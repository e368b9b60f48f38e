#include "app/canvas/ConnectedAdorner.h"

#include "data/model/Actor.h"
#include "data/model/Sensor.h"

#include <QFont>
#include <QPainter>

namespace vanrik {

namespace {

const QBrush& mainAlarmBrush()
{
    static const QBrush brush(Qt::red);
    return brush;
}

const QBrush& childAlarmBrush()
{
    static const QBrush brush(Qt::yellow);
    return brush;
}

const QBrush& labelBrush()
{
    static const QBrush brush(Qt::black);
    return brush;
}

QColor toColor(const VanrikColor& c)
{
    return QColor(c.R, c.G, c.B, c.A);
}

} // namespace

ConnectedBubble::ConnectedBubble(QBrush filling, bool connected, QString label, QBrush labelForeground)
    : Filling(filling.style() == Qt::NoBrush ? QBrush(Qt::red) : std::move(filling)), Connected(connected),
      Label(std::move(label)), LabelForeground(std::move(labelForeground))
{
}

void ConnectedBubble::SetIsLastBubble(bool last)
{
    LabelMargin = last ? QMarginsF(0, -1, 0, 0) : QMarginsF(0, -3, 0, 1);
}

bool ConnectedBubble::SameAs(const ConnectedBubble& other) const
{
    const bool solidA = Filling.style() == Qt::SolidPattern;
    const bool solidB = other.Filling.style() == Qt::SolidPattern;
    if (solidA != solidB || (solidA && Filling.color() != other.Filling.color()))
        return false;
    return Connected == other.Connected && Label == other.Label;
}

ConnectedAdorner::ConnectedAdorner(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setVisible(false);
}

void ConnectedAdorner::SetStates(const std::vector<StatePair>& pairs)
{
    std::vector<BubblePtr> bubbles;
    bubbles.reserve(pairs.size());
    for (const auto& [s, a] : pairs) {
        if (!s || !a)
            continue;
        auto sensor = std::dynamic_pointer_cast<Sensor>(s);
        const VanrikColor colour = sensor ? sensor->AlarmStateColor() : VanrikColor();
        QBrush filling;
        QBrush foreground;
        if (colour == VanrikColor()) {
            filling = s->Parent() ? childAlarmBrush() : mainAlarmBrush();
            foreground = labelBrush();
        } else {
            filling = QBrush(toColor(colour));
            foreground = QBrush(toColor(colour.IdealTextColor()));
        }
        // A top-level actuator without alarm states of its own needs no label: there is nothing to tell apart.
        QString label;
        if (a->AlarmStateAbbreviation() && (a->Parent() || !a->Children().items().empty()))
            label = *a->AlarmStateAbbreviation();
        bubbles.push_back(std::make_shared<ConnectedBubble>(filling, true, label, foreground));
    }
    for (auto it = bubbles.rbegin(); it != bubbles.rend(); ++it)
        if ((*it)->Connected) {
            (*it)->SetIsLastBubble(true);
            break;
        }

    if (int(bubbles.size()) == m_bubbles.Count()) {
        bool same = true;
        for (int i = 0; i < m_bubbles.Count() && same; ++i)
            same = bubbles[std::size_t(i)]->SameAs(*m_bubbles[i]);
        if (same)
            return;
    }
    prepareGeometryChange();
    m_bubbles.Clear();
    bool any = false;
    for (const auto& b : bubbles) {
        m_bubbles.Add(b);
        any |= b->Connected;
    }
    // Hidden while it draws nothing: most symbols of a large plan have no bubble, and each visible one costs
    // every frame.
    setVisible(any);
    update();
}

QRectF ConnectedAdorner::boundingRect() const
{
    return QRectF(0, 0, kDiameter * m_bubbles.Count() + 2, kDiameter + 2);
}

void ConnectedAdorner::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QFont font = painter->font();
    font.setPixelSize(8);
    font.setBold(true);
    painter->setFont(font);
    qreal x = 1;
    for (const auto& bubble : m_bubbles) {
        if (!bubble->Connected)
            continue;
        const QRectF r(x, 1, kDiameter, kDiameter);
        painter->setPen(QPen(Qt::black, 0.8));
        painter->setBrush(bubble->Filling);
        painter->drawEllipse(r);
        if (!bubble->Label.isEmpty()) {
            painter->setPen(QPen(bubble->LabelForeground.color()));
            painter->drawText(r, Qt::AlignCenter, bubble->Label);
        }
        x += kDiameter;
    }
}

} // namespace vanrik
