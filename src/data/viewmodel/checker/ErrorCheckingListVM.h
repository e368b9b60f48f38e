#pragma once

#include "data/checker/IProjectError.h"
#include "data/viewmodel/checker/IErrorCheckingListVM.h"
#include "utility/collections/CollectionChange.h"
#include "utility/collections/PausibleObservableCollection.h"

#include <QCoroTask>
#include <memory>
#include <mutex>
#include <vector>

namespace vanrik {

class IContext;
class IErrorCheckingListViewState;
class IFocusService;
class ILogger;
class IModelInitializationService;
class IOpenDudazaWindowService;
class IProjectInfo;
class ISelectable;
class IVanrikSelectionService;
class ProjectChecker;
class VisualModel;

// One error list: its own copy of the checker's findings, optionally only those about one object, with the
// findings about the selected object first. The first list of a project starts the checker once the model has
// loaded. User-interface thread only.
class ErrorCheckingListVM final : public IErrorCheckingListVM
{
public:
    static constexpr const char* IsNotReadOnlyProperty = "IsNotReadOnly";
    static constexpr const char* EmptyTextProperty = "EmptyText";

    struct Services
    {
        std::shared_ptr<VisualModel> visualModel;
        std::shared_ptr<IOpenDudazaWindowService> windows;
        std::shared_ptr<ProjectChecker> checker;
        std::shared_ptr<IContext> context;
        std::shared_ptr<IVanrikSelectionService> selection;
        std::shared_ptr<IProjectInfo> projectInfo;
        std::shared_ptr<IModelInitializationService> modelInitialization;
        std::shared_ptr<IErrorCheckingListViewState> viewState;
        std::shared_ptr<IFocusService> focus;
        std::shared_ptr<ILogger> logger;
    };

    explicit ErrorCheckingListVM(Services services);
    ~ErrorCheckingListVM() override;

    ObservableCollection<std::shared_ptr<IProjectError>>& BindableProjectErrors() noexcept { return m_errors; }
    int BindableProjectErrorsCount() const override { return m_errors.Count(); }
    bool ZenMode() const override;
    void SetZenMode(bool value);
    bool IsNotReadOnly() const;
    const std::shared_ptr<IProjectInfo>& ProjectInfo() const noexcept { return m_s.projectInfo; }
    const std::shared_ptr<ProjectChecker>& Checker() const noexcept { return m_s.checker; }
    const std::shared_ptr<IOpenDudazaWindowService>& Windows() const noexcept { return m_s.windows; }

    // None shows every finding.
    void SetElementFilter(std::shared_ptr<ISelectable> element);
    const std::shared_ptr<ISelectable>& ElementFilter() const noexcept { return m_filter; }
    // What an empty list says: about the whole project without a filter, else about the object it shows.
    QString EmptyText() const;
    // Jumps to the target of a finding without re-sorting the list.
    QCoro::Task<void> SelectElement(std::shared_ptr<IProjectError> error);
    // Saves the view state and lets go of everything; a second call does nothing.
    void Dispose();

    Signal<> ScrollToTop;

private:
    void onModelReady();
    void onCheckerChanged(const CollectionChange<std::shared_ptr<IProjectError>>& change);
    // The checker's changes since the last run, in their order; the new findings of consecutive adds join one batch.
    void applyCheckerChanges();
    void addFindings(const std::vector<std::shared_ptr<IProjectError>>& found);
    void onSelectionChanged(const std::shared_ptr<ISelectable>& selected);
    void ResetBindableCollection();
    void SortBindableCollection();
    bool passesFilter(const IProjectError& error) const;
    std::shared_ptr<ISelectable> currentSelection() const;

    Services m_s;
    PausibleObservableCollection<std::shared_ptr<IProjectError>> m_errors;
    // The checker's changes waiting for the one queued run that applies them (an evaluation adds hundreds of
    // findings one by one; a run for each held the window's thread for tens of ms).
    std::mutex m_pendingLock;
    std::vector<CollectionChange<std::shared_ptr<IProjectError>>> m_pending;
    std::shared_ptr<ISelectable> m_filter;
    bool m_disposed = false;
    bool m_selecting = false;
    // False once disposed or destroyed; work queued on the context checks it first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    ScopedConnection m_viewStateConnection;
    ScopedConnection m_selectionConnection;
    ScopedConnection m_modelReadyConnection;
    ScopedConnection m_checkerConnection;
    ScopedConnection m_countConnection;
    ScopedConnection m_projectInfoConnection;
};

} // namespace vanrik
