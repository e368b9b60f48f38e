#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QMargins>
#include <QSizeF>
#include <QWidget>

namespace vanrik {

// A square that draws a cross scaled to its size in its foreground colour, with a hover state. It has no
// click of its own: hosts react to presses on it.
class CloseButton : public QWidget
{
    Q_OBJECT

public:
    explicit CloseButton(QWidget* parent = nullptr);

    // The square of the smaller side (the height also when either side is not a number).
    static QSizeF ContainingSquare(QSizeF size);
    QSizeF MeasureOverride(QSizeF available) const;
    QSizeF ArrangeOverride(QSizeF finalSize);
    // Rebuilds the cross from the area's size and padding.
    void CalculateScaling();

    QColor Foreground() const { return m_foreground; }
    void SetForeground(const QColor& color);
    QMargins Padding() const { return m_padding; }
    void SetPadding(const QMargins& padding);
    // The two strokes of the cross, relative to the area's padded content; empty before the first resize.
    QList<QLineF> Cross() const { return m_cross; }
    QWidget* Area() const { return m_area; }
    QString VisualState() const { return m_state; }

    QSize sizeHint() const override { return QSize(24, 24); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void goToState(const QString& state);
    void paintArea();

    QWidget* m_area = nullptr;
    QMargins m_padding{4, 4, 4, 4};
    QColor m_foreground;
    QList<QLineF> m_cross;
    QString m_state = QStringLiteral("Normal");
};

} // namespace vanrik
