#pragma once

#include <QWidget>
#include <memory>

class QMouseEvent;

namespace vanrik {

class Visual;
class VisualModel;

// The base of the property fly-ins floating over the plan: dragged sideways by a handle, its place kept as a
// right margin in the editor state (and the settings), and kept inside the page's free area when the page
// changes size.
class MoveableFlyIn : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kMinRightMargin = 200;
    static constexpr double kSidebarGap = 5;

    explicit MoveableFlyIn(QWidget* parent = nullptr);

    // The editor state the fly-in moves in; none makes it ignore drags and page resizes.
    void SetDataContext(std::shared_ptr<VisualModel> model) { m_model = std::move(model); }
    const std::shared_ptr<VisualModel>& DataContext() const { return m_model; }
    // The widget that serves as the drag handle.
    void SetDragHandle(QWidget* handle);
    QString VisualState() const { return m_state; }
    bool IsDragging() const { return m_dragging; }

    // The right margin for a wanted one: at least 200 from the page's right edge and at least 5 from the
    // sidebar; when both cannot hold, the sidebar bound wins. 0 outside a project page.
    double CoerceFlyIn(double x) const;

    void StackPanelMouseDown(QWidget* handle, QMouseEvent* event);
    void StackPanelMouseMove(QWidget* handle, QMouseEvent* event);
    void StackPanelMouseUp(QWidget* handle, QMouseEvent* event);

protected:
    // "Shown" shows the fly-in, "Hidden" hides it.
    void SetVisualState(const QString& state);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Visual* page() const;
    void pageResized();

    std::shared_ptr<VisualModel> m_model;
    QWidget* m_handle = nullptr;
    QWidget* m_watchedPage = nullptr;
    QString m_state;
    bool m_dragging = false;
};

} // namespace vanrik
