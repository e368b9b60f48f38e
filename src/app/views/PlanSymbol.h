#pragma once

#include <QGraphicsObject>
#include <QMenu>
#include <QPointer>
#include <QVector2D>

#include <functional>

class QGraphicsSceneMouseEvent;

namespace vanrik {

// What element and flag symbols share: they report their pointer gestures to the handlers their renderer
// sets (a press not taken by a handler goes on to what lies below), open a menu built per request, and are
// released by their renderer.
class PlanSymbol : public QGraphicsObject
{
    Q_OBJECT

public:
    using PointerHandler = std::function<void(QGraphicsSceneMouseEvent*)>;

    explicit PlanSymbol(QGraphicsItem* parent = nullptr);
    ~PlanSymbol() override;

    PointerHandler PointerPressed;
    PointerHandler PointerMoved;
    PointerHandler PointerReleased;
    PointerHandler DoubleTapped;

    // A new context menu for this moment; the caller owns it.
    virtual QMenu* BuildContextMenu() = 0;
    // The menu opened by the last context request, while it lives.
    QMenu* ContextMenu() const { return m_menu; }

    // Detaches every listener of the symbol.
    virtual void Dispose() = 0;
    // Drops the handlers, disposes the symbol, takes it off the scene and deletes it once control is back in
    // the event loop (it may be handling the very event that led here).
    void Release();

    // The pointer's scene point held inside the paper (0 ... paper size on each axis).
    static QVector2D ClampToPaper(const QPointF& scenePoint, const QVector2D& paper);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    QPointer<QMenu> m_menu;
};

} // namespace vanrik
