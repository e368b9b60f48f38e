#pragma once

#include "utility/NText.h"
#include "utility/PropertyUndoTracker.h"
#include "utility/Signal.h"
#include "utility/UndoRedoManager.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <memory>

namespace vanrik {

class IAttachmentRepository;
class IDelay;
class ManualRelayCommand;
class SidebarVM;
class VanrikSystem;
class VanrikSystemVM;

// The view model of one system's window. The name, the sub-system flag, the parent and the category are edited
// through the sidebar's row of the same system, and every change of them is an undo step of the window's own
// history (name changes less than 500 ms apart are one step).
class SystemPropertiesViewModel : public ViewModelBase
{
public:
    static constexpr const char* SystemProperty = "System";
    static constexpr const char* SystemVMProperty = "SystemVM";
    static constexpr const char* CanUndoProperty = "CanUndo";
    static constexpr const char* CanRedoProperty = "CanRedo";
    static constexpr const char* ShouldShowSystemPrimaryImageProperty = "ShouldShowSystemPrimaryImage";
    static constexpr const char* SelectedTabIndexProperty = "SelectedTabIndex";
    static constexpr const char* ReadOnlyProperty = "ReadOnly";
    static constexpr int kNameMergeMs = 500;

    SystemPropertiesViewModel(std::shared_ptr<IAttachmentRepository> attachments, std::shared_ptr<SidebarVM> sidebar,
                              std::shared_ptr<IDelay> delay);
    ~SystemPropertiesViewModel() override;

    const std::shared_ptr<VanrikSystem>& System() const noexcept { return m_system; }
    void setSystem(std::shared_ptr<VanrikSystem> value);
    const std::shared_ptr<VanrikSystemVM>& SystemVM() const noexcept { return m_systemVM; }

    const std::shared_ptr<ManualRelayCommand>& UndoCommand();
    const std::shared_ptr<ManualRelayCommand>& RedoCommand();
    bool CanUndo() const { return m_undo.CanUndo(); }
    bool CanRedo() const { return m_undo.CanRedo(); }
    UndoRedoManager& UndoManager() noexcept { return m_undo; }

    bool ShouldShowSystemPrimaryImage() const;
    int SelectedTabIndex() const noexcept { return m_selectedTabIndex; }
    void setSelectedTabIndex(int value) { Set(m_selectedTabIndex, value, SelectedTabIndexProperty); }
    const NText& ScrollToCommentId() const noexcept { return m_scrollToCommentId; }
    void setScrollToCommentId(const NText& value) { m_scrollToCommentId = value; }
    bool ReadOnly() const noexcept { return m_readOnly; }
    void setReadOnly(bool value) { Set(m_readOnly, value, ReadOnlyProperty); }

    // The tab a navigation names: "comments" 1, "images" 2, anything else 0 (exact spelling).
    static int TabIndexOf(const QString& tab);

    void UpdateSystemVM();
    QCoro::Task<void> LoadPrimaryImageAsync();
    void Dispose();

private:
    void trackRows();
    void undoRedoStackChanged();

    std::shared_ptr<IAttachmentRepository> m_attachments;
    std::shared_ptr<SidebarVM> m_sidebar;
    UndoRedoManager m_undo;
    PropertyUndoTracker m_nameTracker;
    PropertyUndoTracker m_rowTracker;
    std::shared_ptr<VanrikSystem> m_system;
    std::shared_ptr<VanrikSystemVM> m_systemVM;
    std::shared_ptr<ManualRelayCommand> m_undoCommand;
    std::shared_ptr<ManualRelayCommand> m_redoCommand;
    int m_selectedTabIndex = 0;
    NText m_scrollToCommentId;
    bool m_readOnly = false;
    bool m_disposed = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    ScopedConnection m_systemChanged;
    ScopedConnection m_editingReset;
    ScopedConnection m_sidebarRows;
    ScopedConnection m_stateChanged;
};

} // namespace vanrik
