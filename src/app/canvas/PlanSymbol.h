#pragma once

#include <QGraphicsObject>
#include <QMenu>
#include <QPointer>
#include <QVector2D>

#include "utility/Signal.h"

#include <functional>
#include <memory>
#include <vector>

class QGraphicsSceneMouseEvent;

namespace vanrik {
class Comment;
class ICommentRepository;
}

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
    // How many of the comments are not resolved.
    static int CountUnresolved(const std::vector<std::shared_ptr<Comment>>& comments);

protected:
    // Follows the comments added, changed and deleted anywhere; one of this symbol's reloads its count on the
    // symbol's own thread, whichever thread changed it.
    void ListenToComments(ICommentRepository& comments);
    void StopListeningToComments();
    virtual bool OwnsComment(const Comment& comment) const = 0;
    virtual void ReloadComments() = 0;

    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    void onCommentEvent(const std::shared_ptr<Comment>& comment);

    QPointer<QMenu> m_menu;
    std::vector<ScopedConnection> m_commentConnections;
};

} // namespace vanrik
