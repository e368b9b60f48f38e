#pragma once

#include <QWidget>

class QScrollArea;

namespace vanrik {

// The one child of a scroll area's content: the child fills the visible height but never gets less than its own
// minimum height, so the content scrolls only when the window is too small for it.
class ShrinkPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ShrinkPanel(QWidget* parent = nullptr);

    // The panel's desired size for the space available; measures the child.
    QSize MeasureOverride(QSize available);
    // Places the child over the whole panel.
    QSize ArrangeOverride(QSize finalSize);
    // The child's height from the last measure.
    int MeasuredChildHeight() const { return m_childHeight; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* child() const;
    void checkOneChild() const;
    QScrollArea* scrollArea() const;
    void relayout();

    int m_childHeight = 0;
    QWidget* m_watchedViewport = nullptr;
};

} // namespace vanrik
