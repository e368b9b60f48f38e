#pragma once

#include "app/project/MoveableFlyIn.h"

#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;

namespace vanrik {

class PlanElement;
class PlanElementType;
class VisualModel;

// The quick edits of the selected sensor or actuator over the plan: number, type, favourite, delete, properties,
// comments, drawer, and the toggle that starts and ends the connecting mode with its list beside the plan.
class ElementPropertiesFlyin : public MoveableFlyIn
{
    Q_OBJECT
public:
    static constexpr const char* ConnectingElementProperty = "ConnectingElement";
    static constexpr const char* CanMoveToDrawerProperty = "CanMoveToDrawer";

    explicit ElementPropertiesFlyin(std::shared_ptr<VisualModel> model, QWidget* parent = nullptr);

    bool ConnectingElement() const;
    // On: starts connecting (nothing when already connecting). Off: back to normal, but only out of connecting.
    void SetConnectingElement(bool value);
    bool CanMoveToDrawer() const;

    // --- parts, for tests ---
    QLineEdit* NumberBox() const { return m_number; }
    QLabel* TypeName() const { return m_typeName; }
    QLabel* TypeIcon() const { return m_typeIcon; }
    QToolButton* FavoriteToggle() const { return m_favorite; }
    QToolButton* ConnectToggle() const { return m_connect; }
    QToolButton* DeleteButton() const { return m_delete; }
    QToolButton* DrawerButton() const { return m_drawer; }
    QToolButton* PropertiesButton() const { return m_properties; }
    QToolButton* CommentsButton() const { return m_comments; }
    QLabel* KindLabel() const { return m_kind; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void bind();
    // The caption of the kind of element selected.
    void refreshKind();
    void showType(const std::shared_ptr<PlanElementType>& type);
    std::shared_ptr<PlanElement> element() const;

    std::shared_ptr<VisualModel> m_model;
    QLineEdit* m_number;
    QLabel* m_typeIcon;
    QLabel* m_typeName;
    QLabel* m_kind;
    QToolButton* m_favorite;
    QToolButton* m_delete;
    QToolButton* m_properties;
    QToolButton* m_comments;
    QToolButton* m_drawer;
    QToolButton* m_connect;
    // The selected element's type: its name and picture.
    PropertyBinder m_typeBindings;
};

} // namespace vanrik
