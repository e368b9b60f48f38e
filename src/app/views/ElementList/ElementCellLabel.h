#pragma once

#include "utility/Signal.h"

#include <QLabel>
#include <functional>
#include <memory>

namespace vanrik {

class PlanElement;

// A cell of the element table that shows a text computed from its row's element and follows the element's changes
// while the row is displayed.
class ElementCellLabel : public QLabel
{
    Q_OBJECT
public:
    using TextOf = std::function<QString(const PlanElement&)>;

    explicit ElementCellLabel(TextOf textOf, QWidget* parent = nullptr);

    const std::shared_ptr<PlanElement>& Element() const { return m_element; }
    // None empties the cell.
    void SetElement(std::shared_ptr<PlanElement> element);

private:
    void refresh();

    TextOf m_textOf;
    std::shared_ptr<PlanElement> m_element;
    ScopedConnection m_changed;
};

} // namespace vanrik
