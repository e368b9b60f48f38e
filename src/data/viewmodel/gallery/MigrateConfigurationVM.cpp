#include "data/viewmodel/gallery/MigrateConfigurationVM.h"

#include "data/config/ConfigChangeSuggestions.h"
#include "data/model/Actortype.h"
#include "data/model/Project.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/IElementConfigurationService.h"
#include "data/strings/Resources.h"
#include "utility/FireAndForget.h"

#include <algorithm>
#include <chrono>

namespace vanrik {

namespace {

// Old category names of earlier catalogues and the names the current one uses, in the order offered.
const std::pair<const char16_t*, const char16_t*> kCategoryRenames[] = {
    {u"Rauchschutzdruckanlage", u"Rauchschutzdruckanlagen"},
    {u"Brandmeldetechnik", u"Brandmeldeanlagen"},
    {u"Akustische Alarmierung", u"Alarmierungsanlagen"},
    {u"akustische Alarmierung", u"Alarmierungsanlagen"},
    {u"Raumlufttechnische Anlage", u"Raumlufttechnische Anlagen"},
    {u"Maschinelle Entrauchung", u"Maschinelle Rauchabzugsanlagen"},
    {u"Aufzugsanlage", u"Personenbeförderungsanlagen"},
    {u"Türen", u"Türanlagen"},
    {u"Tore", u"Toranlagen"},
    {u"Dynamische Fluchtweglenkung", u"Dynamische Fluchtwegsteuerungen"},
    {u"Dynamische Fluchtwegsteuerung", u"Dynamische Fluchtwegsteuerungen"},
    {u"Feuerwehrperipherie", u"Brandmeldeanlagen"},
    {u"Löschwasserrückhaltung", u"Löschwasserrückhaltungen"},
    {u"Sicherheitsbeleuchtung", u"Sicherheitsbeleuchtungsanlagen"},
    {u"Sicherheitsstromversorgung", u"Sicherheitsstromversorgungsanlagen"},
    {u"Hochwasserschutz", u"Hochwasserschutzanlagen"},
    {u"HDWN-Löschanlage", u"HDWN-Löschanlagen"},
    {u"Druckerhöhungsanlage", u"Druckerhöhungsanlagen"},
};

constexpr std::chrono::milliseconds kApplyPause{5};

QCoro::Task<void> keepAliveWhile([[maybe_unused]] std::shared_ptr<MigrateConfigurationVM> self, QCoro::Task<void> task)
{
    co_await std::move(task);
}

} // namespace

MigrateConfigurationVM::MigrateConfigurationVM(std::shared_ptr<IElementConfigurationService> configurationService,
                                               std::shared_ptr<IElementTypeRepository> typeRepository,
                                               std::shared_ptr<ITagRepository> tagRepository,
                                               std::shared_ptr<IProjectRepository> projectRepository,
                                               std::shared_ptr<IElementRepository> elementRepository,
                                               std::shared_ptr<IDelay> delay)
    : m_configurationService(std::move(configurationService)), m_typeRepository(std::move(typeRepository)),
      m_tagRepository(std::move(tagRepository)), m_projectRepository(std::move(projectRepository)),
      m_elementRepository(std::move(elementRepository)), m_delay(std::move(delay))
{
    if (m_projectRepository)
        m_project = m_projectRepository->Project();
}

MigrateConfigurationVM::~MigrateConfigurationVM() = default;

const std::shared_ptr<ManualRelayCommand>& MigrateConfigurationVM::ApplyAllEasySuggestions()
{
    if (!m_applyAllEasySuggestions) {
        m_applyAllEasySuggestions = std::make_shared<ManualRelayCommand>(
            [this](const QVariant&) { startDetached(ApplyAllEasySuggestionsInternal()); },
            ManualRelayCommand::EnabledQuery(
                [this] { return m_easySuggestions.Count() > 0 || m_applyingAllEasySuggestions; }));
    }
    return m_applyAllEasySuggestions;
}

void MigrateConfigurationVM::startDetached(QCoro::Task<void>&& task)
{
    if (auto self = weak_from_this().lock())
        fireAndForget(keepAliveWhile(std::move(self), std::move(task)));
    else
        fireAndForget(std::move(task));
}

QString MigrateConfigurationVM::CreateSuggestionString(const std::vector<DiffItemPtr>& items)
{
    // Taken once, in the language of the first use.
    static const QString manyFormat = Resources::Text(u"MigrateConfigVM_N_Suggestions");
    const auto open = std::count_if(items.begin(), items.end(), [](const DiffItemPtr& item) {
        return !item->AppliedSuccessfully() && !item->AppliedIgnored();
    });
    if (open == 0)
        return Resources::Text(u"MigrateConfigVM_NoSuggestions");
    if (open == 1)
        return Resources::Text(u"MigrateConfigVM_OneSuggetion");
    return QString(manyFormat).replace(QStringLiteral("{0}"), QString::number(open));
}

std::vector<MigrateConfigurationVM::RenamePtr> MigrateConfigurationVM::CreateCategoryRenameSuggestions() const
{
    const auto categories = m_typeRepository->ActorCategories().toVector();
    const auto named = [&](const QString& name) {
        return std::find_if(categories.begin(), categories.end(),
                            [&](const auto& c) { return c && ordinalEquals(c->Name(), NText(name)); });
    };
    std::vector<RenamePtr> result;
    for (const auto& [oldName, newName] : kCategoryRenames) {
        const QString newText = QString::fromUtf16(newName);
        const auto found = named(QString::fromUtf16(oldName));
        if (found == categories.end() || named(newText) != categories.end())
            continue;
        result.push_back(std::make_shared<ConfigRenameSuggestion>(*found, newText));
    }
    return result;
}

QCoro::Task<void> MigrateConfigurationVM::RefreshSuggestions()
{
    m_renameSubscriptions.clear();
    m_categoryRenameSuggestions.Clear();
    for (auto& suggestion : CreateCategoryRenameSuggestions()) {
        m_renameSubscriptions.emplace_back(
            suggestion->PropertyChanged.connect([this](const QString& name) { OnRenameChanged(name); }));
        m_categoryRenameSuggestions.Add(suggestion);
    }
    co_await RefreshElementSuggestions();
    RefreshDeleteSuggestions();
}

QCoro::Task<void> MigrateConfigurationVM::RefreshElementSuggestions()
{
    m_suggestionSubscriptions.clear();
    m_suggestions.Clear();
    m_easySuggestions.Clear();

    NText region;
    if (m_project)
        region = m_project->Region();
    auto items = co_await ConfigChangeSuggestions::CreateConfigMigrationSuggestions(
        *m_configurationService, *m_typeRepository, *m_elementRepository, region);

    for (const auto& item : items) {
        m_suggestionSubscriptions.emplace_back(
            item->PropertyChanged.connect([this](const QString& name) { OnSuggestionChanged(name); }));
        m_suggestions.Add(item);
    }
    for (const auto& item : items) {
        if (item->IsEasySuggestion())
            m_easySuggestions.Add(item);
    }

    OnPropertyChanged(HasSuggestionsProperty);
    OnPropertyChanged(HasEasySuggestionsProperty);
    OnPropertyChanged(ProgressStringProperty);
    OnPropertyChanged(EasyProgressStringProperty);
    if (m_applyAllEasySuggestions)
        m_applyAllEasySuggestions->RefreshEnabledStatus();
}

void MigrateConfigurationVM::RefreshDeleteSuggestions()
{
    m_categoryDeleteSuggestions.Clear();
    std::vector<std::shared_ptr<ActorCategory>> unused = m_typeRepository->ActorCategories().toVector();
    const auto used = [&](const std::shared_ptr<ActorCategory>& category) {
        if (category)
            std::erase(unused, category);
    };
    for (const auto& type : m_typeRepository->Actortypes().toVector())
        used(type->ActorCategory());
    for (const auto& tag : m_tagRepository->GetTags()) {
        if (const auto system = std::dynamic_pointer_cast<VanrikSystem>(tag))
            used(system->Category());
    }
    for (auto& category : unused) {
        if (category)
            m_categoryDeleteSuggestions.Add(std::make_shared<ConfigCategoryDeleteSuggestion>(category));
    }
    OnPropertyChanged(CategoryDeleteSuggestionsProperty);
}

void MigrateConfigurationVM::OnRenameChanged(const QString& propertyName)
{
    // A category with a new name changes which type suggestions differ in their category.
    if (propertyName == QLatin1String(ConfigRenameSuggestion::AppliedSuccessfullyProperty))
        startDetached(RefreshElementSuggestions());
}

void MigrateConfigurationVM::OnSuggestionChanged(const QString& propertyName)
{
    if (propertyName != QLatin1String(VanrikConfigDiffItem::AlreadyAppliedProperty))
        return;
    OnPropertyChanged(ProgressStringProperty);
    OnPropertyChanged(EasyProgressStringProperty);
}

QCoro::Task<void> MigrateConfigurationVM::NextStep()
{
    m_currentStep = m_currentStep >= 4 ? 1 : m_currentStep + 1;
    co_await NotifyTabStateChanged();
}

void MigrateConfigurationVM::SetTab(int step, bool expanded)
{
    if (!expanded)
        return;
    m_currentStep = step;
    startDetached(NotifyTabStateChanged());
}

QCoro::Task<void> MigrateConfigurationVM::NotifyTabStateChanged()
{
    co_await RefreshSuggestions();
    OnPropertyChanged(IsStep1ExpandedProperty);
    OnPropertyChanged(IsStep2ExpandedProperty);
    OnPropertyChanged(IsStep3ExpandedProperty);
    OnPropertyChanged(IsStep4ExpandedProperty);
}

QCoro::Task<void> MigrateConfigurationVM::ApplyAllEasySuggestionsInternal()
{
    setApplyingAllEasySuggestions(true);
    if (m_applyAllEasySuggestions)
        m_applyAllEasySuggestions->RefreshEnabledStatus();

    const std::vector<DiffItemPtr> snapshot = m_easySuggestions.items();
    for (const auto& item : snapshot) {
        if (item->AppliedSuccessfully() || item->AppliedIgnored())
            continue;
        co_await item->Apply(*m_typeRepository);
        co_await m_delay->delay(kApplyPause);
    }
    co_await RefreshSuggestions();
    setApplyingAllEasySuggestions(false);
    if (m_applyAllEasySuggestions)
        m_applyAllEasySuggestions->RefreshEnabledStatus();
}

} // namespace vanrik
