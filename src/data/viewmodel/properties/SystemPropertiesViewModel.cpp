#include "data/viewmodel/properties/SystemPropertiesViewModel.h"

#include "data/model/ActorCategory.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/viewmodel/project/SidebarVM.h"
#include "data/viewmodel/properties/VanrikSystemVM.h"
#include "utility/FireAndForget.h"
#include "utility/IDelay.h"
#include "utility/ManualRelayCommand.h"

namespace vanrik {

SystemPropertiesViewModel::SystemPropertiesViewModel(std::shared_ptr<IAttachmentRepository> attachments,
                                                     std::shared_ptr<SidebarVM> sidebar, std::shared_ptr<IDelay> delay)
    : m_attachments(std::move(attachments)), m_sidebar(std::move(sidebar)), m_nameTracker(m_undo, delay),
      m_rowTracker(m_undo, delay)
{
    if (m_sidebar)
        m_sidebarRows = m_sidebar->Systems().CollectionChanged.connect([this](const auto&) { UpdateSystemVM(); });
    m_stateChanged = m_undo.StateChanged.connect([this](UndoRedoManager&) { undoRedoStackChanged(); });
}

SystemPropertiesViewModel::~SystemPropertiesViewModel()
{
    *m_alive = false;
    Dispose();
}

void SystemPropertiesViewModel::setSystem(std::shared_ptr<VanrikSystem> value)
{
    if (value == m_system)
        return;
    m_rowTracker.Untrack();
    m_nameTracker.UntrackAll();
    m_systemChanged.disconnect();
    m_system = std::move(value);
    if (m_system)
        m_systemChanged = m_system->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(VanrikSystem::PrimaryImageProperty))
                OnPropertyChanged(ShouldShowSystemPrimaryImageProperty);
        });
    OnPropertyChanged(SystemProperty);
    UpdateSystemVM();
    if (m_system) {
        // The name is written into whatever system the window shows when the step is undone.
        m_nameTracker.Track<QString>(
            m_system->PropertyChanged, QString::fromLatin1(VanrikSystem::EditedNameProperty),
            [this] { return m_system ? m_system->EditedName() : QString(); },
            [this](const QString& v) {
                if (m_system)
                    m_system->setEditedName(v);
            },
            QStringLiteral("Change system name"), kNameMergeMs);
        trackRows();
    }
    fireAndForget(LoadPrimaryImageAsync());
}

void SystemPropertiesViewModel::trackRows()
{
    m_rowTracker.Untrack();
    if (!m_system || !m_systemVM)
        return;
    // Every getter and setter goes through the row the window holds now, so a step recorded on a row the
    // sidebar has since replaced is undone on its successor and never on the disposed one.
    m_rowTracker.Track<bool>(
        m_systemVM->PropertyChanged, QString::fromLatin1(VanrikSystemVM::IsSubSystemCheckedProperty),
        [this] { return m_systemVM && m_systemVM->IsSubSystemChecked(); },
        [this](const bool& v) {
            if (m_systemVM)
                m_systemVM->setIsSubSystemChecked(v);
        },
        QStringLiteral("Toggle sub-system"));
    m_rowTracker.Track<std::shared_ptr<VanrikSystem>>(
        m_systemVM->PropertyChanged, QString::fromLatin1(VanrikSystemVM::EditingSelectedParentSystemProperty),
        [this] { return m_systemVM ? m_systemVM->EditingSelectedParentSystem() : nullptr; },
        [this](const std::shared_ptr<VanrikSystem>& v) {
            if (m_systemVM)
                m_systemVM->setEditingSelectedParentSystem(v);
        },
        QStringLiteral("Change parent system"));
    m_rowTracker.Track<std::shared_ptr<ActorCategory>>(
        m_systemVM->PropertyChanged, QString::fromLatin1(VanrikSystemVM::CategoryProperty),
        [this] { return m_systemVM ? m_systemVM->Category() : nullptr; },
        [this](const std::shared_ptr<ActorCategory>& v) {
            if (m_systemVM)
                m_systemVM->setCategory(v);
        },
        QStringLiteral("Change category"));
}

void SystemPropertiesViewModel::UpdateSystemVM()
{
    std::shared_ptr<VanrikSystemVM> candidate;
    if (m_system && m_sidebar)
        for (const auto& row : m_sidebar->Systems())
            if (row && row->TheSystem() == m_system) {
                candidate = row;
                break;
            }
    if (candidate == m_systemVM)
        return;
    m_editingReset.disconnect();
    m_systemVM = std::move(candidate);
    OnPropertyChanged(SystemVMProperty);
    if (m_systemVM)
        m_editingReset = m_systemVM->EditingStateResetByBackend.connect([this] { m_undo.Clear(); });
    if (m_system)
        trackRows();
}

const std::shared_ptr<ManualRelayCommand>& SystemPropertiesViewModel::UndoCommand()
{
    if (!m_undoCommand)
        m_undoCommand = std::make_shared<ManualRelayCommand>([this](const QVariant&) { m_undo.Undo(); },
                                                             ManualRelayCommand::EnabledQuery([this] { return CanUndo(); }));
    return m_undoCommand;
}

const std::shared_ptr<ManualRelayCommand>& SystemPropertiesViewModel::RedoCommand()
{
    if (!m_redoCommand)
        m_redoCommand = std::make_shared<ManualRelayCommand>([this](const QVariant&) { m_undo.Redo(); },
                                                             ManualRelayCommand::EnabledQuery([this] { return CanRedo(); }));
    return m_redoCommand;
}

bool SystemPropertiesViewModel::ShouldShowSystemPrimaryImage() const
{
    return m_system && m_system->PrimaryImage();
}

int SystemPropertiesViewModel::TabIndexOf(const QString& tab)
{
    if (tab == u"comments")
        return 1;
    if (tab == u"images")
        return 2;
    return 0;
}

QCoro::Task<void> SystemPropertiesViewModel::LoadPrimaryImageAsync()
{
    if (!m_system || !m_attachments)
        co_return;
    auto system = m_system;
    auto alive = m_alive;
    co_await system->LoadPrimaryImage(m_attachments.get());
    if (*alive)
        OnPropertyChanged(ShouldShowSystemPrimaryImageProperty);
}

void SystemPropertiesViewModel::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_stateChanged.disconnect();
    m_rowTracker.Dispose();
    m_nameTracker.Dispose();
    m_systemChanged.disconnect();
    m_editingReset.disconnect();
    m_sidebarRows.disconnect();
}

void SystemPropertiesViewModel::undoRedoStackChanged()
{
    OnPropertyChanged(CanUndoProperty);
    OnPropertyChanged(CanRedoProperty);
    if (m_undoCommand)
        m_undoCommand->RefreshEnabledStatus();
    if (m_redoCommand)
        m_redoCommand->RefreshEnabledStatus();
}

} // namespace vanrik
