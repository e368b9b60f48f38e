#pragma once

#include "data/viewmodel/projectproperties/ProjectOverviewPlanElementTypeVM.h"
#include "utility/Signal.h"
#include "utility/collections/ObservableCollection.h"

#include <memory>

namespace vanrik {

class IContext;
class IElementRepository;
class ILogger;

// The sensor and actuator types a project uses, with the number of top-level elements of each, in the order
// in which each type first occurs. Follows elements being added and removed.
class ProjectOverviewVM : public std::enable_shared_from_this<ProjectOverviewVM>
{
public:
    using Row = std::shared_ptr<ProjectOverviewPlanElementTypeVM>;

    // Refreshes once and listens (weakly) to the repository's elements; a change raised on another thread
    // is handed to the context's thread first.
    static std::shared_ptr<ProjectOverviewVM> Create(std::shared_ptr<ILogger> logger,
                                                     std::shared_ptr<IElementRepository> elements,
                                                     std::shared_ptr<IContext> context = nullptr);

    ObservableCollection<Row>& SensorViewModels() { return m_sensors; }
    ObservableCollection<Row>& ActuatorViewModels() { return m_actuators; }

    void Refresh();

    ProjectOverviewVM(std::shared_ptr<ILogger> logger, std::shared_ptr<IElementRepository> elements,
                      std::shared_ptr<IContext> context);

private:
    void onElementsChanged();

    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IContext> m_context;
    ObservableCollection<Row> m_sensors;
    ObservableCollection<Row> m_actuators;
    ScopedConnection m_changed;
};

} // namespace vanrik
