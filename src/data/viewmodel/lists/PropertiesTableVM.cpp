#include "data/viewmodel/lists/PropertiesTableVM.h"

#include "data/model/Actor.h"
#include "data/model/PlanElement.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/TagRepositoryExtensions.h"
#include "data/service/EnumLabelOptions.h"
#include "utility/Errors.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cstddef>
#include <new>
#include <typeinfo>

namespace vanrik {

namespace {

bool isExactly(const PlanElement& element, const std::type_info& type)
{
    return typeid(element) == type;
}

// The rows of one refill in one allocation: a large table makes and frees one block instead of a row each, and
// the allocator is not left with tens of thousands of small chunks to merge on the next large request. The block
// lives as long as any of its rows.
class RowBlock
{
public:
    explicit RowBlock(std::size_t capacity)
        : m_storage(std::make_unique<std::byte[]>(std::max<std::size_t>(capacity, 1) * sizeof(TablePlanElementVM))),
          m_capacity(capacity)
    {
    }
    RowBlock(const RowBlock&) = delete;
    RowBlock& operator=(const RowBlock&) = delete;
    ~RowBlock()
    {
        for (std::size_t i = 0; i < m_count; ++i)
            slot(i)->~TablePlanElementVM();
    }

    TablePlanElementVM* emplace(const std::shared_ptr<PlanElement>& element, PropertiesTableVM* table)
    {
        if (m_count == m_capacity)
            throw InvalidOperationError(QStringLiteral("The row block is full."));
        auto* row = new (static_cast<void*>(slot(m_count))) TablePlanElementVM(element, table);
        ++m_count;
        return row;
    }

private:
    TablePlanElementVM* slot(std::size_t i)
    {
        return std::launder(reinterpret_cast<TablePlanElementVM*>(m_storage.get() + i * sizeof(TablePlanElementVM)));
    }

    std::unique_ptr<std::byte[]> m_storage;
    std::size_t m_capacity;
    std::size_t m_count = 0;
};

static_assert(alignof(TablePlanElementVM) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

// New rows for the elements, in their order.
std::vector<PropertiesTableVM::Row> makeRows(const std::vector<const std::shared_ptr<PlanElement>*>& elements,
                                             PropertiesTableVM* table)
{
    const auto block = std::make_shared<RowBlock>(elements.size());
    std::vector<PropertiesTableVM::Row> rows;
    rows.reserve(elements.size());
    for (const std::shared_ptr<PlanElement>* element : elements)
        rows.emplace_back(block, block->emplace(*element, table));
    return rows;
}

} // namespace

PropertiesTableVM::PropertiesTableVM(std::shared_ptr<IElementRepository> elements, std::shared_ptr<ITagRepository> tags)
    : m_repository(std::move(elements)), m_tags(std::move(tags))
{
    if (m_repository) {
        setTheList(&m_repository->Elements());
        m_elementChanged = m_repository->OnElementChanged().connect([this](const ElementChangedEventArgs& e) {
            if (e.Element && PassesKindFilter(*e.Element))
                ElementChanged.emit(e.Element);
        });
    }
    if (m_tags)
        m_tagsChanged = m_tags->TagsChanged.connect([this](const ITagRepository::TagChange&) { refillSystems(); });
    refillSystems();
}

PropertiesTableVM::~PropertiesTableVM() = default;

void PropertiesTableVM::setTheList(ElementList* value)
{
    m_theListChanged.disconnect();
    forgetKinds();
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
        const auto& kind = shownKind();
        std::vector<const std::shared_ptr<PlanElement>*> shown;
        shown.reserve(kind.size());
        for (const auto& element : kind)
            shown.push_back(&element);
        rows = makeRows(shown, this);
    }
    m_elements->ReplaceWith(std::move(rows));
}

const std::vector<std::shared_ptr<PlanElement>>& PropertiesTableVM::shownKind()
{
    if (!m_kindsValid) {
        m_sensors.clear();
        m_actors.clear();
        if (m_theList) {
            // Walked under the store's lock rather than copied.
            const auto enumerator = m_theList->GetEnumerator();
            for (const auto& element : enumerator) {
                if (!element)
                    continue;
                if (isExactly(*element, typeid(Sensor)))
                    m_sensors.push_back(element);
                else if (isExactly(*element, typeid(Actor)))
                    m_actors.push_back(element);
            }
        }
        m_kindsValid = true;
    }
    return m_tableMode == TableMode::Sensor ? m_sensors : m_actors;
}

void PropertiesTableVM::forgetKinds()
{
    m_kindsValid = false;
    m_sensors.clear();
    m_sensors.shrink_to_fit();
    m_actors.clear();
    m_actors.shrink_to_fit();
}

void PropertiesTableVM::onTheListChanged(const CollectionChange<std::shared_ptr<PlanElement>>& change)
{
    // Any change of the store makes the next refill walk it afresh.
    forgetKinds();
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
    const auto& shown = shownKind();
    std::vector<Entry> entries;
    entries.reserve(shown.size());
    for (const auto& element : shown) {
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
    std::vector<const std::shared_ptr<PlanElement>*> sorted;
    sorted.reserve(entries.size());
    for (const Entry& entry : entries)
        sorted.push_back(&entry.element);
    m_elements->ReplaceWith(makeRows(sorted, this));
}

void PropertiesTableVM::refillSystems()
{
    const auto systems = m_tags ? TagRepositoryExtensions::SystemsByName(*m_tags) : std::vector<std::shared_ptr<VanrikSystem>>();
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
