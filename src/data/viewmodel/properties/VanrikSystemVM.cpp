#include "data/viewmodel/properties/VanrikSystemVM.h"

#include "data/model/Actor.h"
#include "data/model/ActorCategory.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/CombineCollectionHelper.h"

#include <algorithm>
#include <set>

namespace vanrik {

namespace {

bool isSensor(const PlanElement* e) { return dynamic_cast<const Sensor*>(e) != nullptr; }
bool isActuator(const PlanElement* e) { return dynamic_cast<const Actor*>(e) != nullptr; }

QByteArray guidBytes(const Guid& guid)
{
    const auto& bytes = guid.bytes();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

} // namespace

VanrikSystemVM::VanrikSystemVM(std::shared_ptr<VanrikSystem> system, std::shared_ptr<IElementRepository> elements,
                               std::shared_ptr<IElementTypeRepository> types,
                               std::shared_ptr<IVanrikSelectionService> selection,
                               std::shared_ptr<VisualModel> visualModel, std::shared_ptr<ITagRepository> tags,
                               std::shared_ptr<IProjectInfo> projectInfo)
    : m_system(std::move(system)), m_elements(std::move(elements)), m_types(std::move(types)),
      m_selection(std::move(selection)), m_model(std::move(visualModel)), m_tags(std::move(tags)),
      m_projectInfo(std::move(projectInfo))
{
    if (m_types)
        m_connections.emplace_back(
            m_types->ActuatorCategoriesChanged.connect([this](const CategoryChangedEventArgs&) { RefreshFilteredCategories(); }));
    if (m_model)
        m_connections.emplace_back(m_model->InputStateChanged.connect([this](const void*, ViewInputState, ViewInputState) {
            OnPropertyChanged(ConnectingElementsProperty);
        }));
    if (m_selection)
        m_connections.emplace_back(m_selection->SelectionChanged.connect(
            [this](const std::shared_ptr<ISelectable>&, const std::shared_ptr<ISelectable>&) {
                listenToSelectedSensor();
                recountConnected();
            }));
    if (m_elements) {
        m_connections.emplace_back(m_elements->OnElementChanged().connect([this](const ElementChangedEventArgs&) {
            TriggerRecountOfInfo();
            recountConnected();
        }));
        m_connections.emplace_back(m_elements->Elements().CollectionChanged.connect(
            [this](const CollectionChange<std::shared_ptr<PlanElement>>& change) {
                auto touches = [this](const std::vector<std::shared_ptr<PlanElement>>& items) {
                    return std::any_of(items.begin(), items.end(),
                                       [this](const auto& e) { return e && e->MainSystem() == m_system; });
                };
                if (change.action == CollectionChangeAction::Reset || touches(change.newItems) || touches(change.oldItems))
                    recountConnected();
            }));
    }
    m_connections.emplace_back(m_system->Elements().CollectionChanged.connect([this](const CollectionChange<PlanElement*>&) {
        refreshCommands();
        TriggerRecountOfInfo();
    }));
    m_connections.emplace_back(m_system->PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(ElementTag::NameProperty)) {
            resetEditingStateFromName();
            EditingStateResetByBackend.emit();
        } else if (name == QLatin1String(VanrikSystem::CategoryProperty)) {
            OnPropertyChanged(CategoryProperty);
        }
    }));
    if (m_tags)
        m_connections.emplace_back(m_tags->AnyTagChanged.connect([this](const AnyTagChangedEventArgs& e) {
            if (e.PropertyName == QLatin1String(ElementTag::NameProperty))
                OnPropertyChanged(AllParentsSystemListProperty);
        }));
    m_connections.emplace_back(PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(InEditingModeProperty))
            OnPropertyChanged(ShowNumberOfElementsInSystemProperty);
        else if (name == QLatin1String(SelectedElementProperty)) {
            OnPropertyChanged(SelectionIsPartOfSystemProperty);
            OnPropertyChanged(ShowNumberOfElementsInSystemProperty);
        }
    }));

    m_isSubSystemChecked = m_system->IsSubSystem();
    m_editingParent = nullptr;
    resetEditingStateFromName();
    RefreshFilteredCategories();
    if (m_selection)
        setSelectedElement(m_selection->SelectedElement());
    listenToSelectedSensor();
    recountConnected();
}

VanrikSystemVM::~VanrikSystemVM() { Dispose(); }

void VanrikSystemVM::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_connections.clear();
    m_selectedTags.disconnect();
    m_selectedSensorConnections.clear();
}

bool VanrikSystemVM::writable() const
{
    return !m_projectInfo || (!m_projectInfo->InViewerMode() && !m_projectInfo->FileIsReadOnly());
}

std::shared_ptr<PlanElement> VanrikSystemVM::selectedPlanElement() const
{
    auto element = std::dynamic_pointer_cast<PlanElement>(m_selectedElement);
    return (std::dynamic_pointer_cast<Sensor>(element) || std::dynamic_pointer_cast<Actor>(element)) ? element : nullptr;
}

std::vector<std::shared_ptr<PlanElement>> VanrikSystemVM::systemElements() const
{
    std::vector<std::shared_ptr<PlanElement>> result;
    for (PlanElement* e : m_system->Elements())
        if (e)
            result.push_back(e->shared_from_this());
    return result;
}

// --- selection ---

void VanrikSystemVM::setSelectedElement(std::shared_ptr<ISelectable> value)
{
    if (value != m_selectedElement) {
        m_selectedTags.disconnect();
        m_selectedElement = std::move(value);
        if (auto element = std::dynamic_pointer_cast<PlanElement>(m_selectedElement))
            m_selectedTags = element->Tags().CollectionChanged.connect(
                [this](const CollectionChange<std::shared_ptr<ElementTag>>&) { OnPropertyChanged(SelectionIsPartOfSystemProperty); });
        OnPropertyChanged(SelectedElementProperty);
        refreshCommands();
    }
    OnPropertyChanged(IsSelectedProperty);
    OnPropertyChanged(IsEditableSelectedProperty);
}

bool VanrikSystemVM::IsSelected() const
{
    return m_selectedElement && m_selectedElement == std::static_pointer_cast<ISelectable>(m_system);
}

bool VanrikSystemVM::IsEditableSelected() const
{
    return IsSelected() && !(m_projectInfo && m_projectInfo->InViewerMode());
}

bool VanrikSystemVM::SelectionIsPartOfSystem() const
{
    if (IsSelected())
        return true;
    auto element = std::dynamic_pointer_cast<PlanElement>(m_selectedElement);
    return element && m_system->Elements().Contains(element.get());
}

void VanrikSystemVM::listenToSelectedSensor()
{
    m_selectedSensorConnections.clear();
    auto sensor = std::dynamic_pointer_cast<Sensor>(m_selection ? m_selection->SelectedElement() : nullptr);
    if (!sensor)
        return;
    for (const auto& s : sensor->GetChildrenAndSelf())
        m_selectedSensorConnections.emplace_back(s->RelatedElements().CollectionChanged.connect(
            [this](const auto&) { recountConnected(); }));
}

void VanrikSystemVM::recountConnected()
{
    int count = 0;
    if (auto selected = selectedPlanElement()) {
        const auto family = selected->SelfAndChildren();
        for (PlanElement* e : m_system->Elements())
            if (e && e->SelfOrChildrenAreConnected(family))
                ++count;
    }
    if (count == m_connected)
        return;
    m_connected = count;
    OnPropertyChanged(ConnectedElementsWithSelectionProperty);
    OnPropertyChanged(ShowConnectedElementsNumberProperty);
    OnPropertyChanged(AllConnectedProperty);
}

bool VanrikSystemVM::AllConnected() const
{
    const bool actuatorSelected = std::dynamic_pointer_cast<Actor>(m_selectedElement) != nullptr;
    const auto& elements = m_system->Elements();
    const int opposite = int(std::count_if(elements.begin(), elements.end(), [actuatorSelected](PlanElement* e) {
        return actuatorSelected ? isSensor(e) : isActuator(e);
    }));
    return m_connected == opposite;
}

bool VanrikSystemVM::WouldRemoveConnections() const
{
    const auto element = selectedPlanElement();
    if (!element)
        return false;
    const std::vector<std::shared_ptr<PlanElement>> self{element};
    const bool sensorSelected = std::dynamic_pointer_cast<Sensor>(element) != nullptr;
    for (PlanElement* e : m_system->Elements()) {
        if (!e || (sensorSelected ? !isActuator(e) : !isSensor(e)))
            continue;
        if (!e->IsConnected(self))
            return false;
    }
    return true;
}

// --- editor state ---

std::shared_ptr<ActorCategory> VanrikSystemVM::Category() const { return m_system->Category(); }

void VanrikSystemVM::setCategory(std::shared_ptr<ActorCategory> value)
{
    // A list control clears its choice while rows are torn down; that must not erase the category.
    if (!IsActive || !value || !writable())
        return;
    m_system->setCategory(std::move(value));
}

bool VanrikSystemVM::InEditableViewerMode() const
{
    return m_projectInfo && m_projectInfo->InViewerMode() && !m_projectInfo->FileIsReadOnly();
}

bool VanrikSystemVM::ConnectingElements() const
{
    return m_model && m_model->InputState() == ViewInputState::ConnectingToSystem;
}

void VanrikSystemVM::setConnectingElements(bool value)
{
    if (m_model)
        m_model->SetInputState(value ? ViewInputState::ConnectingToSystem : ViewInputState::Normal);
}

QMargins VanrikSystemVM::SubSystemMargin() const
{
    return m_system->IsSubSystem() ? QMargins(12, 0, 0, 0) : QMargins();
}

std::vector<std::shared_ptr<VanrikSystem>> VanrikSystemVM::AllParentsSystemList() const
{
    std::vector<std::shared_ptr<VanrikSystem>> parents;
    if (!m_tags)
        return parents;
    for (const auto& tag : m_tags->GetTags()) {
        auto system = std::dynamic_pointer_cast<VanrikSystem>(tag);
        if (system && system != m_system && !system->IsSubSystem())
            parents.push_back(system);
    }
    std::stable_sort(parents.begin(), parents.end(), [](const auto& a, const auto& b) { return a->Name() < b->Name(); });
    return parents;
}

void VanrikSystemVM::setInEditingMode(bool value)
{
    if (m_inEditingMode == value)
        return;
    m_inEditingMode = value;
    OnPropertyChanged(InEditingModeProperty);
    if (!value)
        SaveOrRevertEditingState();
}

void VanrikSystemVM::setIsSubSystemChecked(bool value)
{
    if (m_isSubSystemChecked == value)
        return;
    m_isSubSystemChecked = value;
    OnPropertyChanged(IsSubSystemCheckedProperty);
    if (!m_inEditingMode)
        return;
    if (!value)
        m_system->setEditingParentName(std::nullopt);
    else if (m_editingParent)
        m_system->setEditingParentName(m_editingParent->Name());
}

void VanrikSystemVM::setEditingSelectedParentSystem(std::shared_ptr<VanrikSystem> value)
{
    if (m_editingParent == value)
        return;
    m_editingParent = std::move(value);
    OnPropertyChanged(EditingSelectedParentSystemProperty);
    if (m_inEditingMode && m_isSubSystemChecked && m_editingParent)
        m_system->setEditingParentName(m_editingParent->Name());
}

void VanrikSystemVM::resetEditingStateFromName()
{
    m_isSubSystemChecked = m_system->IsSubSystem();
    std::shared_ptr<VanrikSystem> parent;
    if (m_isSubSystemChecked && m_tags)
        parent = std::dynamic_pointer_cast<VanrikSystem>(m_tags->GetTag(m_system->NameOfSuperSystem()));
    m_editingParent = parent;
    m_system->setEditingParentName(parent ? NText(parent->Name()) : std::nullopt);
    OnPropertyChanged(IsSubSystemCheckedProperty);
    OnPropertyChanged(EditingSelectedParentSystemProperty);
}

void VanrikSystemVM::SaveOrRevertEditingState()
{
    const QString edited = m_system->EditedName();
    auto finish = [this] {
        m_system->setEditedName(std::nullopt);
        m_system->setEditedTagNameIsValid(true);
    };
    auto revert = [this, &finish] {
        resetEditingStateFromName();
        finish();
    };
    if (!writable() || !m_system->EditedTagNameIsValid() || edited.isEmpty() || !m_tags) {
        revert();
        return;
    }
    // Every name the edit would give, checked before anything is written: one clash reverts the whole edit.
    std::vector<std::pair<std::shared_ptr<VanrikSystem>, QString>> renames;
    const QString oldName = m_system->Name();
    std::vector<std::shared_ptr<VanrikSystem>> subSystems;
    for (const auto& tag : m_tags->GetTags()) {
        auto system = std::dynamic_pointer_cast<VanrikSystem>(tag);
        if (system && system != m_system && system->IsSubSystem() && system->NameOfSuperSystem() == oldName)
            subSystems.push_back(system);
    }
    if (m_isSubSystemChecked) {
        if (!m_editingParent) {
            finish();
            return;
        }
        for (const auto& sub : subSystems)
            renames.emplace_back(sub, sub->NameWithoutFirstSuperSystem());
        renames.emplace_back(m_system, m_editingParent->Name() + VanrikSystem::kSeparator + edited);
    } else {
        renames.emplace_back(m_system, edited);
        if (edited != oldName)
            for (const auto& sub : subSystems)
                renames.emplace_back(sub, edited + VanrikSystem::kSeparator + sub->NameWithoutFirstSuperSystem());
    }
    std::set<QString> seen;
    for (const auto& [system, name] : renames) {
        if (name == system->Name())
            continue;
        if (!m_tags->IsValidTagName(name, system.get()) || !seen.insert(name).second) {
            revert();
            return;
        }
    }
    const auto category = m_system->Category();
    for (const auto& [system, name] : renames) {
        if (m_isSubSystemChecked && system != m_system)
            system->setCategory(category);
        system->setName(name);
    }
    finish();
}

// --- counts ---

QString VanrikSystemVM::NumberOfSensors() const
{
    int count = 0;
    if (m_elements)
        for (const auto& s : m_elements->GetListOfSensors())
            count += s->MainSystem() == m_system ? 1 : 0;
    return Resources::Text(u"VanrikSystemVM_NumberOfSensors") + QString::number(count);
}

QString VanrikSystemVM::NumberOfActuators() const
{
    int count = 0;
    if (m_elements)
        for (const auto& a : m_elements->GetListOfActuators())
            count += a->MainSystem() == m_system ? 1 : 0;
    return Resources::Text(u"VanrikSystemVM_NumberOfActuators") + QString::number(count);
}

QString VanrikSystemVM::NumberOfTriggerPatterns() const
{
    const int patterns = m_elements ? CalculateNumTriggerPatterns(m_elements->GetSensorsAndChildSensors(), *m_system) : -1;
    return Resources::Text(u"VanrikSystemVM_NumberOfPattern")
           + (patterns < 0 ? QStringLiteral("-") : QString::number(patterns));
}

int VanrikSystemVM::CalculateNumTriggerPatterns(const std::vector<std::shared_ptr<Sensor>>& sensors,
                                                const VanrikSystem& system)
{
    const auto& elements = system.Elements();
    if (std::none_of(elements.begin(), elements.end(), [](PlanElement* e) { return isActuator(e); }))
        return -1;
    std::set<QByteArray> patterns;
    for (const auto& sensor : sensors) {
        std::vector<std::shared_ptr<Actor>> triggered;
        for (const auto& actuator : sensor->RelatedElements().toVector())
            if (actuator && actuator->MainSystem().get() == &system)
                triggered.push_back(actuator);
        if (triggered.empty())
            continue;
        std::sort(triggered.begin(), triggered.end(),
                  [](const auto& a, const auto& b) { return a->ExportId() < b->ExportId(); });
        QByteArray pattern;
        for (const auto& a : triggered)
            pattern += guidBytes(a->ExportId());
        patterns.insert(pattern);
    }
    return int(patterns.size());
}

void VanrikSystemVM::TriggerRecountOfInfo()
{
    OnPropertyChanged(NumberOfActuatorsProperty);
    OnPropertyChanged(NumberOfTriggerPatternsProperty);
    OnPropertyChanged(NumberOfSensorsProperty);
}

void VanrikSystemVM::RefreshFilteredCategories()
{
    std::vector<std::shared_ptr<ActorCategory>> wanted;
    if (m_types)
        for (const auto& c : m_types->ActorCategories().toVector())
            if (c && (!c->Hidden() || c == m_system->Category()))
                wanted.push_back(c);
    std::stable_sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a->SortIndex() < b->SortIndex(); });
    CombineCollectionHelper::Combine(m_categories, QList<std::shared_ptr<ActorCategory>>(wanted.begin(), wanted.end()));
}

// --- commands ---

void VanrikSystemVM::refreshCommands()
{
    if (m_assign)
        m_assign->RefreshEnabledStatus();
    if (m_connectAll)
        m_connectAll->RefreshEnabledStatus();
}

const std::shared_ptr<ManualRelayCommand>& VanrikSystemVM::AssignSystemToSelection()
{
    if (!m_assign)
        m_assign = std::make_shared<ManualRelayCommand>(
            [this](const QVariant&) {
                auto element = selectedPlanElement();
                if (!element || !writable())
                    return;
                element->setMainSystem(element->MainSystem() == m_system ? nullptr : m_system);
            },
            ManualRelayCommand::EnabledQuery([this] { return selectedPlanElement() && writable(); }));
    return m_assign;
}

const std::shared_ptr<ManualRelayCommand>& VanrikSystemVM::ConnectToSystemAll()
{
    if (!m_connectAll)
        m_connectAll = std::make_shared<ManualRelayCommand>(
            [this](const QVariant&) {
                auto element = selectedPlanElement();
                if (!element || !writable())
                    return;
                const bool remove = WouldRemoveConnections();
                if (auto sensor = std::dynamic_pointer_cast<Sensor>(element)) {
                    std::vector<std::shared_ptr<PlanElement>> actuators;
                    for (const auto& e : systemElements())
                        if (std::dynamic_pointer_cast<Actor>(e))
                            actuators.push_back(e);
                    remove ? sensor->RemoveRelatedElements(actuators) : sensor->AddRelatedElements(actuators);
                } else {
                    // Connections live on the sensor side.
                    for (const auto& e : systemElements())
                        if (auto s = std::dynamic_pointer_cast<Sensor>(e))
                            remove ? s->RemoveRelatedElement(element) : s->AddRelatedElement(element);
                }
                recountConnected();
            },
            ManualRelayCommand::EnabledQuery([this] {
                auto element = selectedPlanElement();
                if (!element || !writable())
                    return false;
                const bool sensorSelected = std::dynamic_pointer_cast<Sensor>(element) != nullptr;
                const auto& elements = m_system->Elements();
                return std::any_of(elements.begin(), elements.end(),
                                   [sensorSelected](PlanElement* e) { return sensorSelected ? isActuator(e) : isSensor(e); });
            }));
    return m_connectAll;
}

} // namespace vanrik
