#include "data/viewmodel/PropertiesTableVM.h"

#include "data/model/Actor.h"
#include "data/model/PlanElement.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/EnumLabelOptions.h"
#include "utility/Errors.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <typeinfo>

namespace vanrik {

namespace {

bool isExactly(const PlanElement& element, const std::type_info& type)
{
    return typeid(element) == type;
}

} // namespace

PropertiesTableVM::PropertiesTableVM(std::shared_ptr<IElementRepository> elements, std::shared_ptr<ITagRepository> tags)
    : m_repository(std::move(elements)), m_tags(std::move(tags))
{
    if (m_repository)
        setTheList(&m_repository->Elements());
    if (m_tags)
        m_tagsChanged = m_tags->TagsChanged.connect([this](const ITagRepository::TagChange&) { refillSystems(); });
    refillSystems();
}

PropertiesTableVM::~PropertiesTableVM() = default;

void PropertiesTableVM::setTheList(ElementList* value)
{
    m_theListChanged.disconnect();
    const bool changed = value != m_theList;
    m_theList = value;
    if (changed)
        OnPropertyChanged(TheListProperty);
    rebuild();
    if (m_theList)
        m_theListChanged = m_theList->CollectionChanged.connect(
            [this](const CollectionChange<std::shared_ptr<PlanElement>>& change) { onTheListChanged(change); });
}

void PropertiesTableVM::setTableMode(std::optional<TableMode> value)
{
    if (value == m_tableMode)
        return;
    m_tableMode = value;
    rebuild();
}

bool PropertiesTableVM::PassesKindFilter(const PlanElement& element) const
{
    return m_tableMode == TableMode::Sensor ? isExactly(element, typeid(Sensor)) : isExactly(element, typeid(Actor));
}

// New elements join only a table that shows their kind; with no mode (or favourites, zones) nothing joins.
bool PropertiesTableVM::addsTo(const PlanElement& element) const
{
    return (m_tableMode == TableMode::Sensor && isExactly(element, typeid(Sensor)))
        || (m_tableMode == TableMode::Actuator && isExactly(element, typeid(Actor)));
}

void PropertiesTableVM::rebuild()
{
    std::vector<Row> rows;
    if (m_theList) {
        for (const auto& element : m_theList->toVector())
            if (element && PassesKindFilter(*element))
                rows.push_back(std::make_shared<TablePlanElementVM>(element, this));
    }
    m_elements->ReplaceWith(rows);
}

void PropertiesTableVM::onTheListChanged(const CollectionChange<std::shared_ptr<PlanElement>>& change)
{
    switch (change.action) {
    case CollectionChangeAction::Add:
        if (change.newItems.empty())
            throw ArgumentNullError(QStringLiteral("e"));
        for (const auto& element : change.newItems)
            if (element && addsTo(*element))
                m_elements->Add(std::make_shared<TablePlanElementVM>(element, this));
        break;
    case CollectionChangeAction::Remove:
        if (change.oldItems.empty())
            throw ArgumentNullError(QStringLiteral("e"));
        for (const auto& element : change.oldItems) {
            if (!element || !addsTo(*element))
                continue;
            const auto& rows = m_elements->items();
            const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r->Element() == element; });
            if (it != rows.end())
                m_elements->RemoveAt(int(it - rows.begin()));
        }
        break;
    case CollectionChangeAction::Replace:
    case CollectionChangeAction::Move:
    case CollectionChangeAction::Reset:
        rebuild();
        break;
    }
}

void PropertiesTableVM::SortList(const KeySelector& keySelector, bool ascending)
{
    if (!m_theList || !keySelector)
        return;
    // Sort keys are made once per element: a table of many thousands of rows sorts in well under a second.
    struct Entry
    {
        std::shared_ptr<PlanElement> element;
        bool hasKey;
        QCollatorSortKey key;
        QCollatorSortKey name;
    };
    QCollator collator{QLocale()};
    std::vector<Entry> entries;
    for (const auto& element : m_theList->toVector()) {
        if (!element || !PassesKindFilter(*element))
            continue;
        const NText key = keySelector(*element);
        entries.push_back(Entry{element, key.has_value(), collator.sortKey(key.value_or(QString())),
                                collator.sortKey(element->OrderableFullName())});
    }
    std::stable_sort(entries.begin(), entries.end(), [ascending](const Entry& a, const Entry& b) {
        int c = a.hasKey == b.hasKey ? a.key.compare(b.key) : (a.hasKey ? 1 : -1);
        if (c != 0)
            return ascending ? c < 0 : c > 0;
        return a.name.compare(b.name) < 0;
    });
    std::vector<Row> rows;
    rows.reserve(entries.size());
    for (const Entry& entry : entries)
        rows.push_back(std::make_shared<TablePlanElementVM>(entry.element, this));
    m_elements->ReplaceWith(rows);
}

void PropertiesTableVM::refillSystems()
{
    std::vector<std::shared_ptr<VanrikSystem>> systems;
    if (m_tags)
        for (const auto& tag : m_tags->GetTags())
            if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag))
                systems.push_back(std::move(system));
    QCollator collator{QLocale()};
    std::stable_sort(systems.begin(), systems.end(),
                     [&collator](const auto& a, const auto& b) { return collator.compare(a->Name(), b->Name()) < 0; });
    // Only the list changes: a row's system is its element's and never cleared by a refill.
    m_allSystems.Clear();
    for (const auto& system : systems)
        m_allSystems.Add(system);
}

const QList<BindableKeyValuePair>& PropertiesTableVM::DetectorTypeOptions() const
{
    return EnumLabelOptions::ShortDetectorTypes();
}

const QList<BindableKeyValuePair>& PropertiesTableVM::PositionInRoomOptions() const
{
    return EnumLabelOptions::ShortPositionsInRoom();
}

const QList<BindableKeyValuePair>& PropertiesTableVM::WiringTypeOptions() const
{
    return EnumLabelOptions::ShortWiringTypes();
}

const QList<BindableKeyValuePair>& PropertiesTableVM::ConnectionTypeOptions() const
{
    return EnumLabelOptions::ConnectionTypes();
}

} // namespace vanrik
