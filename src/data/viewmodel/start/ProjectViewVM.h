#pragma once

#include "data/service/OpenProjectMessage.h"
#include "data/viewmodel/start/ProjectJournalEntryViewModel.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

namespace vanrik {

class IAppSettings;
class IAvatarService;
class IClock;
class IHistoryService;
class ILogger;
class ILoginService;
class IMessageBoxService;
class IStateSaver;
class IStateSaverFactory;
class ISystemRequirementsChecker;
class IUserRegion;
class IVanrikAnalytics;
class IVanrikTelemetry;

// What the start page's logic works with. Telemetry and analytics may be none (no usage events then), so may the
// login and avatar services (no sign-in upkeep then), and the region (taken as "de-DE" then);
// `heldElsewhere` answers whether another process holds a project file open (its instance key).
struct ProjectViewVMServices
{
    std::shared_ptr<IAppSettings> settings;
    std::shared_ptr<IHistoryService> history;
    std::shared_ptr<IMessageBoxService> messages;
    std::shared_ptr<ISystemRequirementsChecker> requirements;
    std::shared_ptr<IVanrikTelemetry> telemetry;
    std::shared_ptr<IVanrikAnalytics> analytics;
    std::shared_ptr<ILogger> logger;
    std::shared_ptr<IStateSaverFactory> stateSavers;
    std::shared_ptr<IClock> clock;
    std::shared_ptr<ILoginService> login;
    std::shared_ptr<IAvatarService> avatar;
    std::shared_ptr<IUserRegion> region;
    std::function<bool(const QString& path)> heldElsewhere;
};

// The logic of the start page: the recent projects, the reopen offer, every open and create request and the
// disclaimer decision. It opens nothing itself: each request ends in OpenProjectNow.
class ProjectViewVM : public ViewModelBase
{
public:
    using Entry = std::shared_ptr<ProjectJournalEntryViewModel>;

    static constexpr const char* SystemRequirementsVersionProperty = "SystemRequirementsVersion";
    static constexpr const char* ShouldShowInfoBarProperty = "ShouldShowInfoBar";
    static constexpr const char* WarningMessageProperty = "WarningMessage";
    static constexpr const char* LoggedInProperty = "LoggedIn";
    static constexpr const char* ShowLegacySignInReminderProperty = "ShowLegacySignInReminder";
    static constexpr const char* ShowVanrikCommentsTeachingProperty = "ShowVanrikCommentsTeaching";

    explicit ProjectViewVM(ProjectViewVMServices services);
    ~ProjectViewVM() override;

    // The message and whether the disclaimer must be accepted first. Raised synchronously inside the request.
    Signal<const OpenProjectMessage&, bool> OpenProjectNow;

    const ObservableCollection<Entry>& LastUsedProjects() const noexcept { return m_projects; }
    // The list's changes, for the views that follow it.
    Signal<const CollectionChange<Entry>&>& LastUsedProjectsChanged() noexcept { return m_projects.CollectionChanged; }

    const QString& StartPath() const noexcept { return m_startPath; }
    void SetStartPath(QString path) { m_startPath = std::move(path); }
    const std::optional<OpenProjectMessage>& LastMessage() const noexcept { return m_lastMessage; }
    void SetLastMessage(std::optional<OpenProjectMessage> message) { m_lastMessage = std::move(message); }

    int SystemRequirementsVersion() const noexcept { return m_systemRequirementsVersion; }
    bool ShowVanrikCommentsTeaching() const noexcept { return m_showCommentsTeaching; }
    void SetShowVanrikCommentsTeaching(bool value) { Set(m_showCommentsTeaching, value, ShowVanrikCommentsTeachingProperty); }
    bool ShouldShowInfoBar() const;
    QString WarningMessage() const;
    bool LoggedIn() const;
    // Signed in with e-mail and password (not in this run) and not dismissed.
    bool ShowLegacySignInReminder() const;
    void SetShowLegacySignInReminder(bool value);

    void Loaded();
    void ShouldOfferLastProject();
    QCoro::Task<void> OpenPredefinedProject();
    QCoro::Task<void> OpenProject(QString path, bool readOnly);
    QCoro::Task<void> OpenFromHistory(Entry entry);
    QCoro::Task<void> OpenFromHistoryReadOnly(Entry entry);
    QCoro::Task<void> CarefullyOpenExistingProject(QString path, bool readOnly, bool forceReadOnly);
    QCoro::Task<void> CreateAndOpenProject(QString path, bool quillet);
    QCoro::Task<void> MarkProjectAsNotFound(QString path);
    QCoro::Task<void> RemoveProjectFromHistory(Entry entry);
    QCoro::Task<void> CloseLastOpenProject();
    void CloseSystemRequirements();
    // Renews the sign-in, then the account picture; returns at once.
    void RenewLoginIfNeeded();
    // The same, awaitable.
    QCoro::Task<void> RenewLoginAndAvatar();
    QCoro::Task<void> Logout();

    // True when the disclaimer must be accepted (again) before a project opens.
    bool DisclaimerDue() const;

private:
    QCoro::Task<void> OpenProjectInternal(QString path, bool createNew, bool readOnly, bool forceReadOnly,
                                          bool quillet = false);
    void ShowDisclaimer(const OpenProjectMessage& message);
    bool UsageEventsAllowed() const;
    void TrackEvent(const QString& name, const QMap<QString, QString>& data = {});
    void RestoreState();

    ProjectViewVMServices m_services;
    std::shared_ptr<IStateSaver> m_stateSaver;
    ObservableCollection<Entry> m_projects;
    QString m_startPath;
    std::optional<OpenProjectMessage> m_lastMessage;
    int m_systemRequirementsVersion = 0;
    bool m_showCommentsTeaching = false;
    ScopedConnection m_loginChanged;
};

} // namespace vanrik
