#include "data/viewmodel/properties/ConnectListVM.h"

#include "data/model/Actor.h"
#include "data/model/Floor.h"
#include "data/model/PlanElementType.h"
#include "data/model/Sensor.h"
#include "data/repositories/IElementRepository.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/service/MessageBoxResult.h"
#include "data/service/SearchEngine.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/properties/ConnectionVM.h"
#include "data/viewmodel/properties/PlanElementTypeVM.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"

#include <QCollator>
#include <QCoreApplication>
#include <QLocale>
#include <QMetaObject>
#include <algorithm>

namespace vanrik {

namespace {

// The sort index of the first floor the element (a child: its parent) lies on; none when it lies on none.
std::optional<int> floorSortIndex(const std::shared_ptr<PlanElement>& partner)
{
    auto placed = partner->Parent() ? partner->Parent() : partner;
    const auto floors = placed->GetFloors();
    if (floors.isEmpty() || !floors.first())
        return std::nullopt;
    return floors.first()->SortIndex();
}

QString orderText(const std::shared_ptr<PlanElement>& partner)
{
    if (auto parent = partner->Parent())
        return parent->OrderableFullName() + partner->AlarmState().value_or(QString());
    // "$" sorts before the alarm-state names, so a parent comes directly before its children.
    return partner->OrderableFullName() + QStringLiteral("$$$");
}

std::shared_ptr<PlanElement> familyHead(const std::shared_ptr<PlanElement>& element)
{
    auto parent = element ? element->Parent() : nullptr;
    return parent ? parent : element;
}

} // namespace

ConnectListVM::ConnectListVM(std::shared_ptr<VisualModel> vm, std::shared_ptr<IVanrikSelectionService> selection,
                             std::shared_ptr<IMessageBoxService> messages, std::shared_ptr<IElementRepository> elements,
                             std::shared_ptr<IProjectInfo> projectInfo)
    : m_vm(std::move(vm)), m_selection(std::move(selection)), m_messages(std::move(messages)),
      m_elements(std::move(elements)), m_projectInfo(std::move(projectInfo))
{
    if (!m_vm)
        throw ArgumentNullError(QStringLiteral("vm"));
    m_connections.emplace_back(m_vm->PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(VisualModel::SidebarHiddenProperty)) {
            UpdateCommandIsEnabled();
            OnPropertyChanged(SidebarHiddenProperty);
        } else if (name == QLatin1String(VisualModel::CopyConnectionsFromProperty)) {
            UpdateCommandIsEnabled();
        }
    }));
    // The element collection is followed from the start: while the project loads nothing is selected, and each
    // change then costs no more than an empty list.
    if (m_elements) {
        m_connections.emplace_back(m_elements->Elements().CollectionChanged.connect(
            [this](const CollectionChange<std::shared_ptr<PlanElement>>& change) {
                UpdateList(&change);
                RefreshGroupedPotentialConnections();
            }));
    }
    if (m_selection) {
        m_connections.emplace_back(m_selection->SelectionChanged.connect(
            [this](const std::shared_ptr<ISelectable>&, const std::shared_ptr<ISelectable>&) { onSelectionChanged(); }));
        m_connections.emplace_back(m_selection->PropertyChanged.connect([this](const QString& name) {
            const bool sub = name == QLatin1String(IVanrikSelectionService::SelectedSubElementProperty);
            const bool element = name == QLatin1String(IVanrikSelectionService::SelectedElementProperty);
            if (sub) {
                if (auto sensor = std::dynamic_pointer_cast<Sensor>(m_selection->SelectedSubElement()))
                    observe(sensor);
                UpdateList(nullptr);
                RefreshGroupedPotentialConnections();
            }
            if (sub || element || name == QLatin1String(IVanrikSelectionService::IsSensorSelectedProperty)) {
                UpdateCommandIsEnabled();
                OnPropertyChanged(SearchBarLabelProperty);
            }
            if (sub || element)
                OnPropertyChanged(AlarmStateComboBoxSelectedItemProperty);
        }));
    }
    if (m_projectInfo) {
        m_connections.emplace_back(m_projectInfo->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IProjectInfo::InQuilletModeProperty))
                OnPropertyChanged(ShowRestoreConnectionsProperty);
            else
                UpdateCommandIsEnabled();
        }));
    }
    RefreshGroupedPotentialConnections();
}

ConnectListVM::~ConnectListVM()
{
    *m_alive = false;
    clearRows();
}

// --- properties ---

void ConnectListVM::SetSearchText(const QString& value)
{
    if (m_searchText == value)
        return;
    m_searchText = value;
    OnPropertyChanged(SearchTextProperty);
    RefreshGroupedPotentialConnections();
}

QString ConnectListVM::SearchBarLabel() const
{
    return Resources::Text(m_selection && m_selection->IsSensorSelected() ? u"ConnectListVM_SearchSinks"
                                                                          : u"ConnectListVM_SearchSources");
}

std::shared_ptr<PlanElement> ConnectListVM::selectedPlanElement() const
{
    return m_selection ? m_selection->SelectedPlanElement() : nullptr;
}

std::shared_ptr<PlanElement> ConnectListVM::editedElement() const
{
    if (!m_selection)
        return nullptr;
    if (auto sub = m_selection->SelectedSubElement())
        return sub;
    return m_selection->SelectedPlanElement();
}

std::shared_ptr<PlanElement> ConnectListVM::AlarmStateComboBoxSelectedItem() const
{
    return editedElement();
}

bool ConnectListVM::ShowRestoreConnections() const
{
    return !m_projectInfo || !m_projectInfo->InQuilletMode();
}

bool ConnectListVM::SidebarHidden() const
{
    return m_vm->SidebarHidden();
}

bool ConnectListVM::writable() const
{
    return !m_projectInfo || (!m_projectInfo->InViewerMode() && !m_projectInfo->FileIsReadOnly());
}

// --- rows ---

void ConnectListVM::clearRows()
{
    m_groupMap.clear();
    m_dirtyGroups.clear();
    m_rowConnections.clear();
    for (const auto& row : m_rows)
        row->PrepareForDispose();
    m_rows.clear();
}

void ConnectListVM::addRowsFor(const std::shared_ptr<PlanElement>& partner, const std::shared_ptr<PlanElement>& edited)
{
    addRow(partner, edited);
    for (const auto& child : partner->Children().items())
        addRow(child, edited);
}

void ConnectListVM::addRow(const std::shared_ptr<PlanElement>& partner, const std::shared_ptr<PlanElement>& edited)
{
    auto& group = m_groupMap[partner->ElementType().get()];
    if (!group)
        group = std::make_shared<PlanElementTypeVM>(partner->ElementType());
    // Rows of child actuators leave the group's tick alone: they are never ticked all together.
    if (std::dynamic_pointer_cast<Sensor>(partner) || !partner->Parent()) {
        if (partner->SelfOrChildrenAreConnected({edited})) {
            group->SetAllUnSelected(false);
            if (group->AllSelected() == false)
                group->SetAllSelected(std::nullopt);
        } else if (group->AllUnSelected()) {
            group->SetAllSelected(false);
        } else {
            group->SetAllSelected(std::nullopt);
        }
    }
    auto row = std::make_shared<ConnectionVM>(m_projectInfo);
    row->SetConnectWith(partner);
    row->SetSelectedElement(edited);
    row->SetType(group);
    std::weak_ptr<ConnectionVM> weak = row;
    m_rowConnections.emplace_back(row->PropertyChanged.connect([this, weak](const QString& name) {
        if (auto r = weak.lock()) {
            rowChanged(r);
            RowPropertyChanged.emit(r, name);
        }
    }));
    m_rows.push_back(std::move(row));
}

void ConnectListVM::rowChanged(const std::shared_ptr<ConnectionVM>& row)
{
    if (!row->Type())
        throw InvalidOperationError(QStringLiteral("Type on ConnectionVM is null"));
    // One change of a sensor's connections reaches every row of the list; the groups are counted once per turn.
    if (std::find(m_dirtyGroups.begin(), m_dirtyGroups.end(), row->Type()) == m_dirtyGroups.end())
        m_dirtyGroups.push_back(row->Type());
    if (m_flushQueued)
        return;
    auto* app = QCoreApplication::instance();
    if (!app) {
        FlushRowChanges();
        return;
    }
    m_flushQueued = true;
    std::weak_ptr<bool> alive = m_alive;
    QMetaObject::invokeMethod(
        app,
        [this, alive] {
            if (auto a = alive.lock(); a && *a)
                FlushRowChanges();
        },
        Qt::QueuedConnection);
}

void ConnectListVM::FlushRowChanges()
{
    m_flushQueued = false;
    auto dirty = std::move(m_dirtyGroups);
    m_dirtyGroups.clear();
    for (const auto& group : dirty)
        SmartUpdateList(group);
}

void ConnectListVM::SmartUpdateList(const std::shared_ptr<PlanElementTypeVM>& group)
{
    int connected = 0;
    int counted = 0;
    for (const auto& row : m_rows) {
        if (row->Type() != group)
            continue;
        const auto& partner = row->ConnectWith();
        if (row->Connected())
            ++connected;
        if (!partner || std::dynamic_pointer_cast<Sensor>(partner) || !partner->Parent())
            ++counted;
    }
    group->SetAllUnSelected(connected == 0);
    if (connected == counted)
        group->SetAllSelected(true);
    else if (connected == 0)
        group->SetAllSelected(false);
    else
        group->SetAllSelected(std::nullopt);
}

void ConnectListVM::UpdateList(const CollectionChange<std::shared_ptr<PlanElement>>* change)
{
    auto selected = selectedPlanElement();
    if (!selected) {
        m_selectedAndChildren.Clear();
        OnPropertyChanged(HasMoreThanOneAlarmStateProperty);
        clearRows();
        return;
    }
    m_selectedAndChildren.Clear();
    for (const auto& element : selected->SelfAndChildren())
        m_selectedAndChildren.Add(element);
    OnPropertyChanged(AlarmStateComboBoxSelectedItemProperty);
    OnPropertyChanged(HasMoreThanOneAlarmStateProperty);

    const bool sensorSelected = std::dynamic_pointer_cast<Sensor>(selected) != nullptr;
    const auto edited = editedElement();
    if (change && change->action == CollectionChangeAction::Add) {
        for (const auto& added : change->newItems) {
            const bool isSensor = std::dynamic_pointer_cast<Sensor>(added) != nullptr;
            const bool isActuator = std::dynamic_pointer_cast<Actor>(added) != nullptr;
            if ((isSensor && !sensorSelected) || (isActuator && sensorSelected))
                addRowsFor(added, edited);
        }
        return;
    }
    clearRows();
    if (!m_elements)
        return;
    if (sensorSelected) {
        for (const auto& actuator : m_elements->GetListOfActuators())
            addRowsFor(actuator, edited);
    } else {
        for (const auto& sensor : m_elements->GetListOfSensors())
            addRowsFor(sensor, edited);
    }
}

bool ConnectListVM::FilterPotentialConnections(const std::shared_ptr<ConnectionVM>& item) const
{
    if (m_searchText.isEmpty())
        return true;
    if (!item)
        throw ArgumentError(QStringLiteral("Must be of type ConnectionVM"), QStringLiteral("o"));
    const auto& partner = item->ConnectWith();
    if (!partner)
        throw ArgumentError(QStringLiteral("ConnectWith is null"), QStringLiteral("o"));
    const auto query = SearchEngine::ProcessSearchQuery(m_searchText);
    const auto& type = partner->ElementType();
    return SearchEngine::MatchesQuery(query, {partner->Number(), type ? type->Name() : NText(),
                                              type ? type->Abbreviation() : NText(), type ? type->InfoText() : NText(),
                                              partner->PrintLocation()});
}

void ConnectListVM::RefreshGroupedPotentialConnections()
{
    // Each text is turned into a collation key once; comparing texts with the collator inside the sort cost a
    // collation per comparison, which at thousands of partners held the interface on every selection.
    QCollator collator{QLocale()};
    struct Keyed
    {
        std::shared_ptr<ConnectionVM> row;
        int typeRank = 0;
        std::optional<int> floor;
        QCollatorSortKey text;
    };
    std::vector<Keyed> kept;
    kept.reserve(m_rows.size());
    // The groups, ordered by their names: a handful, however many rows.
    std::vector<std::pair<const PlanElementTypeVM*, QString>> types;
    std::unordered_map<const PlanElementTypeVM*, int> rankOf;
    for (const auto& row : m_rows) {
        if (!row->Type() || !FilterPotentialConnections(row))
            continue;
        const auto& partner = row->ConnectWith();
        if (rankOf.emplace(row->Type().get(), 0).second) {
            const auto& type = row->Type()->Type();
            types.emplace_back(row->Type().get(), type ? type->Name().value_or(QString()) : QString());
        }
        kept.push_back({row, 0, floorSortIndex(partner), collator.sortKey(orderText(partner))});
    }
    std::stable_sort(types.begin(), types.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a.second, b.second) < 0; });
    // Types of one name share a rank, so their rows mix by floor and text as they did when the names were compared.
    int rank = 0;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (i > 0 && collator.compare(types[i - 1].second, types[i].second) != 0)
            ++rank;
        rankOf[types[i].first] = rank;
    }
    for (auto& k : kept)
        k.typeRank = rankOf[k.row->Type().get()];
    std::stable_sort(kept.begin(), kept.end(), [](const Keyed& a, const Keyed& b) {
        if (a.typeRank != b.typeRank)
            return a.typeRank < b.typeRank;
        if (a.floor != b.floor)
            return !a.floor || (b.floor && *a.floor < *b.floor);
        return a.text.compare(b.text) < 0;
    });
    std::vector<PotentialConnectionsGroup> groups;
    std::unordered_map<const PlanElementTypeVM*, std::size_t> groupOf;
    for (auto& k : kept) {
        const auto [it, added] = groupOf.emplace(k.row->Type().get(), groups.size());
        if (added)
            groups.push_back({k.row->Type(), {}});
        groups[it->second].Rows.push_back(std::move(k.row));
    }
    m_groups = std::move(groups);
    OnPropertyChanged(GroupedPotentialConnectionsProperty);
}

void ConnectListVM::ChangeAllGroupRelationship(const PotentialConnectionsGroup& group, bool check)
{
    const auto& rows = group.Rows;
    const bool all = std::all_of(rows.begin(), rows.end(), [](const auto& r) { return r->Connected(); });
    const bool none = std::none_of(rows.begin(), rows.end(), [](const auto& r) { return r->Connected(); });
    const bool value = all ? false : none ? true : check;
    for (const auto& row : rows) {
        const auto& partner = row->ConnectWith();
        // A sensor triggers one member of an actuator family at most: connecting a group leaves the children out.
        if (value && partner && !std::dynamic_pointer_cast<Sensor>(partner) && partner->Parent())
            continue;
        row->SetConnected(value);
    }
}

// --- selection ---

void ConnectListVM::observe(const std::shared_ptr<Sensor>& sensor)
{
    m_observedSensor.disconnect();
    if (!sensor)
        return;
    m_observedSensor = sensor->PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(PlanElement::RelatedElementsProperty))
            UpdateCommandIsEnabled();
    });
}

void ConnectListVM::onSelectionChanged()
{
    observe(std::dynamic_pointer_cast<Sensor>(selectedPlanElement()));
    UpdateList(nullptr);
    RefreshGroupedPotentialConnections();
}

void ConnectListVM::CloseList()
{
    m_vm->SetSidebarHidden(false);
    m_vm->SetInputState(ViewInputState::Normal);
}

void ConnectListVM::SelectElement(const std::shared_ptr<PlanElement>& element)
{
    if (!element || !m_selection)
        return;
    if (!element->Parent()) {
        m_selection->SetSelectedElement(element);
        m_selection->SetSelectedSubElement(nullptr);
    } else {
        m_selection->SetSelectedSubElement(element);
    }
}

// --- commands ---

bool ConnectListVM::replaceAllowed() const
{
    auto selected = selectedPlanElement();
    const auto& source = m_vm->CopyConnectionsFrom();
    if (!selected || !source)
        return false;
    const bool sensors = std::dynamic_pointer_cast<Sensor>(selected) && std::dynamic_pointer_cast<Sensor>(source);
    const bool actuators = std::dynamic_pointer_cast<Actor>(selected) && std::dynamic_pointer_cast<Actor>(source);
    if (!sensors && !actuators)
        return false;
    auto sub = m_selection->SelectedSubElement();
    auto target = sub && (std::dynamic_pointer_cast<Sensor>(sub) != nullptr) == sensors ? sub : selected;
    if (selected == source || target == source)
        return false;
    // One sensor triggers one member of an actuator family at most; a copy within the family would undo itself.
    return !actuators || familyHead(target) != familyHead(source);
}

void ConnectListVM::UpdateCommandIsEnabled()
{
    const bool on = m_vm->SidebarHidden();
    auto selected = selectedPlanElement();
    auto edited = editedElement();
    auto editedSensor = std::dynamic_pointer_cast<Sensor>(edited);
    const bool canWrite = writable();
    CopyConnectionsCommand()->setIsEnabled(on && selected);
    ReplaceConnectionsCommand()->setIsEnabled(on && canWrite && replaceAllowed());
    DeleteConnectionsCommand()->setIsEnabled(
        on && canWrite &&
        ((editedSensor && editedSensor->RelatedElements().Count() > 0) || std::dynamic_pointer_cast<Actor>(selected)));
    RestoreConnectionsCommand()->setIsEnabled(on && canWrite && selected);
}

const std::shared_ptr<ManualRelayCommand>& ConnectListVM::CopyConnectionsCommand()
{
    return ManualRelayCommand::CreateRelayCommand(m_copy, [this](const QVariant&) { CopyConnections(); }, false);
}

const std::shared_ptr<ManualRelayCommand>& ConnectListVM::ReplaceConnectionsCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_replace, [this](const QVariant&) { fireAndForget(ReplaceConnections()); }, false);
}

const std::shared_ptr<ManualRelayCommand>& ConnectListVM::DeleteConnectionsCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_delete, [this](const QVariant&) { fireAndForget(DeleteConnections()); }, false);
}

const std::shared_ptr<ManualRelayCommand>& ConnectListVM::RestoreConnectionsCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_restore, [this](const QVariant&) { fireAndForget(RestoreConnections()); }, false);
}

void ConnectListVM::CopyConnections()
{
    m_vm->SetCopyConnectionsFrom(editedElement());
}

QCoro::Task<void> ConnectListVM::ReplaceConnections()
{
    if (!writable() || !replaceAllowed() || !m_elements)
        co_return;
    auto selected = selectedPlanElement();
    auto source = m_vm->CopyConnectionsFrom();
    auto sub = m_selection->SelectedSubElement();
    const bool sensors = std::dynamic_pointer_cast<Sensor>(selected) != nullptr;
    auto target = sub && (std::dynamic_pointer_cast<Sensor>(sub) != nullptr) == sensors ? sub : selected;
    if (auto targetSensor = std::dynamic_pointer_cast<Sensor>(target)) {
        auto sourceSensor = std::dynamic_pointer_cast<Sensor>(source);
        auto replace = m_elements->ChangeConnectionsAsOneUnit(
            {targetSensor}, [targetSensor, sourceSensor] { targetSensor->CopyRelatedElementsFrom(sourceSensor.get()); });
        co_await std::move(replace);
    } else if (auto targetActuator = std::dynamic_pointer_cast<Actor>(target)) {
        const auto all = m_elements->GetSensorsAndChildSensors();
        std::vector<std::shared_ptr<PlanElement>> allElements(all.begin(), all.end());
        std::vector<std::shared_ptr<PlanElement>> triggering;
        for (const auto& sensor : all) {
            if (sensor->IsConnected({source}))
                triggering.push_back(sensor);
        }
        auto replace = m_elements->ChangeConnectionsAsOneUnit(all, [targetActuator, allElements, triggering] {
            targetActuator->RemoveRelatedElements(allElements);
            targetActuator->AddRelatedElements(triggering);
        });
        co_await std::move(replace);
    }
    afterCommand();
}

QCoro::Task<void> ConnectListVM::DeleteConnections()
{
    auto edited = editedElement();
    if (!writable() || !m_messages || !m_elements || !edited)
        co_return;
    const bool sensor = std::dynamic_pointer_cast<Sensor>(edited) != nullptr;
    const auto answer = co_await m_messages->ShowYesNo(
        Resources::Text(sensor ? u"ConnectListVM_DeleteSensorConfirm" : u"ConnectListVM_DeleteActorConfirm"),
        Resources::Text(u"ConnectListVM_DeleteTitle"), Resources::Text(u"ConnectListVM_DeleteButton"),
        Resources::Text(u"ConnectListVM_CancelButton"));
    // The list may have moved on while the question was open.
    if (answer != MessageBoxResult::Yes || !writable() || !m_elements->Contains(edited.get()))
        co_return;
    if (auto s = std::dynamic_pointer_cast<Sensor>(edited)) {
        auto clear = m_elements->ChangeConnectionsAsOneUnit({s}, [s] { s->RelatedElements().Clear(); });
        co_await std::move(clear);
    } else if (auto a = std::dynamic_pointer_cast<Actor>(edited)) {
        const auto all = m_elements->GetSensorsAndChildSensors();
        std::vector<std::shared_ptr<PlanElement>> allElements(all.begin(), all.end());
        auto remove = m_elements->ChangeConnectionsAsOneUnit(all, [a, allElements] { a->RemoveRelatedElements(allElements); });
        co_await std::move(remove);
    }
    afterCommand();
}

QCoro::Task<void> ConnectListVM::RestoreConnections()
{
    auto edited = editedElement();
    if (!writable() || !m_messages || !m_elements || !edited)
        co_return;
    const bool sensor = std::dynamic_pointer_cast<Sensor>(edited) != nullptr;
    const auto answer = co_await m_messages->ShowYesNo(
        Resources::Text(sensor ? u"ConnectListVM_RestoreSensorConfirm" : u"ConnectListVM_RestoreActorConfirm"),
        Resources::Text(u"ConnectListVM_RestoreTitle"), Resources::Text(u"ConnectListVM_RestoreButton"),
        Resources::Text(u"ConnectListVM_CancelButton"));
    if (answer != MessageBoxResult::Yes || !writable() || !m_elements->Contains(edited.get()))
        co_return;
    if (auto s = std::dynamic_pointer_cast<Sensor>(edited)) {
        auto reset = m_elements->ChangeConnectionsAsOneUnit({s}, [s] { s->RelatedElements().Clear(); }, s);
        co_await std::move(reset);
    } else if (auto a = std::dynamic_pointer_cast<Actor>(edited)) {
        const auto all = m_elements->GetSensorsAndChildSensors();
        std::vector<std::shared_ptr<PlanElement>> allElements(all.begin(), all.end());
        auto reset = m_elements->ChangeConnectionsAsOneUnit(
            all, [a, allElements] { a->RemoveRelatedElements(allElements); }, a);
        co_await std::move(reset);
    }
    afterCommand();
}

void ConnectListVM::afterCommand()
{
    UpdateList(nullptr);
    RefreshGroupedPotentialConnections();
    UpdateCommandIsEnabled();
}

} // namespace vanrik
