#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/Page.h"
#include "data/service/OpenProjectMessage.h"
#include "data/service/ProjectViewPageParameter.h"
#include "data/viewmodel/start/ProjectViewVM.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QPointer>
#include <QUrl>
#include <any>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QMimeData;
class QToolButton;
class QPushButton;
class QVBoxLayout;

namespace vanrik {

class AnnotatedLogo;
class AuxWindow;

class IDelay;
class IExplorerService;
class IFilePickerBackend;
class IMessageBoxService;
class IPolicySettingsService;
class IVanrikWebLauncher;
class IAppSettings;
class ILogger;
class ProjectJournalEntryWidget;
class UpdaterViewModel;

// The start page: the recent projects, opening, creating and dropping projects, and the way back from a project.
class ProjectView : public Page, public IWindowAwarePage
{
    Q_OBJECT
public:
    // The message boxes' key of this page.
    static constexpr qint64 kWindowKey = 17890790;

    explicit ProjectView(QWidget* parent = nullptr);
    ~ProjectView() override;

    VanrikWindow* CurrentWindow() const override { return m_window; }
    void SetCurrentWindow(VanrikWindow* window) override { m_window = window; }
    const std::optional<ProjectViewPageParameter>& Parameter() const { return m_parameter; }
    ProjectViewVM* ViewModel() const { return m_vm.get(); }

    // The project page hands the outcome of a failed open back to the start page it returns to; the start page
    // retries when the outcome asks for it.
    static void ReportOpenOutcome(vanrik::Frame* frame, const OpenProjectMessage& message);

    QCoro::Task<void> OpenFromFile(bool readOnly);
    QCoro::Task<void> CreateProject(bool quillet);
    QCoro::Task<void> DropData(const QMimeData* data);
    QCoro::Task<void> OpenFolder(ProjectViewVM::Entry entry);
    void ToggleSelection(const ProjectViewVM::Entry& entry);
    void OpenHelp();
    // The online help; empty while no address of the web site is configured.
    QUrl HelpAddress() const;
    // One settings window for this page: a second request brings it forward on the asked sub-page.
    void OpenSettingsWindow(std::any parameter);
    AuxWindow* SettingsWindow() const;

    bool IsReady() const { return m_ready; }
    // The widget of the list's n-th entry; none past the end.
    ProjectJournalEntryWidget* EntryWidget(int index) const;
    // The shown notification's title and message; empty when none is shown.
    QString NotificationText() const;
    // Downloads and hands over the offered update; a failure shows as a notification, success ends the program.
    QCoro::Task<void> InstallUpdate();
    QWidget* UpdateBanner() const { return m_updateBanner; }
    QPushButton* UpdateButton() const { return m_updateButton; }
    class ProfileButton* Profile() const { return m_profile; }
    QWidget* LegacySignInReminder() const { return m_legacyReminder; }
    AnnotatedLogo* BrandLogo() const { return m_logo; }
    // The sign-in page, as the profile button and the reminder ask for it.
    void NavigateToLogin();

Q_SIGNALS:
    // The page's own start-up work (closing the previous project, the start path) is done.
    void Ready();

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
    void OnNavigatedFrom(const NavigationEventArgs& e) override;
    std::any SaveState() const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QCoro::Task<void> onLoaded();
    void onUnloaded();
    void onOpenProjectNow(const OpenProjectMessage& message, bool disclaimerDue);
    QCoro::Task<void> openThroughShell(OpenProjectMessage message);
    void rebuildList();
    void refreshBars();
    void refreshUpdateBanner();
    void showNotification(const QString& title, const QString& message);
    QWidget* buildHeader();

    std::shared_ptr<ProjectViewVM> m_vm;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IExplorerService> m_explorer;
    std::shared_ptr<IPolicySettingsService> m_policies;
    std::shared_ptr<IAppSettings> m_settings;
    std::shared_ptr<IFilePickerBackend> m_pickers;
    std::shared_ptr<IVanrikWebLauncher> m_launcher;
    std::shared_ptr<class DisplayUserNotificationsService> m_notices;
    class NewsFeed* m_news = nullptr;
    std::shared_ptr<IDelay> m_delay;
    std::shared_ptr<UpdaterViewModel> m_updater;

    VanrikWindow* m_window = nullptr;
    QPointer<AuxWindow> m_settingsWindow;
    std::optional<ProjectViewPageParameter> m_parameter;
    bool m_back = false;
    std::optional<OpenProjectMessage> m_retry;
    bool m_reopenPending = false;
    bool m_ready = false;

    QLabel* m_requirementsText = nullptr;
    QWidget* m_requirementsBar = nullptr;
    QWidget* m_commentsHint = nullptr;
    QWidget* m_notification = nullptr;
    QWidget* m_updateBanner = nullptr;
    QWidget* m_legacyReminder = nullptr;
    AnnotatedLogo* m_logo = nullptr;
    class ProfileButton* m_profile = nullptr;
    QPushButton* m_updateButton = nullptr;
    QLabel* m_notificationText = nullptr;
    QLabel* m_emptyHint = nullptr;
    QVBoxLayout* m_list = nullptr;
    std::vector<QPointer<ProjectJournalEntryWidget>> m_entries;
    ScopedConnection m_vmChanged;
    ScopedConnection m_listChanged;
    ScopedConnection m_openNow;
    ScopedConnection m_updaterChanged;
};

} // namespace vanrik
