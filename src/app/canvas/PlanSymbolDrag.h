#pragma once

#include <QVector2D>

#include <optional>

class QGraphicsSceneMouseEvent;

namespace vanrik {

// A press on a plan symbol that may become a move. It becomes one only once the pointer leaves the pixel it was
// pressed on: a click then leaves the symbol and the file alone, and a drag ends on its last position.
class PlanSymbolDrag
{
public:
    // The symbol is grabbed `grabOffset` (canvas units) away from its anchor.
    void Grab(QVector2D grabOffset);
    // Forgets the press: a move cut short by a repaint must not carry over to the next one.
    void Drop();
    bool IsGrabbed() const noexcept { return m_grabOffset.has_value(); }

    // Where the symbol's anchor goes for this pointer move, on the paper; none while the pointer is still on
    // the pixel it was pressed on (the view may send such moves).
    std::optional<QVector2D> Follow(const QGraphicsSceneMouseEvent& event, const QVector2D& paper);
    // Ends the press: the anchor's last position when the press was a move, none for a click.
    std::optional<QVector2D> Release();

private:
    std::optional<QVector2D> m_grabOffset;
    std::optional<QVector2D> m_last;
};

} // namespace vanrik
