#include "data/viewmodel/project/DrawerVM.h"

#include "data/model/Actor.h"
#include "data/model/Floor.h"
#include "data/model/Sensor.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IFocusService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IPasteBoardService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/project/DragFromCanvasArgs.h"
#include "data/viewmodel/project/DragFromSidebarArgs.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/Guid.h"
#include "utility/ILogger.h"

namespace vanrik {

DrawerVM::DrawerVM(DrawerVMServices services) : m_s(std::move(services))
{
    if (!m_s.model)
        throw ArgumentNullError(QStringLiteral("model"));
    m_connections.emplace_back(m_s.model->InputStateChanged.connect([this](const void*, ViewInputState, ViewInputState) {
        AddAllButSelectedToHiddenList(m_s.selection ? m_s.selection->SelectedElement() : nullptr);
    }));
    if (m_s.selection)
        m_connections.emplace_back(m_s.selection->SelectionChanged.connect(
            [this](const std::shared_ptr<ISelectable>& selection, const std::shared_ptr<ISelectable>&) {
                for (const auto& entry : m_entries)
                    entry->setSelectedElement(selection);
            }));
    if (m_s.focus)
        m_connections.emplace_back(m_s.focus->FocusOnSelectedElement.connect([this] { focusSelectedEntry(); }));
    m_connections.emplace_back(ElementsInDrawer().CollectionChanged.connect(
        [this](const CollectionChange<ElementPtr>& change) { onDrawerListChanged(change); }));
    rebuildEntries();
}

DrawerVM::~DrawerVM() { *m_alive = false; }

bool DrawerVM::IsReadOnly() const
{
    return m_s.projectInfo && (m_s.projectInfo->InViewerMode() || m_s.projectInfo->FileIsReadOnly());
}

std::vector<DrawerVM::ElementPtr> DrawerVM::elementsOnDrawer() const
{
    const auto drawer = m_s.floors ? m_s.floors->Drawer() : nullptr;
    if (!drawer || !m_s.elements) {
        if (m_s.logger)
            m_s.logger->LogWarning(QStringLiteral("Drawer not initialized"));
        return {};
    }
    return m_s.elements->GetElementsOnFloor(drawer.get());
}

PausibleObservableCollection<DrawerVM::ElementPtr>& DrawerVM::ElementsInDrawer()
{
    if (m_elementsInDrawer)
        return *m_elementsInDrawer;
    m_elementsInDrawer = std::make_unique<PausibleObservableCollection<ElementPtr>>();
    m_elementsInDrawer->AddRange(elementsOnDrawer());
    if (m_s.elements) {
        m_connections.emplace_back(m_s.elements->OnElementChanged().connect([this](const ElementChangedEventArgs& e) {
            if (e.PropertyName != QLatin1String(PlanElement::PrintLocationProperty) || !m_s.floors || !m_s.floors->Drawer())
                return;
            // Only an element that enters or leaves the drawer changes the parked set; every other element placed
            // or moved costs no pass over the project.
            const auto drawer = m_s.floors->Drawer();
            const bool parkedNow = e.Element && e.Element->IsOnFloor(drawer.get());
            if (e.Element && parkedNow == m_elementsInDrawer->Contains(e.Element))
                return;
            // A move raises this several times; only a change of the parked set rebuilds the tiles.
            const auto parked = elementsOnDrawer();
            if (!std::equal(parked.begin(), parked.end(), m_elementsInDrawer->begin(), m_elementsInDrawer->end()))
                m_elementsInDrawer->ReplaceWith(parked);
        }));
        m_connections.emplace_back(m_s.elements->Elements().CollectionChanged.connect(
            [this](const CollectionChange<ElementPtr>& change) { onElementsChanged(change); }));
    }
    return *m_elementsInDrawer;
}

void DrawerVM::onElementsChanged(const CollectionChange<ElementPtr>& change)
{
    const auto drawer = m_s.floors ? m_s.floors->Drawer() : nullptr;
    auto onDrawer = [&drawer](const ElementPtr& e) { return drawer && e && e->IsOnFloor(drawer.get()); };
    switch (change.action) {
    case CollectionChangeAction::Add: {
        std::vector<ElementPtr> added;
        for (const auto& e : change.newItems)
            if (onDrawer(e) && !m_elementsInDrawer->Contains(e))
                added.push_back(e);
        if (!added.empty())
            m_elementsInDrawer->AddRange(added);
        break;
    }
    case CollectionChangeAction::Remove:
        for (const auto& e : change.oldItems)
            m_elementsInDrawer->Remove(e);
        break;
    default:
        // Without a drawer floor the list is emptied and the warning logged; the repository's event goes on.
        m_elementsInDrawer->ReplaceWith(elementsOnDrawer());
        break;
    }
}

DrawerVM::EntryPtr DrawerVM::makeEntry(const ElementPtr& element) const
{
    auto entry = std::make_shared<DrawerElementVW>(element);
    const auto selection = m_s.selection ? m_s.selection->SelectedElement() : nullptr;
    entry->setSelectedElement(selection);
    entry->setIsHidden(ShouldBeHidden(*entry));
    return entry;
}

void DrawerVM::onDrawerListChanged(const CollectionChange<ElementPtr>& change)
{
    switch (change.action) {
    case CollectionChangeAction::Add:
        for (const auto& e : change.newItems)
            if (m_elementsInDrawer->Contains(e))
                m_entries.Add(makeEntry(e));
        break;
    case CollectionChangeAction::Remove:
        for (const auto& e : change.oldItems)
            for (int i = 0; i < m_entries.Count(); ++i)
                if (m_entries[i]->Element() == e) {
                    m_entries.RemoveAt(i);
                    break;
                }
        break;
    default:
        rebuildEntries();
        break;
    }
}

void DrawerVM::rebuildEntries()
{
    // More than a handful of tiles come back as one reset, so the view rebuilds once.
    std::vector<EntryPtr> entries;
    for (const auto& e : ElementsInDrawer())
        entries.push_back(makeEntry(e));
    m_entries.ReplaceWith(entries);
}

DrawerVM::EntryPtr DrawerVM::EntryOf(const std::shared_ptr<ISelectable>& element) const
{
    if (!element)
        return nullptr;
    for (const auto& entry : m_entries)
        if (entry->Element() && std::static_pointer_cast<ISelectable>(entry->Element()) == element)
            return entry;
    return nullptr;
}

void DrawerVM::focusSelectedEntry()
{
    if (auto entry = EntryOf(m_s.selection ? m_s.selection->SelectedElement() : nullptr))
        FocusOnElementNeeded.emit(entry);
}

// --- hiding while connecting ---

bool DrawerVM::ShouldBeHidden(const DrawerElementVW& entry) const
{
    if (m_s.model->InputState() != ViewInputState::ConnectingElements || !entry.Element())
        return false;
    const auto selected = m_s.selection ? m_s.selection->SelectedElement() : nullptr;
    if (!selected || selected == std::static_pointer_cast<ISelectable>(entry.Element()))
        return false;
    if (std::dynamic_pointer_cast<Sensor>(selected))
        return std::dynamic_pointer_cast<Sensor>(entry.Element()) != nullptr;
    if (std::dynamic_pointer_cast<Actor>(selected))
        return std::dynamic_pointer_cast<Actor>(entry.Element()) != nullptr;
    return false;
}

void DrawerVM::AddAllButSelectedToHiddenList(const std::shared_ptr<ISelectable>& selected)
{
    const bool connecting = m_s.model->InputState() == ViewInputState::ConnectingElements;
    const bool sensor = std::dynamic_pointer_cast<Sensor>(selected) != nullptr;
    const bool actuator = std::dynamic_pointer_cast<Actor>(selected) != nullptr;
    for (const auto& entry : m_entries) {
        const auto& e = entry->Element();
        bool hide = false;
        if (connecting && e && std::static_pointer_cast<ISelectable>(e) != selected)
            hide = (sensor && std::dynamic_pointer_cast<Sensor>(e)) || (actuator && std::dynamic_pointer_cast<Actor>(e));
        entry->setIsHidden(hide);
    }
}

// --- drop ---

const std::shared_ptr<ManualRelayCommand>& DrawerVM::DropCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_dropCommand,
        [this](const QVariant& parameter) {
            if (IsReadOnly())
                return;
            if (parameter.metaType() == QMetaType::fromType<DragFromCanvasArgs*>()) {
                auto* args = parameter.value<DragFromCanvasArgs*>();
                if (!args || !args->Element || !m_s.floors)
                    return;
                m_s.floors->MoveElementToDrawer(args->Element, m_s.zones.get());
                args->Handled = true;
            } else if (parameter.metaType() == QMetaType::fromType<DragFromSidebarArgs>()) {
                const auto args = parameter.value<DragFromSidebarArgs>();
                if (args.Kind != DragFromSidebarArgs::kPlanFlag && args.ElementTypeId)
                    fireAndForget(dropFromSidebar(args));
            }
        },
        true);
}

QCoro::Task<void> DrawerVM::dropFromSidebar(DragFromSidebarArgs args)
{
    std::weak_ptr<bool> alive = m_alive;
    auto create = CreateElementInDrawer(*args.ElementTypeId);
    co_await std::move(create);
    if (alive.expired())
        co_return;
    focusSelectedEntry();
}

// --- operations ---

QCoro::Task<void> DrawerVM::CreateElementInDrawer(Guid typeIdentifier)
{
    if (IsReadOnly())
        co_return;
    bool placed = false;
    // The element's write may end after the project closed and this drawer is gone.
    const std::weak_ptr<bool> alive = m_alive;
    try {
        if (m_s.selection)
            m_s.selection->SetSelectedElement(nullptr);
        if (!m_s.create)
            throw InvalidOperationError(QStringLiteral("No element creation service."));
        auto create = m_s.create->CreateElementInDrawer(typeIdentifier);
        std::shared_ptr<PlanElement> element = co_await std::move(create);
        if (alive.expired())
            co_return;
        if (m_s.selection)
            m_s.selection->SetSelectedElement(element);
        placed = true;
    } catch (const std::exception& e) {
        if (alive.expired())
            co_return;
        if (m_s.logger)
            m_s.logger->LogWarning(QStringLiteral("Element could not be created in the drawer."), {}, &e);
    }
    if (placed || !m_s.messages)
        co_return;
    auto show = m_s.messages->Show(Resources::Text(u"DrawerVM_ElementNotPlaced"));
    co_await std::move(show);
}

QCoro::Task<void> DrawerVM::DeletePlanElement(EntryPtr entry)
{
    if (!entry || !entry->Element() || IsReadOnly() || !m_s.elements)
        co_return;
    const ElementPtr element = entry->Element();
    if (m_s.selection && m_s.selection->SelectedElement() == std::static_pointer_cast<ISelectable>(element))
        m_s.selection->SetSelectedElement(nullptr);
    auto remove = m_s.elements->DeleteElement(element);
    co_await std::move(remove);
    if (m_s.model->CopyConnectionsFrom() == element)
        m_s.model->SetCopyConnectionsFrom(nullptr);
}

QCoro::Task<void> DrawerVM::CutFromDrawer(EntryPtr entry)
{
    if (!entry || !entry->Element() || IsReadOnly() || !m_s.pasteBoard || !m_s.elements)
        co_return;
    const ElementPtr element = entry->Element();
    auto cut = m_s.pasteBoard->Cut(element);
    co_await std::move(cut);
    auto remove = m_s.elements->DeleteElement(element);
    co_await std::move(remove);
    if (m_s.model->CopyConnectionsFrom() == element)
        m_s.model->SetCopyConnectionsFrom(nullptr);
}

QCoro::Task<void> DrawerVM::CopyFromDrawer(EntryPtr entry)
{
    if (!entry || !entry->Element() || IsReadOnly() || !m_s.pasteBoard)
        co_return;
    auto copy = m_s.pasteBoard->Copy(entry->Element());
    co_await std::move(copy);
}

QCoro::Task<void> DrawerVM::PasteIntoDrawer()
{
    if (!m_s.pasteBoard || !m_s.pasteBoard->CanPaste() || IsReadOnly())
        co_return;
    const auto drawer = m_s.floors ? m_s.floors->Drawer() : nullptr;
    if (!drawer)
        throw InvalidOperationError(QStringLiteral("Drawer not initialized"));
    auto paste = m_s.pasteBoard->Paste(drawer);
    std::shared_ptr<ISelectable> pasted = co_await std::move(paste);
    if (m_s.selection && pasted)
        m_s.selection->SetSelectedElement(pasted);
}

} // namespace vanrik
