#include "app/canvas/DrawingCanvasView.h"

#include "app/canvas/DrawingCanvas.h"

#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <cstring>

namespace vanrik {

DrawingCanvasView::DrawingCanvasView(QGraphicsScene* scene, DrawingCanvas* canvas)
    : QGraphicsView(scene, canvas)
    , m_canvas(canvas)
{
    setObjectName(QStringLiteral("DrawingCanvasView"));
    setAccessibleName(qtTrId("DrawingCanvasView_Name"));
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
    // Knowing what changed in the scene is what lets a pan step keep the rest of the picture.
    connect(scene, &QGraphicsScene::changed, this, &DrawingCanvasView::sceneChanged);
    m_settle.setSingleShot(true);
    m_settle.setInterval(150);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        invalidatePicture();
        viewport()->update();
    });
}

DrawingCanvasView::~DrawingCanvasView() = default;

void DrawingCanvasView::SetBackingPictureEnabled(bool value)
{
    if (m_pictureEnabled == value)
        return;
    m_pictureEnabled = value;
    m_picture = QImage();
    // A new picture starts no pan of its own.
    m_settle.stop();
    m_renderer.reset();
    viewport()->update();
}

void DrawingCanvasView::ShiftImage(QImage& image, const QPoint& by)
{
    const int width = image.width();
    const int height = image.height();
    if (by.isNull() || std::abs(by.x()) >= width || std::abs(by.y()) >= height)
        return;
    const int bytesPerPixel = image.depth() / 8;
    const qsizetype bytesPerLine = image.bytesPerLine();
    uchar* bits = image.bits();
    const size_t count = size_t(width - std::abs(by.x())) * bytesPerPixel;
    const qsizetype from = qsizetype(std::max(0, -by.x())) * bytesPerPixel;
    const qsizetype to = qsizetype(std::max(0, by.x())) * bytesPerPixel;
    auto moveRow = [&](int row) {
        std::memmove(bits + (row + by.y()) * bytesPerLine + to, bits + row * bytesPerLine + from, count);
    };
    // Rows are taken in the order that never overwrites a row still to be moved.
    if (by.y() > 0) {
        for (int row = height - 1 - by.y(); row >= 0; --row)
            moveRow(row);
    } else {
        for (int row = -by.y(); row < height; ++row)
            moveRow(row);
    }
}

void DrawingCanvasView::invalidatePicture()
{
    m_stale = QRegion(viewport()->rect());
    m_rough = QRegion();
}

void DrawingCanvasView::sceneChanged(const QList<QRectF>& rects)
{
    if (m_picture.isNull())
        return;
    const QRect bounds = viewport()->rect();
    // Two pixels around, as antialiased edges reach past an item's bounds.
    auto area = [&](const QRectF& rect) {
        return m_pictureTransform.mapRect(rect).toAlignedRect().adjusted(-2, -2, 2, 2) & bounds;
    };
    // Many rects (a floor of elements arriving) are taken as their bounds: a region of thousands of rects costs
    // more to build than the pixels it saves.
    constexpr qsizetype kManyRects = 50;
    if (rects.size() > kManyRects) {
        QRectF united;
        for (const QRectF& rect : rects)
            united |= rect;
        m_stale += area(united);
        return;
    }
    for (const QRectF& rect : rects) {
        const QRect stale = area(rect);
        if (!stale.isEmpty())
            m_stale += stale;
    }
}

namespace {

// The region with every rect grown by a pixel: a region moved by a rounded fraction of a pixel still covers what
// it marked.
QRegion grownByAPixel(const QRegion& region)
{
    QRegion grown;
    for (const QRect& rect : region)
        grown += rect.adjusted(-1, -1, 1, 1);
    return grown;
}

} // namespace

bool DrawingCanvasView::allStale(const QRect& bounds) const
{
    return (QRegion(bounds) - m_stale).isEmpty();
}

bool DrawingCanvasView::preparePicture(bool* moved)
{
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize pixels = (QSizeF(viewport()->size()) * ratio).toSize();
    const QTransform now = viewportTransform();
    if (pixels.isEmpty())
        return false;
    *moved = now != m_viewTransform;
    const QRect bounds = viewport()->rect();
    QTransform drawnAt = now;
    if (m_picture.size() != pixels || m_picture.devicePixelRatio() != ratio) {
        m_picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        if (m_picture.isNull())
            return false;
        m_picture.setDevicePixelRatio(ratio);
        invalidatePicture();
    } else if (*moved) {
        const QTransform& was = m_pictureTransform;
        const QPointF device = QPointF(now.dx() - was.dx(), now.dy() - was.dy()) * ratio;
        const QPoint wholeDevice(int(std::lround(device.x())), int(std::lround(device.y())));
        const QPointF logical = QPointF(wholeDevice) / ratio;
        const QPoint wholeLogical = logical.toPoint();
        const bool sameScale = now.type() <= QTransform::TxScale && was.type() <= QTransform::TxScale
                               && now.m11() == was.m11() && now.m22() == was.m22();
        const bool exact = std::abs(device.x() - wholeDevice.x()) < 1e-6 && std::abs(device.y() - wholeDevice.y()) < 1e-6;
        const bool exactLogical =
            std::abs(logical.x() - wholeLogical.x()) < 1e-6 && std::abs(logical.y() - wholeLogical.y()) < 1e-6;
        // While a pan goes on, a step by a fraction of a pixel moves the picture by the nearest whole pixel: the
        // picture lags the view by less than half a pixel until the pan rests and it is drawn afresh. Redrawing
        // the whole view for every such step is what made a pan under fractional display scaling stutter.
        const bool panning = m_settle.isActive() && transform() == now;
        const bool fits = std::abs(wholeLogical.x()) < bounds.width() && std::abs(wholeLogical.y()) < bounds.height();
        if (sameScale && fits && (exact || panning) && !allStale(bounds)) {
            ShiftImage(m_picture, wholeDevice);
            // Moved by a fraction of a logical pixel, the areas are rounded outwards.
            auto rounded = [&](const QRegion& region) { return exactLogical ? region : grownByAPixel(region); };
            auto shifted = [&](const QRegion& region) { return rounded(region.translated(wholeLogical)); };
            const QRegion uncovered = rounded(QRegion(bounds) - QRegion(bounds.translated(wholeLogical)));
            m_stale = (shifted(m_stale) + uncovered) & bounds;
            m_rough = shifted(m_rough) & bounds;
            if (!exact)
                drawnAt = QTransform(was.m11(), 0, 0, was.m22(), was.dx() + logical.x(), was.dy() + logical.y());
            m_settle.start();
        } else if (!(m_wheelStep && m_stale.isEmpty() && previewScale(now))) {
            invalidatePicture();
        }
    }
    // Nothing of the picture is kept: it is drawn at the view's own transform.
    if (allStale(bounds))
        drawnAt = now;
    m_pictureTransform = drawnAt;
    m_viewTransform = now;
    m_wheelStep = false;
    return true;
}

bool DrawingCanvasView::previewScale(const QTransform& now)
{
    const QTransform& was = m_pictureTransform;
    if (now.type() > QTransform::TxScale || was.type() > QTransform::TxScale || !was.isInvertible())
        return false;
    const QTransform oldToNew = was.inverted() * now;
    if (m_spare.size() != m_picture.size()) {
        m_spare = QImage(m_picture.size(), m_picture.format());
        if (m_spare.isNull())
            return false;
    }
    m_spare.setDevicePixelRatio(m_picture.devicePixelRatio());
    const QRect bounds = viewport()->rect();
    const QRectF covered = oldToNew.mapRect(QRectF(bounds));
    // Pixels the scaled copy covers only in part are drawn afresh with the uncovered edges.
    const QRect inner = QRect(QPoint(int(std::ceil(covered.left())), int(std::ceil(covered.top()))),
                              QPoint(int(std::floor(covered.right())) - 1, int(std::floor(covered.bottom())) - 1))
                        & bounds;
    {
        QPainter painter(&m_spare);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(oldToNew);
        painter.drawImage(QPointF(0, 0), m_picture);
    }
    m_picture.swap(m_spare);
    m_stale = QRegion(bounds) - QRegion(inner);
    m_rough = QRegion(inner);
    m_settle.start();
    return true;
}

bool DrawingCanvasView::syncRenderer()
{
    if (!m_renderer) {
        // Without a parent: rendering a hidden child would lay out the whole window first.
        m_renderer = std::make_unique<QGraphicsView>(scene());
        m_renderer->setAttribute(Qt::WA_DontShowOnScreen);
        m_renderer->setInteractive(false);
        m_renderer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_renderer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_renderer->setFrameShape(QFrame::NoFrame);
        m_renderer->setTransformationAnchor(QGraphicsView::NoAnchor);
        m_renderer->setResizeAnchor(QGraphicsView::NoAnchor);
    }
    QGraphicsView& renderer = *m_renderer;
    renderer.setRenderHints(renderHints());
    renderer.setOptimizationFlags(optimizationFlags());
    renderer.setAlignment(alignment());
    renderer.setLayoutDirection(layoutDirection());
    // Setting a brush or scene rect makes a view recompute and repaint even when nothing changed.
    if (renderer.backgroundBrush() != backgroundBrush())
        renderer.setBackgroundBrush(backgroundBrush());
    if (renderer.foregroundBrush() != foregroundBrush())
        renderer.setForegroundBrush(foregroundBrush());
    if (renderer.viewport()->palette() != viewport()->palette())
        renderer.viewport()->setPalette(viewport()->palette());
    const QSize size = viewport()->size();
    if (renderer.size() != size) {
        const QSize old = renderer.size();
        renderer.resize(size);
        // A hidden widget gets its resize only when shown; the view lays out its viewport on it.
        QResizeEvent resized(size, old);
        QCoreApplication::sendEvent(&renderer, &resized);
    }
    // A picture that lags a pan by a fraction of a pixel gets its edges drawn where the picture has them.
    const bool lagging = m_pictureTransform != m_viewTransform;
    const QRectF window = lagging ? m_pictureTransform.inverted().mapRect(QRectF(QPointF(), QSizeF(size))) : sceneRect();
    renderer.setTransform(lagging ? m_pictureTransform : transform());
    if (renderer.sceneRect() != window)
        renderer.setSceneRect(window);
    if (renderer.viewport()->size() != size || renderer.devicePixelRatioF() != m_picture.devicePixelRatio())
        return false;
    if (!lagging)
        return renderer.viewportTransform() == viewportTransform();
    const QTransform drawn = renderer.viewportTransform();
    return drawn.type() <= QTransform::TxScale && drawn.m11() == m_pictureTransform.m11()
           && drawn.m22() == m_pictureTransform.m22() && std::abs(drawn.dx() - m_pictureTransform.dx()) < 1e-3
           && std::abs(drawn.dy() - m_pictureTransform.dy()) < 1e-3;
}

void DrawingCanvasView::paintEvent(QPaintEvent* event)
{
    bool moved = false;
    if (!m_pictureEnabled || !scene() || !preparePicture(&moved)) {
        QGraphicsView::paintEvent(event);
        return;
    }
    // Whatever a paint asks for under an unchanged transform is drawn afresh: it may be a change the scene did not
    // report (an item in device coordinates) or an exposure.
    if (!moved)
        m_stale += event->region();
    const QRegion need = m_stale & event->region();
    if (!need.isEmpty()) {
        if (!syncRenderer()) {
            invalidatePicture();
            QGraphicsView::paintEvent(event);
            return;
        }
        // The scene finds the items to draw by the bounds of what is asked: the edges of a step are drawn one by
        // one, or a frame-shaped region would walk every item of the view.
        constexpr int kFewRects = 8;
        if (need.rectCount() <= kFewRects) {
            for (const QRect& rect : need)
                m_renderer->viewport()->render(&m_picture, rect.topLeft(), QRegion(rect), QWidget::DrawWindowBackground);
        } else {
            m_renderer->viewport()->render(&m_picture, need.boundingRect().topLeft(), need,
                                           QWidget::DrawWindowBackground);
        }
        m_stale -= need;
        m_rough -= need;
    }
    QPainter painter(viewport());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const qreal ratio = m_picture.devicePixelRatio();
    for (const QRect& rect : event->region())
        painter.drawImage(QRectF(rect), m_picture,
                          QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio));
}

void DrawingCanvasView::changeEvent(QEvent* event)
{
    QGraphicsView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::LayoutDirectionChange)
        invalidatePicture();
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
    const QTransform before = viewportTransform();
    m_canvas->NoBindingCanvas_MouseWheel(event);
    // Only a step that changed the view may show a scaled picture first.
    m_wheelStep = viewportTransform() != before;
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
