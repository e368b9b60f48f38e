#include "app/views/DrawingCanvasView.h"

#include "app/views/DrawingCanvas.h"

#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace vanrik {

DrawingCanvasView::DrawingCanvasView(QGraphicsScene* scene, DrawingCanvas* canvas)
    : QGraphicsView(scene, canvas)
    , m_canvas(canvas)
{
    setObjectName(QStringLiteral("DrawingCanvasView"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setDragMode(QGraphicsView::NoDrag);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setOptimizationFlags(QGraphicsView::DontSavePainterState | QGraphicsView::DontAdjustForAntialiasing);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    scene->installEventFilter(this);
}

bool DrawingCanvasView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != scene() || event->type() != QEvent::GraphicsSceneMouseRelease || m_forwarding)
        return QGraphicsView::eventFilter(watched, event);
    const bool grabbed = scene()->mouseGrabberItem() != nullptr;
    m_passedOn = false;
    m_forwarding = true;
    QCoreApplication::sendEvent(watched, event);
    m_forwarding = false;
    m_releaseTaken = grabbed && !m_passedOn;
    return true;
}

void DrawingCanvasView::PassReleaseOn(QGraphicsSceneMouseEvent* event)
{
    QWidget* viewport = event ? event->widget() : nullptr;
    if (auto* view = qobject_cast<DrawingCanvasView*>(viewport ? viewport->parentWidget() : nullptr))
        view->m_passedOn = true;
}

void DrawingCanvasView::mousePressEvent(QMouseEvent* event)
{
    QGraphicsView::mousePressEvent(event);
    if (!event->isAccepted())
        m_canvas->NoBindingCanvas_MouseDown(event);
}

void DrawingCanvasView::mouseMoveEvent(QMouseEvent* event)
{
    QGraphicsView::mouseMoveEvent(event);
    m_canvas->NoBindingCanvas_MouseMove(event);
}

void DrawingCanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    m_releaseTaken = false;
    QGraphicsView::mouseReleaseEvent(event);
    if (!m_releaseTaken)
        m_canvas->NoBindingCanvas_MouseUp(event);
}

void DrawingCanvasView::wheelEvent(QWheelEvent* event)
{
    m_canvas->NoBindingCanvas_MouseWheel(event);
}

void DrawingCanvasView::keyPressEvent(QKeyEvent* event)
{
    if (!m_canvas->UserControl_PreviewKeyDown(event))
        QGraphicsView::keyPressEvent(event);
}

void DrawingCanvasView::contextMenuEvent(QContextMenuEvent* event)
{
    QGraphicsView::contextMenuEvent(event);
    if (!event->isAccepted())
        m_canvas->CanvasContextMenu(event);
}

void DrawingCanvasView::dragEnterEvent(QDragEnterEvent* event)
{
    m_canvas->NoBindingCanvas_DragOver(event);
}

void DrawingCanvasView::dragMoveEvent(QDragMoveEvent* event)
{
    m_canvas->NoBindingCanvas_DragOver(event);
}

void DrawingCanvasView::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void DrawingCanvasView::dropEvent(QDropEvent* event)
{
    m_canvas->NoBindingCanvas_Drop(event);
}

void DrawingCanvasView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    m_canvas->ApplyTransform();
}

} // namespace vanrik
