#pragma once

#include "utility/Signal.h"

#include <QWidget>
#include <memory>
#include <vector>

class QCheckBox;
class QVBoxLayout;

namespace vanrik {

class ManualZoneEntry;
class ManualZonesVM;
class PlanElement;

// The zones of the project with a check box each, on while the element lies in the zone; the boxes are live
// while the element's manual override is on and the project is writable. A new view model while shown.
class ManualZones : public QWidget
{
    Q_OBJECT
public:
    explicit ManualZones(QWidget* parent = nullptr);
    ~ManualZones() override;

    std::shared_ptr<PlanElement> TargetElement() const;
    void SetTargetElement(std::shared_ptr<PlanElement> element);
    const std::shared_ptr<ManualZonesVM>& ViewModel() const noexcept { return m_vm; }

    // The check box of a listed zone, in list order.
    QCheckBox* CheckBoxAt(int row) const;
    int RowCount() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void load();
    void unload();
    void rebuild();

    std::shared_ptr<PlanElement> m_target;
    std::shared_ptr<ManualZonesVM> m_vm;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    std::vector<QCheckBox*> m_boxes;
    std::vector<ScopedConnection> m_connections;
    std::vector<ScopedConnection> m_rowConnections;
};

} // namespace vanrik
