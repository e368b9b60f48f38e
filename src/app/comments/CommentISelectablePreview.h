#pragma once

#include "utility/Signal.h"

#include <QWidget>
#include <memory>

class QLabel;
class QStackedLayout;

namespace vanrik {

class ISelectable;
class ZonePreview;

// The small picture of what comments belong to: a plan element's pictogram, a zone's colours, a system's name or a
// plan flag's icon (grey once all its comments are resolved, else orange). Anything else shows nothing.
class CommentISelectablePreview : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* SelectableProperty = "Selectable";
    enum class Template { None, PlanElement, Zone, VanrikSystem, PlanFlag };

    explicit CommentISelectablePreview(QWidget* parent = nullptr);
    ~CommentISelectablePreview() override;

    const std::shared_ptr<ISelectable>& Selectable() const noexcept { return m_selectable; }
    void SetSelectable(std::shared_ptr<ISelectable> value);
    // The template chosen for the object, by its exact kind.
    static Template SelectTemplate(const ISelectable* item);
    Template ShownTemplate() const noexcept { return m_template; }

    Signal<const QString&> PropertyChanged;

    // --- parts, for tests ---
    QLabel* Picture() const { return m_picture; }
    QLabel* SystemName() const { return m_systemName; }
    vanrik::ZonePreview* ZoneSwatch() const { return m_zone; }
    // The colour the flag icon is drawn in now.
    QColor FlagColor() const;

private:
    void showTemplate();
    void refresh();

    std::shared_ptr<ISelectable> m_selectable;
    Template m_template = Template::None;
    ScopedConnection m_changes;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_systemName = nullptr;
    vanrik::ZonePreview* m_zone = nullptr;
    QLabel* m_flag = nullptr;
};

} // namespace vanrik
