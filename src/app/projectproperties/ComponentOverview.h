#pragma once

#include "app/navigation/Page.h"
#include "utility/Signal.h"

#include <memory>
#include <stop_token>

class QWidget;

namespace vanrik {

class IDelay;
class IVanrikAnalytics;
class ProjectOverviewVM;

// The element overview: the actuator types and the sensor types in use, each as its pictogram with the number
// of elements (the type's name as tooltip).
class ComponentOverview : public Page
{
    Q_OBJECT
public:
    explicit ComponentOverview(QWidget* parent = nullptr);
    ~ComponentOverview() override;

    ProjectOverviewVM* ViewModel() const { return m_vm.get(); }
    QWidget* ActuatorList() const { return m_actuators; }
    QWidget* SensorList() const { return m_sensors; }

private:
    void rebuild(QWidget* list, bool sensors);
    void onLoaded();
    void onUnloaded();

    std::shared_ptr<ProjectOverviewVM> m_vm;
    std::shared_ptr<IVanrikAnalytics> m_analytics;
    std::shared_ptr<IDelay> m_delay;
    std::shared_ptr<std::stop_source> m_lingering;
    QWidget* m_actuators = nullptr;
    QWidget* m_sensors = nullptr;
    ScopedConnection m_sensorsChanged;
    ScopedConnection m_actuatorsChanged;
};

} // namespace vanrik
