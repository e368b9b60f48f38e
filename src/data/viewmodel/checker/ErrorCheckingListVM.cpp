#include "data/viewmodel/checker/ErrorCheckingListVM.h"

#include "data/checker/NoBMZ.h"
#include "data/checker/ProjectChecker.h"
#include "data/checker/ProjectErrorFloorVM.h"
#include "data/checker/ProjectInformationRule.h"
#include "data/model/ISelectable.h"
#include "data/model/Zone.h"
#include "data/service/IFocusService.h"
#include "data/service/IModelInitializationService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/checker/IErrorCheckingListViewState.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/FireAndForget.h"
#include "utility/IContext.h"
#include "utility/ILogger.h"
#include "utility/ManualRelayCommand.h"

#include <algorithm>
#include <utility>

namespace vanrik {

ErrorCheckingListVM::ErrorCheckingListVM(Services services) : m_s(std::move(services))
{
    if (!m_s.checker)
        throw ArgumentNullError(QStringLiteral("projectChecker"));
    if (!m_s.logger)
        m_s.logger = nullLogger();
    m_countConnection = m_errors.CollectionChanged.connect([this](const auto&) { FindingsChanged.emit(); });
    if (m_s.viewState) {
        m_s.viewState->RestoreState();
        m_viewStateConnection = m_s.viewState->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IErrorCheckingListViewState::ZenModeProperty))
                OnPropertyChanged(ZenModeProperty);
        });
    }
    if (m_s.projectInfo)
        m_projectInfoConnection = m_s.projectInfo->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IProjectInfo::InViewerModeProperty))
                OnPropertyChanged(IsNotReadOnlyProperty);
        });
    if (m_s.selection)
        m_selectionConnection = m_s.selection->SelectionChanged.connect(
            [this](const std::shared_ptr<ISelectable>& selected, const std::shared_ptr<ISelectable>&) {
                onSelectionChanged(selected);
            });
    m_checkerConnection = m_s.checker->ProjectErrors().CollectionChanged.connect(
        [this, alive = m_alive](const CollectionChange<std::shared_ptr<IProjectError>>& change) {
            if (!m_s.context) {
                onCheckerChanged(change);
                return;
            }
            {
                std::lock_guard lock(m_pendingLock);
                m_pending.push_back(change);
                if (m_pending.size() > 1)
                    return;
            }
            // Changes that could not be queued are dropped, as they were one by one; the next change queues anew.
            const auto drop = [this] {
                std::lock_guard lock(m_pendingLock);
                m_pending.clear();
            };
            try {
                if (!m_s.context->Invoke([this, alive] {
                        if (*alive)
                            applyCheckerChanges();
                    }))
                    drop();
            } catch (...) {
                drop();
                throw;
            }
        });
    ResetBindableCollection();
    if (m_s.modelInitialization) {
        // A list made after loading starts the checker itself; it would never hear of the model being ready.
        if (m_s.modelInitialization->IsModelLoaded())
            onModelReady();
        else
            m_modelReadyConnection = m_s.modelInitialization->ModelFinishedLoading.connect([this] { onModelReady(); });
    }
    m_s.logger->LogInformation(QStringLiteral("ErrorCheckingListVM initialized"));
}

ErrorCheckingListVM::~ErrorCheckingListVM()
{
    *m_alive = false;
}

bool ErrorCheckingListVM::ZenMode() const
{
    return m_s.viewState && m_s.viewState->ZenMode();
}

void ErrorCheckingListVM::SetZenMode(bool value)
{
    if (m_s.viewState)
        m_s.viewState->SetZenMode(value);
}

bool ErrorCheckingListVM::IsNotReadOnly() const
{
    return !(m_s.projectInfo && m_s.projectInfo->InViewerMode());
}

void ErrorCheckingListVM::onModelReady()
{
    m_modelReadyConnection.disconnect();
    ProjectChecker& checker = *m_s.checker;
    if (m_s.projectInfo && m_s.projectInfo->InViewerMode()) {
        // Read-only projects are checked once, not every few seconds.
        if (checker.EvaluationCount() == 0)
            fireAndForget(checker.Refresh());
        return;
    }
    checker.EnableTimer();
    fireAndForget(checker.Refresh());
}

bool ErrorCheckingListVM::passesFilter(const IProjectError& error) const
{
    return !m_filter || error.Element() == m_filter;
}

std::shared_ptr<ISelectable> ErrorCheckingListVM::currentSelection() const
{
    return m_s.selection ? m_s.selection->SelectedElement() : nullptr;
}

void ErrorCheckingListVM::applyCheckerChanges()
{
    std::vector<CollectionChange<std::shared_ptr<IProjectError>>> changes;
    {
        std::lock_guard lock(m_pendingLock);
        changes.swap(m_pending);
    }
    std::vector<std::shared_ptr<IProjectError>> added;
    for (const auto& change : changes) {
        if (change.action == CollectionChangeAction::Add) {
            added.insert(added.end(), change.newItems.begin(), change.newItems.end());
            continue;
        }
        addFindings(std::exchange(added, {}));
        onCheckerChanged(change);
    }
    addFindings(added);
}

void ErrorCheckingListVM::addFindings(const std::vector<std::shared_ptr<IProjectError>>& found)
{
    if (m_disposed || found.empty())
        return;
    const auto selected = currentSelection();
    std::vector<std::shared_ptr<IProjectError>> shown;
    shown.reserve(found.size());
    for (const auto& error : found) {
        if (!error || !passesFilter(*error))
            continue;
        error->SetSelectedElement(selected);
        shown.push_back(error);
    }
    // Appended; a large batch (the first evaluation) is announced as one reset.
    m_errors.AddRange(shown);
}

void ErrorCheckingListVM::onCheckerChanged(const CollectionChange<std::shared_ptr<IProjectError>>& change)
{
    if (m_disposed)
        return;
    switch (change.action) {
    case CollectionChangeAction::Add:
        addFindings(change.newItems);
        break;
    case CollectionChangeAction::Remove:
        for (const auto& error : change.oldItems) {
            if (!error)
                continue;
            const auto& items = m_errors.items();
            for (int i = 0; i < int(items.size()); ++i) {
                if (items[std::size_t(i)]->Equals(error.get())) {
                    m_errors.RemoveAt(i);
                    break;
                }
            }
        }
        break;
    default:
        ResetBindableCollection();
        break;
    }
}

void ErrorCheckingListVM::ResetBindableCollection()
{
    const auto selected = currentSelection();
    std::vector<std::shared_ptr<IProjectError>> shown;
    for (const auto& error : m_s.checker->ProjectErrors().items()) {
        if (!error || !passesFilter(*error))
            continue;
        error->SetSelectedElement(selected);
        shown.push_back(error);
    }
    // The order SortBindableCollection gives, made before the list is filled: thousands of findings, each moved
    // into place with an announcement of its own, held the window's thread for long.
    const auto rest = std::stable_partition(shown.begin(), shown.end(),
                                            [](const auto& error) { return error->IsElementSelected(); });
    std::stable_sort(rest, shown.end(), [](const auto& a, const auto& b) { return a->CompareTo(b.get()) < 0; });
    m_errors.ReplaceWith(std::move(shown));
}

void ErrorCheckingListVM::onSelectionChanged(const std::shared_ptr<ISelectable>& selected)
{
    if (m_disposed)
        return;
    for (const auto& error : m_errors.items())
        error->SetSelectedElement(selected);
    if (m_selecting)
        return;
    SortBindableCollection();
    if (selected)
        ScrollToTop.emit();
}

void ErrorCheckingListVM::SortBindableCollection()
{
    // Single moves only, so a bound list moves rows instead of rebuilding.
    int w = 0;
    for (int i = 0; i < m_errors.Count(); ++i) {
        if (m_errors[i]->IsElementSelected()) {
            if (i != w)
                m_errors.Move(i, w);
            ++w;
        }
    }
    const int n = m_errors.Count();
    int b = w;
    while (b < n - 1) {
        if (m_errors[b]->CompareTo(m_errors[b + 1].get()) <= 0) {
            ++b;
            continue;
        }
        int j = b + 1;
        while (j + 1 < n && m_errors[j + 1]->CompareTo(m_errors[b].get()) < 0)
            ++j;
        m_errors.Move(b, j);
        if (b != w)
            --b;
    }
}

void ErrorCheckingListVM::SetElementFilter(std::shared_ptr<ISelectable> element)
{
    m_filter = std::move(element);
    if (!m_disposed)
        ResetBindableCollection();
    OnPropertyChanged(EmptyTextProperty);
}

QString ErrorCheckingListVM::EmptyText() const
{
    if (!m_filter)
        return Resources::Text(u"ErrorCheckingList_Empty");
    if (std::dynamic_pointer_cast<Zone>(m_filter))
        return Resources::Text(u"ErrorCheckingList_EmptyZone");
    return Resources::Text(u"ErrorCheckingList_EmptyElement");
}

QCoro::Task<void> ErrorCheckingListVM::SelectElement(std::shared_ptr<IProjectError> error)
{
    if (!error || m_disposed)
        co_return;
    const std::shared_ptr<bool> alive = m_alive;
    m_selecting = true;
    std::exception_ptr failure;
    try {
        const auto& rule = error->Rule();
        if (std::dynamic_pointer_cast<ProjectInformationRule>(rule)) {
            if (m_s.windows)
                co_await m_s.windows->OpenPropertiesPage();
        } else if (std::dynamic_pointer_cast<NoBMZ>(rule)) {
            if (m_s.visualModel) {
                const auto& command = m_s.visualModel->InsertActuatorCommand();
                if (command && command->CanExecute())
                    command->Execute();
            }
        } else if (m_s.visualModel && m_s.focus) {
            if (const auto* floorFinding = dynamic_cast<const ProjectErrorFloorVM*>(error.get())) {
                m_s.focus->FocusFloor(floorFinding->Floor());
            } else if (auto element = error->Element()) {
                co_await m_s.focus->FocusAndSelectElement(std::move(element));
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive)
        m_selecting = false;
    if (failure)
        std::rethrow_exception(failure);
}

void ErrorCheckingListVM::Dispose()
{
    if (m_disposed)
        return;
    if (m_s.viewState)
        m_s.viewState->SaveState();
    m_disposed = true;
    *m_alive = false;
    m_checkerConnection.disconnect();
    m_selectionConnection.disconnect();
    m_modelReadyConnection.disconnect();
    m_errors.Clear();
}

} // namespace vanrik
