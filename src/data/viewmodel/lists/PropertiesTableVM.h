#pragma once

#include "data/service/BindableKeyValuePair.h"
#include "data/viewmodel/lists/TableMode.h"
#include "data/viewmodel/lists/TablePlanElementVM.h"
#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/CollectionChange.h"
#include "utility/collections/ConcurrentReadOnlyObservableCollection.h"
#include "utility/collections/ObservableCollection.h"
#include "utility/collections/PausibleObservableCollection.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

class IElementRepository;
class ITagRepository;
class PlanElement;
class VanrikSystem;

// The rows of the element table: every sensor, or every actuator, of the project, kept in step with the element
// collection. It writes nothing itself; edits go through the elements, which write themselves through.
class PropertiesTableVM : public ViewModelBase
{
public:
    using ElementList = ConcurrentReadOnlyObservableCollection<std::shared_ptr<PlanElement>>;
    using Row = std::shared_ptr<TablePlanElementVM>;
    using KeySelector = std::function<NText(const PlanElement&)>;

    static constexpr const char* TheListProperty = "TheList";

    PropertiesTableVM(std::shared_ptr<IElementRepository> elements, std::shared_ptr<ITagRepository> tags);
    ~PropertiesTableVM() override;

    ElementList* TheList() const noexcept { return m_theList; }
    void setTheList(ElementList* value);

    std::optional<TableMode> GetTableMode() const noexcept { return m_tableMode; }
    // Rebuilds the rows in store order when the mode changes; the same mode again does nothing.
    void setTableMode(std::optional<TableMode> value);

    // Refilled as one reset when large, so a grid over a big project redraws once.
    PausibleObservableCollection<Row>& Elements() noexcept { return *m_elements; }
    // The same collection, for a grid's items source that shares it.
    const std::shared_ptr<PausibleObservableCollection<Row>>& SharedElements() const noexcept { return m_elements; }
    ObservableCollection<std::shared_ptr<VanrikSystem>>& AllSystems() noexcept { return m_allSystems; }

    const QList<BindableKeyValuePair>& DetectorTypeOptions() const;
    const QList<BindableKeyValuePair>& PositionInRoomOptions() const;
    const QList<BindableKeyValuePair>& WiringTypeOptions() const;
    const QList<BindableKeyValuePair>& ConnectionTypeOptions() const;

    // Rows of the shown kind ordered by the key (culture order, none first), equal keys by the full name ascending,
    // stable. No list or no key leaves the rows as they are.
    void SortList(const KeySelector& keySelector, bool ascending);

    // Whether the element is of the kind the table shows (sensors for the sensor mode, actuators otherwise).
    bool PassesKindFilter(const PlanElement& element) const;

    // A property of an element of the shown kind changed (the table repaints what it shows of it).
    Signal<const std::shared_ptr<PlanElement>&> ElementChanged;

private:
    void rebuild();
    void onTheListChanged(const CollectionChange<std::shared_ptr<PlanElement>>& change);
    bool addsTo(const PlanElement& element) const;
    void refillSystems();
    // The store's sensors or actuators (by the mode) in store order, kept until the store changes, so that a
    // mode change or a sort walks no element.
    const std::vector<std::shared_ptr<PlanElement>>& shownKind();
    void forgetKinds();

    std::shared_ptr<IElementRepository> m_repository;
    std::shared_ptr<ITagRepository> m_tags;
    ElementList* m_theList = nullptr;
    std::optional<TableMode> m_tableMode;
    std::shared_ptr<PausibleObservableCollection<Row>> m_elements = std::make_shared<PausibleObservableCollection<Row>>();
    ObservableCollection<std::shared_ptr<VanrikSystem>> m_allSystems;
    bool m_kindsValid = false;
    std::vector<std::shared_ptr<PlanElement>> m_sensors;
    std::vector<std::shared_ptr<PlanElement>> m_actors;
    ScopedConnection m_theListChanged;
    ScopedConnection m_tagsChanged;
    ScopedConnection m_elementChanged;
};

} // namespace vanrik
