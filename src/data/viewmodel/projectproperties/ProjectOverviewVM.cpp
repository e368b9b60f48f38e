#include "data/viewmodel/projectproperties/ProjectOverviewVM.h"

#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/repositories/IElementRepository.h"
#include "utility/IContext.h"
#include "utility/ILogger.h"

namespace vanrik {

namespace {

// The elements of one kind (sensors or actuators) among the top-level elements, in the repository's order.
template <typename Element>
void rebuild(ObservableCollection<ProjectOverviewVM::Row>& rows, const std::vector<std::shared_ptr<PlanElement>>& elements)
{
    rows.Clear();
    std::vector<ProjectOverviewVM::Row> grouped;
    for (const auto& element : elements) {
        if (!std::dynamic_pointer_cast<Element>(element))
            continue;
        const auto& type = element->ElementType();
        auto it = std::find_if(grouped.begin(), grouped.end(), [&](const auto& row) { return row->ElementType() == type; });
        if (it == grouped.end())
            grouped.push_back(std::make_shared<ProjectOverviewPlanElementTypeVM>(type, 1));
        else
            (*it)->SetNumber((*it)->Number() + 1);
    }
    for (const auto& row : grouped)
        rows.Add(row);
}

} // namespace

std::shared_ptr<ProjectOverviewVM> ProjectOverviewVM::Create(std::shared_ptr<ILogger> logger,
                                                             std::shared_ptr<IElementRepository> elements,
                                                             std::shared_ptr<IContext> context)
{
    auto vm = std::make_shared<ProjectOverviewVM>(std::move(logger), std::move(elements), std::move(context));
    vm->Refresh();
    vm->m_changed = vm->m_elements->Elements().CollectionChanged.connectWeak(
        vm, [](ProjectOverviewVM& self, const auto&) { self.onElementsChanged(); });
    return vm;
}

ProjectOverviewVM::ProjectOverviewVM(std::shared_ptr<ILogger> logger, std::shared_ptr<IElementRepository> elements,
                                     std::shared_ptr<IContext> context)
    : m_logger(std::move(logger)), m_elements(std::move(elements)), m_context(std::move(context))
{
}

void ProjectOverviewVM::onElementsChanged()
{
    // The lists are bound to the user interface: rebuilt only on its thread.
    if (m_context && !m_context->isContextThread()) {
        std::weak_ptr<ProjectOverviewVM> weak = weak_from_this();
        m_context->Invoke([weak] {
            if (auto self = weak.lock())
                self->Refresh();
        });
        return;
    }
    Refresh();
}

void ProjectOverviewVM::Refresh()
{
    // From the list of all top-level elements: the per-kind lists are brought up to date only after the
    // collection has announced its change.
    const auto elements = m_elements->GetList();
    rebuild<Sensor>(m_sensors, elements);
    rebuild<Actor>(m_actuators, elements);
    if (m_logger)
        m_logger->LogDebug(QStringLiteral("Refreshed ProjectOverviewVM"));
}

} // namespace vanrik
