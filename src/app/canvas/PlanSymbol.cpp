#include "app/canvas/PlanSymbol.h"

#include "data/model/Comment.h"
#include "data/repositories/ICommentRepository.h"

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QThread>

#include <algorithm>

namespace vanrik {

PlanSymbol::PlanSymbol(QGraphicsItem* parent) : QGraphicsObject(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
}

PlanSymbol::~PlanSymbol()
{
    delete m_menu;
}

void PlanSymbol::Release()
{
    PointerPressed = nullptr;
    PointerMoved = nullptr;
    PointerReleased = nullptr;
    DoubleTapped = nullptr;
    Dispose();
    if (scene())
        scene()->removeItem(this);
    deleteLater();
}

QVector2D PlanSymbol::ClampToPaper(const QPointF& p, const QVector2D& paper)
{
    return QVector2D(std::max(0.0f, std::min(float(p.x()), paper.x())),
                     std::max(0.0f, std::min(float(p.y()), paper.y())));
}

int PlanSymbol::CountUnresolved(const std::vector<std::shared_ptr<Comment>>& comments)
{
    return int(std::count_if(comments.begin(), comments.end(), [](const auto& c) { return c && !c->IsChecked(); }));
}

void PlanSymbol::ListenToComments(ICommentRepository& comments)
{
    m_commentConnections.emplace_back(
        comments.CommentAdded.connect([this](const CommentAddedEventArgs& e) { onCommentEvent(e.Comment); }));
    m_commentConnections.emplace_back(
        comments.CommentChanged.connect([this](const CommentChangedEventArgs& e) { onCommentEvent(e.Comment); }));
    m_commentConnections.emplace_back(
        comments.CommentDeleted.connect([this](const CommentDeletedEventArgs& e) { onCommentEvent(e.Comment); }));
}

void PlanSymbol::StopListeningToComments()
{
    m_commentConnections.clear();
}

void PlanSymbol::onCommentEvent(const std::shared_ptr<Comment>& comment)
{
    if (!comment || !OwnsComment(*comment))
        return;
    if (QThread::currentThread() == thread())
        ReloadComments();
    else
        QMetaObject::invokeMethod(this, [this] { ReloadComments(); }, Qt::QueuedConnection);
}

void PlanSymbol::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
    if (PointerPressed)
        PointerPressed(event);
}

void PlanSymbol::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (PointerMoved)
        PointerMoved(event);
}

void PlanSymbol::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (PointerReleased)
        PointerReleased(event);
}

void PlanSymbol::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
    if (DoubleTapped)
        DoubleTapped(event);
}

void PlanSymbol::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    delete m_menu;
    m_menu = BuildContextMenu();
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menu->popup(event->screenPos());
    event->accept();
}

} // namespace vanrik
