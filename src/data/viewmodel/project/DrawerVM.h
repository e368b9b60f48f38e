#pragma once

#include "data/viewmodel/project/DrawerElementVW.h"
#include "utility/ManualRelayCommand.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"
#include "utility/collections/PausibleObservableCollection.h"

#include <QCoroTask>
#include <memory>
#include <vector>

namespace vanrik {

class Guid;
class ICreateElementService;
class IElementRepository;
class IFloorRepository;
class IFocusService;
class ILogger;
class IMessageBoxService;
class IPasteBoardService;
class IProjectInfo;
class ISelectable;
class IVanrikSelectionService;
class IZoneRepository;
class PlanElement;
class VisualModel;
struct DragFromSidebarArgs;

struct DrawerVMServices
{
    std::shared_ptr<VisualModel> model;
    std::shared_ptr<IVanrikSelectionService> selection;
    std::shared_ptr<IMessageBoxService> messages;
    std::shared_ptr<ICreateElementService> create;
    std::shared_ptr<IElementRepository> elements;
    std::shared_ptr<IFloorRepository> floors;
    std::shared_ptr<IZoneRepository> zones;
    std::shared_ptr<IProjectInfo> projectInfo;
    std::shared_ptr<IPasteBoardService> pasteBoard;
    std::shared_ptr<IFocusService> focus;
    std::shared_ptr<ILogger> logger;
};

// The drawer of a project window: the elements parked on the hidden drawer floor, one tile entry each, the drop
// of types and plan elements onto it, and its clipboard and delete operations. Nothing writes in viewer mode or
// in a read-only file.
class DrawerVM : public ViewModelBase
{
public:
    using ElementPtr = std::shared_ptr<PlanElement>;
    using EntryPtr = std::shared_ptr<DrawerElementVW>;

    explicit DrawerVM(DrawerVMServices services);
    ~DrawerVM() override;

    // The elements on the drawer floor; empty (with a warning in the log) while the project has no drawer floor.
    PausibleObservableCollection<ElementPtr>& ElementsInDrawer();
    PausibleObservableCollection<EntryPtr>& VMElementsInDrawer() noexcept { return m_entries; }
    // Parameter: a DragFromCanvasArgs*, or a DragFromSidebarArgs of an element type; anything else is ignored.
    const std::shared_ptr<ManualRelayCommand>& DropCommand();
    Signal<const EntryPtr&> FocusOnElementNeeded;

    QCoro::Task<void> CreateElementInDrawer(Guid typeIdentifier);
    QCoro::Task<void> DeletePlanElement(EntryPtr entry);
    QCoro::Task<void> CutFromDrawer(EntryPtr entry);
    QCoro::Task<void> CopyFromDrawer(EntryPtr entry);
    QCoro::Task<void> PasteIntoDrawer();

    void AddAllButSelectedToHiddenList(const std::shared_ptr<ISelectable>& selected);
    bool ShouldBeHidden(const DrawerElementVW& entry) const;
    // The entry of the element, or none.
    EntryPtr EntryOf(const std::shared_ptr<ISelectable>& element) const;
    bool IsReadOnly() const;

private:
    QCoro::Task<void> dropFromSidebar(DragFromSidebarArgs args);
    std::vector<ElementPtr> elementsOnDrawer() const;
    void onElementsChanged(const CollectionChange<ElementPtr>& change);
    void onDrawerListChanged(const CollectionChange<ElementPtr>& change);
    void rebuildEntries();
    EntryPtr makeEntry(const ElementPtr& element) const;
    void focusSelectedEntry();

    DrawerVMServices m_s;
    std::unique_ptr<PausibleObservableCollection<ElementPtr>> m_elementsInDrawer;
    PausibleObservableCollection<EntryPtr> m_entries;
    std::shared_ptr<ManualRelayCommand> m_dropCommand;
    std::vector<ScopedConnection> m_connections;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik
