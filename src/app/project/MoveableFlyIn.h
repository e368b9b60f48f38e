#pragma once

#include "app/controls/PropertyBinder.h"
#include "app/controls/VanrikFontIcon.h"
#include "utility/ObservableObject.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QMouseEvent;
class QToolButton;
class QVBoxLayout;

namespace vanrik {

class Visual;
class VisualModel;

// The base of the property fly-ins floating over the plan: dragged sideways by a handle, its place kept as a
// right margin in the editor state (and the settings), and kept inside the page's free area when the page
// changes size. The property fly-ins built on it share its frame (handle on top, fixed width), its showing and
// hiding with the selection, and the teardown of their bindings.
class MoveableFlyIn : public QWidget, public ObservableObject
{
    Q_OBJECT
public:
    static constexpr double kMinRightMargin = 200;
    static constexpr double kSidebarGap = 5;
    static constexpr int kPropertiesWidth = 300;

    explicit MoveableFlyIn(QWidget* parent = nullptr);
    ~MoveableFlyIn() override;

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
    // A property fly-in over the editor's plan: named, at the fixed width, with the drag handle on top of
    // Content(), into which the fly-in puts its controls.
    MoveableFlyIn(std::shared_ptr<VisualModel> model, const QString& name, QWidget* parent);
    QVBoxLayout* Content() const { return m_content; }
    static QToolButton* FlyInButton(QWidget* parent, const char* name, VanrikFontIcon::Glyph glyph, const QString& tip,
                                    bool checkable = false);

    // Shows the fly-in while `shown` holds and checks again at each change of the selection, then raises
    // `raised` (when given). Call once the bindings are in place.
    void FollowSelection(std::function<bool()> shown, const char* raised = nullptr);
    // Raises `property` at each change of the editor's input state (the fly-in's mode toggle follows it).
    void RaiseOnInputState(const char* property);
    // Subscriptions held as long as the fly-in.
    void Keep(ScopedConnection connection) { m_kept.push_back(std::move(connection)); }
    // Bindings of the fly-in's whole life, and those of the object now selected (cleared on each new selection).
    PropertyBinder& Bindings() { return m_bindings; }
    PropertyBinder& SelectedBindings() { return m_selectedBindings; }

    // "Shown" shows the fly-in, "Hidden" hides it.
    void SetVisualState(const QString& state);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Visual* page() const;
    void pageResized();

    std::shared_ptr<VisualModel> m_model;
    QVBoxLayout* m_content = nullptr;
    PropertyBinder m_bindings;
    PropertyBinder m_selectedBindings;
    std::vector<ScopedConnection> m_kept;
    QWidget* m_handle = nullptr;
    QWidget* m_watchedPage = nullptr;
    QString m_state;
    bool m_dragging = false;
};

} // namespace vanrik
