#pragma once

#include "data/config/ConfigCategoryDeleteSuggestion.h"
#include "data/config/ConfigRenameSuggestion.h"
#include "data/config/VanrikConfigDiffItem.h"
#include "utility/IDelay.h"
#include "utility/ManualRelayCommand.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <vector>

namespace vanrik {

class IElementConfigurationService;
class IElementRepository;
class IElementTypeRepository;
class IProjectRepository;
class ITagRepository;
class Project;

// The page model of the configuration migration: four steps in which the planner renames categories, takes
// over type changes from the catalogue and deletes unused categories. Every change of step computes all
// suggestions anew, so applied and ignored ones disappear.
class MigrateConfigurationVM : public ViewModelBase, public std::enable_shared_from_this<MigrateConfigurationVM>
{
public:
    static constexpr const char* HasSuggestionsProperty = "HasSuggestions";
    static constexpr const char* HasEasySuggestionsProperty = "HasEasySuggestions";
    static constexpr const char* ProgressStringProperty = "ProgressString";
    static constexpr const char* EasyProgressStringProperty = "EasyProgressString";
    static constexpr const char* CategoryDeleteSuggestionsProperty = "CategoryDeleteSuggestions";
    static constexpr const char* ApplyingAllEasySuggestionsProperty = "ApplyingAllEasySuggestions";
    static constexpr const char* IsStep1ExpandedProperty = "IsStep1Expanded";
    static constexpr const char* IsStep2ExpandedProperty = "IsStep2Expanded";
    static constexpr const char* IsStep3ExpandedProperty = "IsStep3Expanded";
    static constexpr const char* IsStep4ExpandedProperty = "IsStep4Expanded";

    using DiffItemPtr = std::shared_ptr<VanrikConfigDiffItem>;
    using RenamePtr = std::shared_ptr<ConfigRenameSuggestion>;
    using DeletePtr = std::shared_ptr<ConfigCategoryDeleteSuggestion>;

    // The delay paces the apply-all run; tests hand in one that does not wait.
    MigrateConfigurationVM(std::shared_ptr<IElementConfigurationService> configurationService,
                           std::shared_ptr<IElementTypeRepository> typeRepository,
                           std::shared_ptr<ITagRepository> tagRepository,
                           std::shared_ptr<IProjectRepository> projectRepository,
                           std::shared_ptr<IElementRepository> elementRepository,
                           std::shared_ptr<IDelay> delay = realDelay());
    ~MigrateConfigurationVM() override;

    ObservableCollection<RenamePtr>& CategoryRenameSuggestions() noexcept { return m_categoryRenameSuggestions; }
    ObservableCollection<DiffItemPtr>& Suggestions() noexcept { return m_suggestions; }
    ObservableCollection<DiffItemPtr>& EasySuggestions() noexcept { return m_easySuggestions; }
    ObservableCollection<DeletePtr>& CategoryDeleteSuggestions() noexcept { return m_categoryDeleteSuggestions; }

    int CurrentStep() const noexcept { return m_currentStep; }

    bool ApplyingAllEasySuggestions() const noexcept { return m_applyingAllEasySuggestions; }
    void setApplyingAllEasySuggestions(bool value)
    {
        Set(m_applyingAllEasySuggestions, value, ApplyingAllEasySuggestionsProperty);
    }
    const std::shared_ptr<ManualRelayCommand>& ApplyAllEasySuggestions();

    bool HasSuggestions() const { return m_suggestions.Count() > 0; }
    bool HasEasySuggestions() const { return m_easySuggestions.Count() > 0; }
    QString ProgressString() const { return CreateSuggestionString(m_suggestions.items()); }
    QString EasyProgressString() const { return CreateSuggestionString(m_easySuggestions.items()); }

    bool IsStep1Expanded() const noexcept { return m_currentStep == 1; }
    bool IsStep2Expanded() const noexcept { return m_currentStep == 2; }
    bool IsStep3Expanded() const noexcept { return m_currentStep == 3; }
    bool IsStep4Expanded() const noexcept { return m_currentStep == 4; }
    void setIsStep1Expanded(bool value) { SetTab(1, value); }
    void setIsStep2Expanded(bool value) { SetTab(2, value); }
    void setIsStep3Expanded(bool value) { SetTab(3, value); }
    void setIsStep4Expanded(bool value) { SetTab(4, value); }

    QCoro::Task<void> RefreshSuggestions();
    QCoro::Task<void> RefreshElementSuggestions();
    void RefreshDeleteSuggestions();
    std::vector<RenamePtr> CreateCategoryRenameSuggestions() const;
    // "(Keine Vorschläge)", "(1 Vorschlag)" or "(Aktuell n Vorschläge)" for the items still open.
    static QString CreateSuggestionString(const std::vector<DiffItemPtr>& items);

    QCoro::Task<void> NextStep();
    // Expanding a step makes it the current one; collapsing changes nothing.
    void SetTab(int step, bool expanded);
    QCoro::Task<void> NotifyTabStateChanged();
    QCoro::Task<void> ApplyAllEasySuggestionsInternal();

private:
    void OnRenameChanged(const QString& propertyName);
    void OnSuggestionChanged(const QString& propertyName);
    // Runs a task nobody awaits while keeping this model alive, when it is shared.
    void startDetached(QCoro::Task<void>&& task);

    std::shared_ptr<IElementConfigurationService> m_configurationService;
    std::shared_ptr<IElementTypeRepository> m_typeRepository;
    std::shared_ptr<ITagRepository> m_tagRepository;
    std::shared_ptr<IProjectRepository> m_projectRepository;
    std::shared_ptr<IElementRepository> m_elementRepository;
    std::shared_ptr<IDelay> m_delay;
    std::shared_ptr<vanrik::Project> m_project;

    ObservableCollection<RenamePtr> m_categoryRenameSuggestions;
    ObservableCollection<DiffItemPtr> m_suggestions;
    ObservableCollection<DiffItemPtr> m_easySuggestions;
    ObservableCollection<DeletePtr> m_categoryDeleteSuggestions;
    std::vector<ScopedConnection> m_renameSubscriptions;
    std::vector<ScopedConnection> m_suggestionSubscriptions;

    int m_currentStep = 1;
    bool m_applyingAllEasySuggestions = false;
    std::shared_ptr<ManualRelayCommand> m_applyAllEasySuggestions;
};

} // namespace vanrik
