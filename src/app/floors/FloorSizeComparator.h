#pragma once

#include "utility/Signal.h"

#include <QVector2D>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;

namespace vanrik {

class Floor;
class FloorSizeCard;
class FloorSizeComparatorViewModel;
class FlowLayout;

// The paper size about to be chosen beside the other floors' plan sizes: one card per floor, all to one scale,
// the target's previous size dashed inside its box, and a warning when the sizes differ too much.
class FloorSizeComparator : public QWidget
{
    Q_OBJECT
public:
    explicit FloorSizeComparator(QWidget* parent = nullptr);
    ~FloorSizeComparator() override;

    const std::shared_ptr<FloorSizeComparatorViewModel>& ViewModel() const { return m_vm; }
    void SetTargetFloor(const std::shared_ptr<Floor>& floor);
    void SetSelectedPageSize(QVector2D size);

    QLabel* NoDataHint() const { return m_hint; }
    QLabel* Warning() const { return m_warning; }
    QWidget* Boxes() const { return m_boxes; }

    // One card per floor, in the comparison's order.
    std::vector<FloorSizeCard*> Cards() const;

private:
    void refresh();

    std::shared_ptr<FloorSizeComparatorViewModel> m_vm;
    QLabel* m_hint;
    QLabel* m_warning;
    QWidget* m_boxes;
    FlowLayout* m_cards;
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik
