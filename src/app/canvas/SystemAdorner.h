#pragma once

#include "utility/Signal.h"

#include <QBrush>
#include <QGraphicsItem>

#include <memory>

namespace vanrik {

class IProjectInfo;
class ISelectable;
class IVanrikSelectionService;
class PlanElement;

// Outlines an element that belongs to the selected system, or that shares its main system with the selected
// element. Never in a project of the Quillet kind; the selected element itself is not outlined.
// Given a host, it becomes the host's child item only when first shown, and stays so: most symbols of a large plan
// are never outlined, and a hidden child still costs every frame. Until then whoever made it frees it.
class SystemAdorner : public QGraphicsItem
{
public:
    SystemAdorner(std::shared_ptr<IVanrikSelectionService> selection, std::shared_ptr<IProjectInfo> projectInfo,
                  QGraphicsItem* parent = nullptr);
    ~SystemAdorner() override;

    const std::shared_ptr<vanrik::PlanElement>& PlanElement() const noexcept { return m_element; }
    void SetPlanElement(std::shared_ptr<vanrik::PlanElement> value);
    const QBrush& OutlineBrush() const noexcept { return m_outline; }
    void SetOutlineBrush(const QBrush& value);
    const QBrush& Foreground() const noexcept { return m_fill; }
    void SetForeground(const QBrush& value);
    // The shape to outline, in the parent's coordinates.
    void SetOutlineRect(const QRectF& rect);

    bool IsShown() const noexcept { return m_shown; }
    void UpdateVisibility();
    // Stops following the selection and the element (the control is going away).
    void Unload();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void onSelectionChanged(const std::shared_ptr<ISelectable>& now);

    QGraphicsItem* m_host = nullptr;
    std::shared_ptr<IVanrikSelectionService> m_selection;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<vanrik::PlanElement> m_element;
    QBrush m_outline{QColor(0, 120, 215)};
    QBrush m_fill{QColor(0, 120, 215, 40)};
    QRectF m_rect;
    bool m_shown = false;
    ScopedConnection m_selectionConnection;
    ScopedConnection m_elementConnection;
    ScopedConnection m_selectedConnection;
};

} // namespace vanrik
