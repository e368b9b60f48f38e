#include "data/viewmodel/project/SidebarVM.h"

#include "data/model/ActorCategory.h"
#include "data/model/Actortype.h"
#include "data/model/Actor.h"
#include "data/model/PlanFlag.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IFocusService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/service/SearchEngine.h"
#include "data/settings/IAppSettings.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/project/DragFromSidebarArgs.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"
#include "data/viewmodel/project/VisualModel.h"
#include "platform/IStateSaver.h"
#include "platform/IStateSaverFactory.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/ILogger.h"
#include "utility/NotImplementedError.h"

#include <QCollator>
#include <QElapsedTimer>
#include <QLocale>
#include <algorithm>

namespace vanrik {

namespace {

constexpr int kNoCategorySortIndex = 999;

const QString kSensorSelectedView = QStringLiteral("SensorSelectedView");
const QString kActuatorSelectedView = QStringLiteral("ActuatorSelectedView");
const QString kActuatorSearchTerm = QStringLiteral("ActuatorSearchTerm");

QString text(const NText& value) { return value.value_or(QString()); }

// Groups keep the order in which their first member occurs.
template <typename Group, typename T, typename KeyOf>
std::vector<Group> groupInOrder(const std::vector<T>& items, KeyOf keyOf)
{
    std::vector<QString> keys;
    std::vector<std::vector<T>> members;
    for (const auto& item : items) {
        const QString key = keyOf(item);
        auto it = std::find(keys.begin(), keys.end(), key);
        if (it == keys.end()) {
            keys.push_back(key);
            members.push_back({item});
        } else {
            members[std::size_t(it - keys.begin())].push_back(item);
        }
    }
    std::vector<Group> groups;
    for (std::size_t i = 0; i < keys.size(); ++i)
        groups.emplace_back(keys[i], std::move(members[i]));
    return groups;
}

template <typename T>
void sortByName(std::vector<std::shared_ptr<T>>& types)
{
    QCollator collator{QLocale()};
    std::stable_sort(types.begin(), types.end(),
                     [&collator](const auto& a, const auto& b) { return collator.compare(text(a->Name()), text(b->Name())) < 0; });
}

} // namespace

SidebarVM::SidebarVM(SidebarVMServices services) : m_s(std::move(services))
{
    if (!m_s.model)
        throw InvalidOperationError(QStringLiteral("Model can not be null"));
    setNewTempSystem(std::make_shared<TempSystem>());
    if (m_s.types) {
        m_connections.emplace_back(m_s.types->ActorCategories().CollectionChanged.connect([this](const auto&) {
            if (m_newTempSystem && m_newTempSystem->Category().isEmpty()) {
                const QStringList names = ActorCategoryNames();
                if (!names.isEmpty())
                    m_newTempSystem->setCategory(names.front());
            }
        }));
        m_connections.emplace_back(m_s.types->ActuatorCategoriesChanged.connect([this](const CategoryChangedEventArgs& e) {
            OnPropertyChanged(ActorCategoryNamesProperty);
            const QString property = text(e.PropertyName());
            if (property == QLatin1String(ActorCategory::SortIndexProperty) || property == QLatin1String(ActorCategory::HiddenProperty))
                GenerateGroupedSystems();
        }));
    }
    if (m_s.selection)
        m_connections.emplace_back(m_s.selection->SelectionChanged.connect(
            [this](const std::shared_ptr<ISelectable>& selection, const std::shared_ptr<ISelectable>&) {
                for (const auto& row : m_systems)
                    row->setSelectedElement(selection);
                OnPropertyChanged(SelectedSystemVMProperty);
            }));
    m_disposableConnections.emplace_back(m_s.model->PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(VisualModel::TabStateProperty))
            NotifyTabStateChanged();
    }));
    if (m_s.projectInfo)
        m_disposableConnections.emplace_back(
            m_s.projectInfo->PropertyChanged.connect([this](const QString& name) { onProjectInfoChanged(name); }));
    if (m_s.tags)
        m_connections.emplace_back(m_s.tags->TagsChanged.connect([this](const ITagRepository::TagChange&) { GenerateGroupedSystems(); }));
    if (m_s.focus)
        m_connections.emplace_back(m_s.focus->FocusOnSelectedElement.connect([this] {
            if (auto row = SelectedSystemVM())
                FocusOnElementNeeded.emit(row);
        }));
    m_connections.emplace_back(PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(SensorSelectedViewProperty)) {
            OnPropertyChanged(SensorGridIsVisibleProperty);
            OnPropertyChanged(SensorListIsVisibleProperty);
        } else if (name == QLatin1String(ActuatorSelectedViewProperty)) {
            OnPropertyChanged(ActuatorGridIsVisibleProperty);
            OnPropertyChanged(ActuatorListIsVisibleProperty);
        }
    }));
    if (m_s.stateSavers)
        m_stateSaver = m_s.stateSavers->Create(QStringLiteral("sidebar"));
    GenerateGroupedSystems();
}

SidebarVM::~SidebarVM()
{
    Dispose();
    for (const auto& row : m_systems)
        row->Dispose();
}

void SidebarVM::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_disposableConnections.clear();
}

bool SidebarVM::inViewerMode() const { return m_s.projectInfo && m_s.projectInfo->InViewerMode(); }
bool SidebarVM::writable() const { return !m_s.projectInfo || (!m_s.projectInfo->InViewerMode() && !m_s.projectInfo->FileIsReadOnly()); }
bool SidebarVM::quillet() const { return m_s.projectInfo && m_s.projectInfo->InQuilletMode(); }

void SidebarVM::onProjectInfoChanged(const QString& name)
{
    if (name == QLatin1String(IProjectInfo::InViewerModeProperty) || name == QLatin1String(IProjectInfo::FileIsReadOnlyProperty)) {
        OnPropertyChanged(ShowCreateNewSystemButtonProperty);
    } else if (name == QLatin1String(IProjectInfo::InQuilletModeProperty)) {
        if (quillet()) {
            setSensorSelectedView(1);
            setActuatorSelectedView(1);
        }
        OnPropertyChanged(SearchBarPlaceholderProperty);
    }
}

// --- type lists ---

QString SidebarVM::SearchBarPlaceholder() const
{
    return Resources::Text(quillet() ? u"SidebarVM_SearchSystems" : u"SidebarVM_SearchActuators");
}

bool SidebarVM::ShowDebugMenu() const
{
    return m_s.settings && m_s.settings->Get<bool>(QStringLiteral("ShowDebugMenu"), false);
}

QStringList SidebarVM::ActorCategoryNames() const
{
    std::vector<std::shared_ptr<ActorCategory>> categories;
    if (m_s.types)
        for (const auto& c : m_s.types->ActorCategories().toVector())
            if (c && !c->Hidden())
                categories.push_back(c);
    std::stable_sort(categories.begin(), categories.end(), [](const auto& a, const auto& b) { return a->SortIndex() < b->SortIndex(); });
    QStringList names;
    for (const auto& c : categories)
        names << text(c->Name());
    return names;
}

bool SidebarVM::OnlyNonHiddenElements(const PlanElementType& type) const
{
    if (!type.AddedToProject() || type.Hidden())
        return false;
    const auto* actuator = dynamic_cast<const Actortype*>(&type);
    return !actuator || !actuator->ActorCategory() || !actuator->ActorCategory()->Hidden();
}

bool SidebarVM::OnlyNonFilteredElements(const PlanElementType& type) const
{
    if (!m_actuatorSearchTerm || m_actuatorSearchTerm->trimmed().isEmpty())
        return true;
    const auto* actuator = dynamic_cast<const Actortype*>(&type);
    std::optional<QString> category;
    if (actuator && actuator->ActorCategory())
        category = actuator->ActorCategory()->Name();
    return SearchEngine::MatchesQuery(SearchEngine::ProcessSearchQuery(*m_actuatorSearchTerm),
                                      {type.Name(), type.Abbreviation(), category, type.InfoText()});
}

bool SidebarVM::availableHere(const PlanElementType& type) const
{
    switch (type.Availability()) {
    case PlanElementTypeAvailability::AllProjects:
        return true;
    case PlanElementTypeAvailability::QuilletOnly:
        return quillet();
    case PlanElementTypeAvailability::NotInQuillet:
        return !quillet();
    }
    throw NotImplementedError(QStringLiteral("Unknown availability %1.").arg(int(type.Availability())));
}

bool SidebarVM::OnlyNonHiddenAndFilteredActortypes(const Actortype& type) const
{
    return availableHere(type) && OnlyNonHiddenElements(type) && OnlyNonFilteredElements(type);
}

SidebarVM::SensorLists SidebarVM::BuildSensorLists() const
{
    QElapsedTimer watch;
    watch.start();
    SensorLists lists;
    std::vector<SensortypePtr> filtered;
    if (m_s.types)
        for (const auto& t : m_s.types->Sensortypes().toVector())
            if (t && t->AddedToProject() && !t->Hidden() && availableHere(*t))
                filtered.push_back(t);
    lists.flat = filtered;
    sortByName(lists.flat);
    // Normal sources before special ones, then a stable order by identifier.
    std::stable_sort(filtered.begin(), filtered.end(), [](const auto& a, const auto& b) {
        if (a->Global() != b->Global())
            return !a->Global();
        return a->Identifier() < b->Identifier();
    });
    lists.groups = groupInOrder<SensortypeGroup>(filtered, [](const SensortypePtr& t) { return t->Category(); });
    if (m_s.logger)
        m_s.logger->LogDebug(QStringLiteral("SetSensorCollection: {Groups} groups, {Items} sensors, took {ElapsedMs}ms"),
                             {qint64(lists.groups.size()), qint64(filtered.size()), watch.elapsed()});
    return lists;
}

SidebarVM::ActuatorLists SidebarVM::BuildActuatorLists() const
{
    QElapsedTimer watch;
    watch.start();
    ActuatorLists lists;
    std::vector<ActortypePtr> filtered;
    if (m_s.types)
        for (const auto& t : m_s.types->Actortypes().toVector())
            if (t && OnlyNonHiddenAndFilteredActortypes(*t))
                filtered.push_back(t);
    lists.flat = filtered;
    sortByName(lists.flat);
    auto sortIndex = [](const ActortypePtr& t) { return t->ActorCategory() ? t->ActorCategory()->SortIndex() : kNoCategorySortIndex; };
    std::stable_sort(filtered.begin(), filtered.end(), [&sortIndex](const auto& a, const auto& b) {
        if (sortIndex(a) != sortIndex(b))
            return sortIndex(a) < sortIndex(b);
        return a->Identifier() < b->Identifier();
    });
    lists.groups = groupInOrder<ActortypeGroup>(
        filtered, [](const ActortypePtr& t) { return t->ActorCategory() ? text(t->ActorCategory()->Name()) : QString(); });
    if (m_s.logger)
        m_s.logger->LogDebug(QStringLiteral("SetActuatorCollection: {Groups} groups, {Items} actuators, took {ElapsedMs}ms"),
                             {qint64(lists.groups.size()), qint64(filtered.size()), watch.elapsed()});
    return lists;
}

// --- accordion ---

bool SidebarVM::expanded(TabState tab) const { return m_s.model->TabState() == tab; }

void SidebarVM::SetTab(TabState tab, bool isExpanded)
{
    if (!isExpanded)
        return;
    m_s.model->SetTabState(tab);
    NotifyTabStateChanged();
}

void SidebarVM::NotifyTabStateChanged()
{
    OnPropertyChanged(ActuatorExpandedProperty);
    OnPropertyChanged(SensorExpandedProperty);
    OnPropertyChanged(WarningExpandedProperty);
    OnPropertyChanged(LayersExpandedProperty);
    OnPropertyChanged(DebugExpandedProperty);
    OnPropertyChanged(SystemsExpandedProperty);
}

// --- commands ---

const std::shared_ptr<ManualRelayCommand>& SidebarVM::AddZoneCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_addZone,
        [this](const QVariant&) {
            if (!writable())
                return;
            const auto state = m_s.model->InputState();
            if (state == ViewInputState::AddingZone || state == ViewInputState::AddingZoneCorners) {
                m_s.model->SetInputState(ViewInputState::Normal);
            } else {
                m_s.model->SetInputState(ViewInputState::AddingZone);
                if (m_s.selection)
                    m_s.selection->SetSelectedElement(nullptr);
            }
        },
        true);
}

const std::shared_ptr<ManualRelayCommand>& SidebarVM::OpenExportWindow()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_openExport,
        [this](const QVariant& parameter) {
            if (!m_s.windows)
                return;
            const NText option = parameter.typeId() == QMetaType::QString ? NText(parameter.toString()) : std::nullopt;
            fireAndForget(m_s.windows->OpenExportPage(QStringLiteral("matrix"), option));
        },
        true);
}

QCoro::Task<void> SidebarVM::OpenDocumentation()
{
    if (!m_s.windows)
        co_return;
    auto open = m_s.windows->OpenDocumentationPage();
    co_await std::move(open);
}

QVector2D SidebarVM::CoalesceToOnPlan(QVector2D point) const
{
    const QVector2D paper = m_s.model->PaperCanvasSize();
    return QVector2D(std::min(std::max(point.x(), 0.0f), paper.x()), std::min(std::max(point.y(), 0.0f), paper.y()));
}

QCoro::Task<void> SidebarVM::AddElementCentered(std::int32_t kind, std::shared_ptr<PlanElementType> type)
{
    if (!writable())
        co_return;
    const float scale = m_s.model->ScaleFactor() > 0 ? m_s.model->ScaleFactor() : 1.0f;
    const QVector2D point = CoalesceToOnPlan((m_s.model->MainPlanSize() / 2 - m_s.model->DisplayOffset()) / scale);
    if (m_s.selection)
        m_s.selection->SetSelectedElement(nullptr);
    const std::shared_ptr<Floor> floor = m_s.model->SelectedFloor();
    if (kind == DragFromSidebarArgs::kPlanFlag) {
        if (!m_s.flags)
            co_return;
        auto add = m_s.flags->AddNewFlag(point, floor);
        std::shared_ptr<PlanFlag> flag = co_await std::move(add);
        if (m_s.canvasSettings)
            m_s.canvasSettings->SetShowFlagsOnPlan(true);
        if (m_s.windows) {
            auto open = m_s.windows->OpenFlagPropertiesPage(flag, nullptr);
            co_await std::move(open);
        }
        if (m_s.focus) {
            auto focus = m_s.focus->FocusAndSelectElement(flag);
            co_await std::move(focus);
        }
        co_return;
    }
    if (!type || !m_s.create)
        co_return;
    auto add = m_s.create->AddElement(point, type, floor);
    std::shared_ptr<PlanElement> element = co_await std::move(add);
    if (m_s.canvasSettings) {
        if (std::dynamic_pointer_cast<Sensor>(element))
            m_s.canvasSettings->SetShowSensorsOnPlan(true);
        else if (std::dynamic_pointer_cast<Actor>(element))
            m_s.canvasSettings->SetShowActuatorsOnPlan(true);
    }
    if (m_s.focus && element) {
        auto focus = m_s.focus->FocusAndSelectElement(element);
        co_await std::move(focus);
    }
}

// --- view state ---

void SidebarVM::SaveState()
{
    if (!m_stateSaver)
        return;
    m_stateSaver->SaveProperty(m_sensorSelectedView, kSensorSelectedView);
    m_stateSaver->SaveProperty(m_actuatorSelectedView, kActuatorSelectedView);
    m_stateSaver->SaveProperty(m_actuatorSearchTerm.value_or(QString()), kActuatorSearchTerm);
}

void SidebarVM::RestoreState()
{
    if (!m_stateSaver)
        return;
    // Read once: the stored values go even when one of them cannot be applied.
    try {
        m_stateSaver->LoadProperty<int>([this](int v) { setSensorSelectedView(v); }, kSensorSelectedView);
        m_stateSaver->LoadProperty<int>([this](int v) { setActuatorSelectedView(v); }, kActuatorSelectedView);
        m_stateSaver->LoadProperty<QString>([this](QString v) { setActuatorSearchTerm(v); }, kActuatorSearchTerm);
    } catch (const std::exception& e) {
        if (m_s.logger)
            m_s.logger->LogWarning(QStringLiteral("The saved sidebar state could not be applied."), {}, &e);
    }
    for (const QString& name : {kSensorSelectedView, kActuatorSelectedView, kActuatorSearchTerm})
        m_stateSaver->RemoveProperty(name);
}

// --- systems ---

SidebarVM::SystemVMPtr SidebarVM::SelectedSystemVM() const
{
    auto system = std::dynamic_pointer_cast<VanrikSystem>(m_s.selection ? m_s.selection->SelectedElement() : nullptr);
    if (!system)
        return nullptr;
    for (const auto& row : m_systems)
        if (row->TheSystem() == system)
            return row;
    return nullptr;
}

void SidebarVM::setSelectedSystemVM(const SystemVMPtr& value)
{
    if (value && m_s.selection)
        m_s.selection->SetSelectedElement(value->TheSystem());
}

void SidebarVM::setShowNewSystemForm(bool value)
{
    if (m_showNewSystemForm == value)
        return;
    m_showNewSystemForm = value;
    if (value)
        for (const auto& row : m_systems)
            row->setInEditingMode(false);
    OnPropertyChanged(ShowNewSystemFormProperty);
    OnPropertyChanged(ShowCreateNewSystemButtonProperty);
}

bool SidebarVM::ShowCreateNewSystemButton() const { return !m_showNewSystemForm && writable(); }

void SidebarVM::setNewTempSystem(std::shared_ptr<TempSystem> value)
{
    m_formConnection.disconnect();
    m_newTempSystem = std::move(value);
    if (m_newTempSystem)
        m_formConnection = m_newTempSystem->PropertyChanged.connect([this](const QString& name) {
            if (name != QLatin1String(TempSystem::CategoryProperty))
                validateNewSystemName();
        });
    OnPropertyChanged(NewTempSystemProperty);
}

QString SidebarVM::candidateName(const TempSystem& form) const
{
    if (form.IsSubSystem() && form.SuperSystem())
        return form.SuperSystem()->TheSystem()->Name() + VanrikSystem::kSeparator + form.Name();
    return form.Name();
}

void SidebarVM::validateNewSystemName()
{
    if (!m_newTempSystem || !m_s.tags)
        return;
    setNewSystemNameInvalid(!m_newTempSystem->Name().isEmpty()
                            && !m_s.tags->IsValidTagName(candidateName(*m_newTempSystem), nullptr));
}

void SidebarVM::GenerateGroupedSystems()
{
    std::vector<SystemVMPtr> old(m_systems.begin(), m_systems.end());
    for (const auto& row : old)
        row->IsActive = false;
    m_systems.Clear();
    m_superSystems.Clear();
    for (const auto& row : old)
        row->Dispose();
    std::vector<std::shared_ptr<VanrikSystem>> systems;
    if (m_s.tags)
        for (const auto& tag : m_s.tags->GetTags())
            if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag))
                systems.push_back(system);
    QCollator collator{QLocale()};
    auto parentName = [](const VanrikSystem& s) { return s.IsSubSystem() ? s.NameOfSuperSystem() : s.Name(); };
    std::stable_sort(systems.begin(), systems.end(), [&](const auto& a, const auto& b) {
        if (const int c = collator.compare(parentName(*a), parentName(*b)); c != 0)
            return c < 0;
        if (a->IsSubSystem() != b->IsSubSystem())
            return !a->IsSubSystem();
        return collator.compare(a->NameWithoutFirstSuperSystem(), b->NameWithoutFirstSuperSystem()) < 0;
    });
    const auto selection = m_s.selection ? m_s.selection->SelectedElement() : nullptr;
    for (const auto& system : systems) {
        auto row = std::make_shared<VanrikSystemVM>(system, m_s.elements, m_s.types, m_s.selection, m_s.model, m_s.tags,
                                                    m_s.projectInfo);
        row->setSelectedElement(selection);
        m_systems.Add(row);
        if (!system->IsSubSystem())
            m_superSystems.Add(row);
    }
    OnPropertyChanged(SelectedSystemVMProperty);
    OnPropertyChanged(HasSystemsProperty);
}

QCoro::Task<bool> SidebarVM::CreateSystem(std::shared_ptr<TempSystem> form)
{
    if (!form || !m_s.tags || !writable())
        co_return false;
    std::shared_ptr<ActorCategory> category;
    if (m_s.types)
        for (const auto& c : m_s.types->ActorCategories().toVector())
            if (c && text(c->Name()) == form->Category()) {
                category = c;
                break;
            }
    setNewSystemNameInvalid(false);
    const QString candidate = candidateName(*form);
    // A blank name would make "parent\" of a sub-system; the repository alone would take it.
    if (form->Name().trimmed().isEmpty() || !m_s.tags->IsValidTagName(candidate, nullptr)) {
        setNewSystemNameInvalid(true);
        co_return false;
    }
    std::shared_ptr<VanrikSystem> created;
    if (form->IsSubSystem() && form->SuperSystem()) {
        auto create = m_s.tags->CreateSystem(candidate, category);
        created = co_await std::move(create);
    } else {
        auto create = m_s.tags->CreateSystem(form->Name(), category);
        created = co_await std::move(create);
        const QString parent = created->NameOfSuperSystem();
        if (!parent.trimmed().isEmpty() && !m_s.tags->GetTag(parent)) {
            auto createParent = m_s.tags->CreateSystem(parent, category);
            co_await std::move(createParent);
        }
    }
    if (m_s.selection)
        m_s.selection->SetSelectedElement(created);
    co_return true;
}

QCoro::Task<void> SidebarVM::AddNewSystem()
{
    auto old = m_newTempSystem;
    m_formConnection.disconnect();
    setNewTempSystem(std::make_shared<TempSystem>());
    auto create = CreateSystem(old);
    const bool created = co_await std::move(create);
    if (created) {
        setShowNewSystemForm(false);
    } else {
        // The user's input comes back with the flag the refusal set.
        setNewTempSystem(old);
    }
}

QCoro::Task<void> SidebarVM::DeleteSystem(std::shared_ptr<VanrikSystem> system)
{
    if (!system || !m_s.tags || !writable())
        co_return;
    if (m_s.selection && m_s.selection->SelectedElement() == std::static_pointer_cast<ISelectable>(system))
        m_s.selection->SetSelectedElement(nullptr);
    MessageBoxResult answer = MessageBoxResult::Yes;
    if (m_s.messages) {
        auto ask = m_s.messages->ShowYesNo(Resources::Text(u"SidebarVM_SureDeleteSystem"),
                                           Resources::Text(u"SidebarVM_SureDeleteSystemTitle"));
        answer = co_await std::move(ask);
    }
    if (answer != MessageBoxResult::Yes)
        co_return;
    auto remove = m_s.tags->DeleteSystem(system);
    co_await std::move(remove);
}

QCoro::Task<void> SidebarVM::MergeSystems(std::shared_ptr<VanrikSystem> system)
{
    auto selected = m_s.selection ? m_s.selection->SelectedSystem() : nullptr;
    if (!system || !selected || !m_s.tags || !writable())
        co_return;
    MessageBoxResult answer = MessageBoxResult::Yes;
    if (m_s.messages) {
        auto ask = m_s.messages->ShowYesNo(Resources::Text(u"SidebarVM_SureMergeSystems"),
                                           Resources::Text(u"SidebarVM_SureMergeSystemsTitle"));
        answer = co_await std::move(ask);
    }
    if (answer != MessageBoxResult::Yes)
        co_return;
    // The repository swaps the two when the selected one is a sub-system of the other, so a parent survives.
    auto merge = m_s.tags->MergeSystems(system, selected);
    co_await std::move(merge);
}

QCoro::Task<void> SidebarVM::DuplicateSystem(std::shared_ptr<VanrikSystem> system)
{
    if (!system || !m_s.tags || !writable())
        co_return;
    const auto remembered = m_s.selection ? m_s.selection->SelectedElement() : nullptr;
    if (m_s.selection)
        m_s.selection->SetSelectedElement(nullptr);
    auto duplicate = m_s.tags->DuplicateSystem(system, m_s.elements.get(), m_s.floors.get());
    co_await std::move(duplicate);
    if (m_s.selection)
        m_s.selection->SetSelectedElement(remembered);
}

} // namespace vanrik
