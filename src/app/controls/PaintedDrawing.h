#pragma once

#include <QWidget>

#include <functional>

namespace vanrik {

// A drawing made for a fixed design box (say 24 x 24) and scaled uniformly into the widget, centred,
// the way a view box scales its content.
class PaintedDrawing : public QWidget
{
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter& painter)>;

    PaintedDrawing(QSizeF designSize, Painter painter, QWidget* parent = nullptr);

    QSizeF DesignSize() const { return m_designSize; }
    void SetPainter(Painter painter);
    QSize sizeHint() const override;

    // The transform from the design box into a target rectangle (uniform scale, centred).
    static QTransform ViewboxTransform(QSizeF designSize, const QRectF& target);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF m_designSize;
    Painter m_painter;
};

} // namespace vanrik
