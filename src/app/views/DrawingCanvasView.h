#pragma once

#include <QGraphicsView>
#include <QImage>
#include <QRegion>
#include <QTimer>

#include <memory>

class QGraphicsSceneMouseEvent;

namespace vanrik {

class DrawingCanvas;

// The view of the plan scene inside the canvas: hands every input to the canvas after the items had theirs.
//
// It paints from a backing picture of the viewport. Panning by whole pixels moves that picture and draws only the
// uncovered edges from the scene, so a pan step does not redraw the floor. What the scene reports as changed, and
// every area a paint asks for while the transform stays, is drawn afresh; anything else (a new scale, a fractional
// step, a new size) redraws the whole picture. The scene is drawn into the picture by a hidden second view with the
// same transform and settings, so both paths give one picture.
class DrawingCanvasView : public QGraphicsView
{
    Q_OBJECT
public:
    DrawingCanvasView(QGraphicsScene* scene, DrawingCanvas* canvas);
    ~DrawingCanvasView() override;

    // Off paints every frame straight from the scene, as a plain view does.
    void SetBackingPictureEnabled(bool value);
    bool BackingPictureEnabled() const noexcept { return m_pictureEnabled; }
    // Moves the pixels of an image by whole pixels; what is uncovered keeps its old content.
    static void ShiftImage(QImage& image, const QPoint& by);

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
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sceneChanged(const QList<QRectF>& rects);
    // Brings the picture to the current transform and size; false when it cannot serve this paint.
    bool preparePicture(bool* moved);
    bool syncRenderer();
    void invalidatePicture();

    DrawingCanvas* m_canvas;
    // Whether an item took the release that the view just handed to the scene (the view does not say).
    bool m_forwarding = false;
    bool m_releaseTaken = false;
    bool m_passedOn = false;

    bool m_pictureEnabled = true;
    std::unique_ptr<QGraphicsView> m_renderer;
    QImage m_picture;
    QTransform m_pictureTransform;
    // Viewport areas whose pixels in the picture no longer match the scene.
    QRegion m_stale;
    // Redraws everything once panning rests: an item that paints in device coordinates reports its changes to the
    // views directly, and such a report is lost in a pan step's full update.
    QTimer m_settle;
};

} // namespace vanrik
