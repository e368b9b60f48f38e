#include "data/viewmodel/start/ProjectViewVM.h"

#include "data/database/ProjectDatabase.h"
#include "data/database/ProjectFileErrors.h"
#include "data/history/IHistoryService.h"
#include "data/service/IAvatarService.h"
#include "data/service/ILoginService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/ISystemRequirementsChecker.h"
#include "data/service/IUserRegion.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikTelemetry.h"
#include "data/settings/IAppSettings.h"
#include "data/strings/Resources.h"
#include "platform/IStateSaverFactory.h"
#include "sqlite/SQLiteException.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/HardDriveHelper.h"
#include "utility/IClock.h"
#include "utility/ILogger.h"

#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace vanrik {

namespace {

const QString kSystemRequirementsVersion = QStringLiteral("SystemRequirementsVersion");
constexpr int kSystemRequirementsClosed = 2;

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

ProjectViewVM::ProjectViewVM(ProjectViewVMServices services) : m_services(std::move(services))
{
    if (!m_services.settings)
        throw ArgumentNullError(QStringLiteral("settings"));
    if (!m_services.history)
        throw ArgumentNullError(QStringLiteral("history"));
    if (!m_services.messages)
        throw ArgumentNullError(QStringLiteral("messages"));
    if (!m_services.logger)
        m_services.logger = nullLogger();
    if (!m_services.clock)
        m_services.clock = systemClock();
    if (m_services.stateSavers)
        m_stateSaver = m_services.stateSavers->Create(QStringLiteral("systemrequirementsversion"));
    RestoreState();
    if (m_services.login) {
        m_loginChanged = m_services.login->PropertyChanged.connect([this](const QString& name) {
            if (name != QLatin1String(ILoginService::LoggedInProperty))
                return;
            OnPropertyChanged(LoggedInProperty);
            OnPropertyChanged(ShowLegacySignInReminderProperty);
        });
    }
}

ProjectViewVM::~ProjectViewVM() = default;

bool ProjectViewVM::ShouldShowInfoBar() const
{
    return m_systemRequirementsVersion < kSystemRequirementsClosed && m_services.requirements &&
           m_services.requirements->IsRequirementsNotSatisfied();
}

QString ProjectViewVM::WarningMessage() const
{
    return m_services.requirements ? m_services.requirements->GetWarningMessage(false) : QString();
}

bool ProjectViewVM::LoggedIn() const
{
    return !m_services.settings->Get(QStringLiteral("LoginMail"), NText()).value_or(QString()).trimmed().isEmpty();
}

bool ProjectViewVM::ShowLegacySignInReminder() const
{
    return m_services.login && m_services.login->UsesLegacyLogin() && !m_services.login->LegacyLoginSinceStart() &&
           !m_services.settings->LegacyLoginReminderDismissed();
}

void ProjectViewVM::SetShowLegacySignInReminder(bool value)
{
    if (value)
        m_services.settings->Set(QStringLiteral("LegacyLoginReminderDismissed"), std::optional<DateTimeOffset>());
    else
        m_services.settings->Set(QStringLiteral("LegacyLoginReminderDismissed"),
                                 std::optional<DateTimeOffset>(m_services.clock->offsetNow()));
    OnPropertyChanged(ShowLegacySignInReminderProperty);
}

void ProjectViewVM::Loaded()
{
    m_projects.Clear();
    for (auto& entry : m_services.settings->GetRecentProjects())
        m_projects.Add(std::make_shared<ProjectJournalEntryViewModel>(std::move(entry), this));
    ShouldOfferLastProject();
}

void ProjectViewVM::ShouldOfferLastProject()
{
    const auto offered = m_services.history->ShouldOfferLastOpenProject();
    for (const auto& entry : m_projects)
        entry->SetSuggestOpenAsLastProject(offered && offered->Path == entry->Path());
}

QCoro::Task<void> ProjectViewVM::CloseLastOpenProject()
{
    for (const auto& entry : m_projects)
        entry->SetSuggestOpenAsLastProject(false);
    m_services.settings->SetMostRecentProjectClosed();
    co_return;
}

QCoro::Task<void> ProjectViewVM::OpenFromHistory(Entry entry)
{
    if (entry)
        co_await CarefullyOpenExistingProject(entry->Path(), false, false);
}

QCoro::Task<void> ProjectViewVM::OpenFromHistoryReadOnly(Entry entry)
{
    if (entry)
        co_await CarefullyOpenExistingProject(entry->Path(), true, true);
}

QCoro::Task<void> ProjectViewVM::CarefullyOpenExistingProject(QString path, bool readOnly, bool forceReadOnly)
{
    if (path.isEmpty())
        co_return;
    if (QFileInfo(path).isFile()) {
        co_await OpenProjectInternal(path, false, readOnly, forceReadOnly);
        co_return;
    }
    co_await m_services.messages->Show(Resources::Text(u"ProjectViewVM_ProjectNotFound"),
                                       Resources::Get(u"ProjectViewVM_ErrorTitle"));
    co_await MarkProjectAsNotFound(path);
}

QCoro::Task<void> ProjectViewVM::OpenProject(QString path, bool readOnly)
{
    enum class Failure { None, Locked, Sqlite };
    Failure failure = Failure::None;
    std::exception_ptr error;
    try {
        co_await OpenProjectInternal(path, false, readOnly, readOnly);
    } catch (const DatabaseFileLockedException&) {
        failure = Failure::Locked;
    } catch (const SQLiteException&) {
        failure = Failure::Sqlite;
        error = std::current_exception();
    }
    if (failure == Failure::Locked) {
        co_await m_services.messages->Show(Resources::Text(u"ProjectViewVM_FileLocked"),
                                           Resources::Get(u"ProjectViewVM_ErrorTitle"));
    } else if (failure == Failure::Sqlite) {
        if (m_services.telemetry)
            m_services.telemetry->TrackException(error);
        co_await m_services.messages->Show(Resources::Text(u"ProjectViewVM_CannotOpen"),
                                           Resources::Get(u"ProjectViewVM_ErrorTitle"));
    }
}

QCoro::Task<void> ProjectViewVM::OpenPredefinedProject()
{
    const QString path = std::exchange(m_startPath, QString());
    if (!path.isEmpty())
        co_await OpenProjectInternal(path, false, false, false);
}

QCoro::Task<void> ProjectViewVM::OpenProjectInternal(QString path, bool createNew, bool readOnly, bool forceReadOnly,
                                                     bool quillet)
{
    OpenProjectMessage message;
    message.ReadOnly = readOnly;
    message.CreateNew = createNew;
    message.Path = path;
    message.ForceReadOnly = forceReadOnly;
    message.Quillet = quillet;
    if (createNew) {
        TrackEvent(QStringLiteral("NewProject"));
        MessageBoxStyleOptions red;
        red.PrimaryButtonBackgroundColor = VanrikColor(255, 0, 0, 255);
        red.PrimaryButtonForegroundColor = VanrikColor(255, 255, 255, 255);
        // Enter takes the symbols of the installation's market.
        const bool swiss = m_services.region && m_services.region->Region() == QLatin1String("de-CH");
        red.DefaultButton = swiss ? MessageBoxStyleOptions::Button::Primary : MessageBoxStyleOptions::Button::Close;
        const auto answer = co_await m_services.messages->ShowYesNo(
            Resources::Text(u"ProjectViewVM_IconChoiceMessage"), Resources::Get(u"ProjectViewVM_IconChoiceTitle"),
            Resources::Get(u"ProjectViewVM_IconChoiceSwiss"), Resources::Get(u"ProjectViewVM_IconChoiceISO"),
            QVariant(), std::nullopt, red);
        // Only the Swiss button chooses the Swiss symbols; the other, and closing the box without a choice, the
        // international ones. The project is created either way.
        if (answer == MessageBoxResult::Yes) {
            message.PreferredIcons = PreferredIcons::Swiss;
            TrackEvent(QStringLiteral("SwissChoice_Swiss"));
        } else {
            message.PreferredIcons = PreferredIcons::International;
            TrackEvent(QStringLiteral("SwissChoice_International"));
        }
    }
    m_lastMessage = message;
    ShowDisclaimer(message);
}

void ProjectViewVM::ShowDisclaimer(const OpenProjectMessage& message)
{
    TrackEvent(QStringLiteral("ProjectSelected"), {{QStringLiteral("CreateNew"), boolText(message.CreateNew)},
                                                   {QStringLiteral("DriveType"), HardDriveHelper::IsOnNetworkDrive(message.Path)},
                                                   {QStringLiteral("ForceReadOnly"), boolText(message.ForceReadOnly)},
                                                   {QStringLiteral("ReadOnly"), boolText(message.ReadOnly)},
                                                   {QStringLiteral("Quillet"), boolText(message.Quillet)},
                                                   {QStringLiteral("PreferredIcons"), preferredIconsName(message.PreferredIcons)}});
    OpenProjectNow.emit(message, DisclaimerDue());
}

bool ProjectViewVM::DisclaimerDue() const
{
    const auto accepted = m_services.settings->LastTimeDisclaimerAccepted();
    if (!accepted)
        return true;
    return accepted->utcTicks() + DateTime::TicksPerDay < m_services.clock->utcNow().ticks();
}

QCoro::Task<void> ProjectViewVM::CreateAndOpenProject(QString path, bool quillet)
{
    // A file that another process has open is never replaced under it.
    bool held = QFileInfo::exists(ProjectDatabase::LockFilePathFor(ProjectDatabase::CanonicalProjectPath(path))) ||
                (m_services.heldElsewhere && m_services.heldElsewhere(path));
    QString reason = held ? QStringLiteral("The file is open in another process.") : QString();
    // An existing file stays until the new project is complete and takes its place; here it is only made sure
    // that it can be replaced then.
    if (!held && QFileInfo::exists(path)) {
        const QFileInfo existing(path);
        if (existing.isDir()) {
            held = true;
            reason = QStringLiteral("The path is a folder.");
        } else if (::access(QFile::encodeName(existing.absolutePath()).constData(), W_OK | X_OK) != 0) {
            held = true;
            reason = QString::fromLocal8Bit(std::strerror(errno));
        }
    }
    if (held) {
        qDebug().noquote() << QStringLiteral("Could not delete existing file during creation of new project: %1 (%2, %3)")
                                  .arg(path, reason, QString());
        co_await m_services.messages->Show(Resources::Text(u"ProjectViewVM_CannotOverwrite"),
                                           Resources::Get(u"ProjectViewVM_CreateErrorTitle"));
        co_return;
    }
    co_await OpenProjectInternal(path, true, false, false, quillet);
}

QCoro::Task<void> ProjectViewVM::MarkProjectAsNotFound(QString path)
{
    m_services.logger->LogInformation(QStringLiteral("Project will be marked as not found: {Path}"), {path});
    for (const auto& entry : m_projects) {
        if (entry->Path() != path)
            continue;
        const Entry found = entry;
        m_projects.Remove(found);
        const auto offered = m_services.history->ShouldOfferLastOpenProject();
        if (offered && offered->Path == path)
            m_services.settings->SetMostRecentProjectClosed();
        break;
    }
    m_services.settings->RemoveRecentProject(path);
    co_return;
}

QCoro::Task<void> ProjectViewVM::RemoveProjectFromHistory(Entry entry)
{
    if (!entry)
        co_return;
    m_projects.Remove(entry);
    m_services.settings->RemoveRecentProject(entry->Path());
}

void ProjectViewVM::RestoreState()
{
    if (!m_stateSaver)
        return;
    try {
        m_stateSaver->LoadProperty<int>([this](int value) { m_systemRequirementsVersion = value; },
                                        kSystemRequirementsVersion);
    } catch (const std::exception& e) {
        m_services.logger->LogWarning(QStringLiteral("Could not restore the system requirements state"), {}, &e);
    }
    // The closed bar stays closed for the next start page only.
    m_stateSaver->RemoveProperty(kSystemRequirementsVersion);
}

void ProjectViewVM::CloseSystemRequirements()
{
    m_systemRequirementsVersion = kSystemRequirementsClosed;
    OnPropertyChanged(SystemRequirementsVersionProperty);
    OnPropertyChanged(ShouldShowInfoBarProperty);
    if (m_stateSaver)
        m_stateSaver->SaveProperty<int>(kSystemRequirementsClosed, kSystemRequirementsVersion);
}

void ProjectViewVM::RenewLoginIfNeeded()
{
    fireAndForget(RenewLoginAndAvatar());
}

QCoro::Task<void> ProjectViewVM::RenewLoginAndAvatar()
{
    auto login = m_services.login;
    auto avatar = m_services.avatar;
    if (login) {
        auto renewing = login->RenewLoginTokenIfNeeded();
        co_await std::move(renewing);
    }
    if (avatar) {
        auto refreshing = avatar->RefreshAsync({});
        co_await std::move(refreshing);
    }
}

QCoro::Task<void> ProjectViewVM::Logout()
{
    if (auto login = m_services.login) {
        auto leaving = login->Logout();
        co_await std::move(leaving);
    }
}

bool ProjectViewVM::UsageEventsAllowed() const
{
    return m_services.telemetry && m_services.analytics && !m_services.telemetry->TelemetryDisabled();
}

void ProjectViewVM::TrackEvent(const QString& name, const QMap<QString, QString>& data)
{
    if (UsageEventsAllowed())
        m_services.analytics->TrackEvent(name, data);
}

} // namespace vanrik
