#pragma once

#include <QGraphicsView>

class QGraphicsSceneMouseEvent;

namespace vanrik {

class DrawingCanvas;

// The view of the plan scene inside the canvas: hands every input to the canvas after the items had theirs.
class DrawingCanvasView : public QGraphicsView
{
    Q_OBJECT
public:
    DrawingCanvasView(QGraphicsScene* scene, DrawingCanvas* canvas);

    // The scene counts every release that reaches a grabbing item as taken; an item that leaves its release to
    // the canvas says so here.
    static void PassReleaseOn(QGraphicsSceneMouseEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DrawingCanvas* m_canvas;
    // Whether an item took the release that the view just handed to the scene (the view does not say).
    bool m_forwarding = false;
    bool m_releaseTaken = false;
    bool m_passedOn = false;
};

} // namespace vanrik
