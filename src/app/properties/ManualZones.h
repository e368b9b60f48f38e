#pragma once

#include <QWidget>
#include <memory>

class QListView;

namespace vanrik {

class ManualZonesModel;
class ManualZonesVM;
class PlanElement;
class Zone;

// The zones of the project with a check box each, on while the element lies in the zone; the boxes are live
// while the element's manual override is on and the project is writable. A new view model while shown. One list
// view over the entries: a project's hundreds of zones cost the rows in sight.
class ManualZones : public QWidget
{
    Q_OBJECT
public:
    explicit ManualZones(QWidget* parent = nullptr);
    ~ManualZones() override;

    std::shared_ptr<PlanElement> TargetElement() const;
    void SetTargetElement(std::shared_ptr<PlanElement> element);
    const std::shared_ptr<ManualZonesVM>& ViewModel() const noexcept { return m_vm; }

    QListView* List() const { return m_list; }
    ManualZonesModel* Model() const { return m_model; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void unload();

    std::shared_ptr<PlanElement> m_target;
    std::shared_ptr<ManualZonesVM> m_vm;
    QListView* m_list = nullptr;
    ManualZonesModel* m_model = nullptr;
    // The zone of the current row while the entries are rebuilt, so that the keyboard keeps its place.
    std::weak_ptr<Zone> m_currentZone;
};

} // namespace vanrik
