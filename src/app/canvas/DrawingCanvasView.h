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
// uncovered edges from the scene, so a pan step does not redraw the floor. A wheel step scales the picture at once
// and draws only the edges it no longer covers; the scaled part is drawn afresh when the wheel rests. What the scene
// reports as changed, and every area a paint asks for while the transform stays, is drawn afresh. A step by a
// fraction of a pixel during a pan moves the picture by the nearest whole pixel and is drawn exactly when the pan
// rests; anything else (a new scale by other means, a first fractional step, a new size) redraws the whole picture. The scene is drawn into the
// picture by a hidden second view with the same transform and settings, so both paths give one picture.
class DrawingCanvasView : public QGraphicsView
{
    Q_OBJECT
public:
    DrawingCanvasView(QGraphicsScene* scene, DrawingCanvas* canvas);
    ~DrawingCanvasView() override;

    // Off paints every frame straight from the scene, as a plain view does.
    void SetBackingPictureEnabled(bool value);
    bool BackingPictureEnabled() const noexcept { return m_pictureEnabled; }
    // Whether some of the picture is still a scaled copy, or the whole of it a pan step's rounded copy, waiting to
    // be drawn sharp.
    bool HasRoughAreas() const noexcept { return !m_rough.isEmpty() || m_pictureTransform != m_viewTransform; }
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
    bool previewScale(const QTransform& now);
    // Whether no pixel of the picture inside these bounds is kept.
    bool allStale(const QRect& bounds) const;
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
    // Where the picture's pixels are drawn, and the view's transform it was last brought to: they differ by less
    // than a pixel while a pan by fractions of a pixel goes on.
    QTransform m_pictureTransform;
    QTransform m_viewTransform;
    QImage m_spare;
    // Viewport areas whose pixels in the picture no longer match the scene.
    QRegion m_stale;
    // Viewport areas that show a scaled copy of an earlier picture.
    QRegion m_rough;
    bool m_wheelStep = false;
    // Redraws everything once panning or zooming rests: that sharpens a scaled copy, and an item that paints in
    // device coordinates reports its changes to the views directly, a report lost in a step's full update.
    QTimer m_settle;
};

} // namespace vanrik
