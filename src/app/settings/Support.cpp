#include "app/settings/Support.h"

#include "app/AppServices.h"
#include "app/controls/PageLayout.h"
#include "app/logging/FileLoggingHelper.h"
#include "app/services/CategoryLogger.h"
#include "app/services/IFilePickerBackend.h"
#include "app/services/VanrikFileSavePicker.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/service/IExplorerService.h"
#include "data/service/ILinkAttributionService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/settings/OnlineAddresses.h"
#include "platform/IPolicySettingsService.h"
#include "utility/FireAndForget.h"
#include "utility/WebAddress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace vanrik {

namespace {

// A button's action: its failure is logged and shown, never lost.
QCoro::Task<void> runGuarded(std::function<QCoro::Task<void>()> work, std::shared_ptr<IMessageBoxService> messages,
                             std::shared_ptr<ILogger> logger, QString name)
{
    std::exception_ptr failure;
    try {
        auto task = work();
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    QString text;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        logger->LogError(QStringLiteral("Support action '{Action}' failed."), {name}, &e);
        text = QString::fromUtf8(e.what());
    } catch (...) {
        logger->LogError(QStringLiteral("Support action '{Action}' failed."), {name});
    }
    if (messages) {
        auto shown = messages->Show(qtTrId("Support_ActionFailed") + QStringLiteral("\n\n") + text);
        co_await std::move(shown);
    }
}

} // namespace

Support::Support(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("Support"));
    m_policies = AppServices::Get<IPolicySettingsService>();
    m_links = AppServices::Get<ILinkAttributionService>();
    m_launcher = AppServices::Get<IVanrikWebLauncher>();
    m_explorer = AppServices::Get<IExplorerService>();
    m_projectInfo = AppServices::Get<IProjectInfo>();
    m_analytics = AppServices::Get<IVanrikAnalytics>();
    m_pickers = AppServices::Get<IFilePickerBackend>();
    m_messages = AppServices::Get<IMessageBoxService>();
    m_logger = AppServices::Get<CategoryLogger<Support>>();
    if (!m_logger)
        m_logger = nullLogger();
    const auto addresses = AppServices::Get<OnlineAddresses>();
    const OnlineAddresses& online = addresses ? *addresses : OnlineAddresses::FromBuild();
    m_website = online.Website;
    m_supportAddress = online.SupportAddress;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(PageLayout::Heading(qtTrId("Support_Title"), this, 1.3));
    auto* intro = new QLabel(qtTrId("Support_Intro"), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // One panel per mode; the contact page is not offered in Quillet mode.
    const bool quillet = InQuilletMode();
    QWidget* regular = buttonPanel(QStringLiteral("RegularButtons"), true);
    QWidget* quilletPanel = buttonPanel(QStringLiteral("QuilletButtons"), false);
    regular->setVisible(!quillet);
    quilletPanel->setVisible(quillet);
    layout->addWidget(regular);
    layout->addWidget(quilletPanel);

    addPolicySection(layout);
    layout->addStretch(1);

    connect(this, &Page::Loaded, this, [this] {
        if (m_analytics)
            m_analytics->TrackEvent(QStringLiteral("SupportLoaded"));
        ModalPopupWindow::SetTitle(this, qtTrId("Support_WindowTitle"));
    });
}

Support::~Support() = default;

bool Support::InQuilletMode() const
{
    return m_projectInfo && m_projectInfo->InQuilletMode();
}

QWidget* Support::buttonPanel(const QString& name, bool withContact)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(name);
    auto* row = new QVBoxLayout(panel);
    row->setContentsMargins(0, 4, 0, 4);
    auto add = [&](const char* objectName, const char* text, const char* action, QCoro::Task<void> (Support::*work)()) {
        auto* button = new QPushButton(qtTrId(text), panel);
        button->setObjectName(QString::fromLatin1(objectName));
        button->setMinimumWidth(260);
        auto* line = new QHBoxLayout();
        line->addWidget(button);
        line->addStretch(1);
        row->addLayout(line);
        connect(button, &QPushButton::clicked, this, [this, action, work] { run(action, [this, work] { return (this->*work)(); }); });
        return button;
    };
    QPushButton* mail = add("MailButton", "Support_WriteToSupport", "write to support", &Support::WriteToSupport);
    mail->setEnabled(!m_supportAddress.trimmed().isEmpty());
    add("HelpButton", "Support_Help", "open help", &Support::OpenHelp);
    if (withContact)
        add("ContactButton", "Support_Contact", "open contact", &Support::OpenContact);
    add("LogFolderButton", "Support_OpenLogFolder", "open log folder", &Support::OpenLogFolder);
    add("ArchiveButton", "Support_SaveLogArchive", "save support archive", &Support::SaveLogArchive);
    return panel;
}

void Support::addPolicySection(QVBoxLayout* layout)
{
    if (!m_policies || !m_policies->AnyPolicyEnabled())
        return;
    auto* section = new QWidget(this);
    section->setObjectName(QStringLiteral("PolicySection"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 12, 0, 0);
    column->addWidget(PageLayout::Heading(qtTrId("Support_PolicyHeading"), section, 1.1));
    const IPolicySettingsService& p = *m_policies;
    const struct
    {
        const char* name;
        bool set;
    } items[] = {
        {"TelemetryDisabled", !p.IsTelemetryEnabled()},
        {"CrashReportingDisabled", !p.IsCrashReportingEnabled()},
        {"UserNotificationChannelDisabled", !p.IsUserNotificationChannelEnabled()},
        {"WebAutoLoginDisabled", !p.IsWebAutoLoginEnabled()},
        {"NewsFeedDisabled", !p.IsNewsFeedEnabled()},
        {"ReleaseNotesDisabled", !p.AreReleaseNotesEnabled()},
        {"AutomaticUpdateCheckDisabled", !p.IsAutomaticUpdateCheckEnabled()},
        {"UpdateCheckDisabled", !p.IsUpdateCheckEnabled()},
        {"PreferCustomUriSchemeForOAuth", p.PreferCustomUriSchemeForOAuth()},
    };
    for (const auto& item : items) {
        if (!item.set)
            continue;
        const QString name = QString::fromLatin1(item.name);
        auto* label = new QLabel(QStringLiteral("• ") + qtTrId(("Support_Policy_" + name).toLatin1().constData()), section);
        label->setObjectName(QStringLiteral("Policy_") + name);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    const NText message = p.SupportMessage();
    if (message && !message->trimmed().isEmpty()) {
        auto* heading = new QLabel(qtTrId("Support_MessageHeading"), section);
        heading->setContentsMargins(0, 8, 0, 0);
        column->addWidget(heading);
        auto* text = new QLabel(*message, section);
        text->setObjectName(QStringLiteral("SupportMessage"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setFrameShape(QFrame::StyledPanel);
        text->setMargin(8);
        column->addWidget(text);
    }
    layout->addWidget(section);
}

void Support::run(const char* action, std::function<QCoro::Task<void>()> work)
{
    fireAndForget(runGuarded(std::move(work), m_messages, m_logger, QString::fromLatin1(action)));
}

QUrl Support::WebsiteLink(const QString& path) const
{
    const QUrl page = WebAddress::Join(m_website, path);
    if (page.isEmpty() || !m_links)
        return page;
    return m_links->Attribute(page, QStringLiteral("support"), QStringLiteral("app"));
}

QCoro::Task<void> Support::WriteToSupport()
{
    if (m_supportAddress.trimmed().isEmpty() || !m_launcher)
        co_return;
    auto open = m_launcher->OpenWebsiteStatic(QUrl(QStringLiteral("mailto:") + m_supportAddress.trimmed()));
    co_await std::move(open);
}

QCoro::Task<void> Support::OpenHelp()
{
    const QUrl link = WebsiteLink(InQuilletMode() ? QStringLiteral("/link/help-quillet") : QStringLiteral("/link/help"));
    if (!link.isEmpty() && m_launcher) {
        auto open = m_launcher->OpenWebsiteStatic(link);
        co_await std::move(open);
    }
}

QCoro::Task<void> Support::OpenContact()
{
    const QUrl link = WebsiteLink(QStringLiteral("/link/kontakt"));
    if (!link.isEmpty() && m_launcher) {
        auto open = m_launcher->OpenWebsiteStatic(link);
        co_await std::move(open);
    }
}

QCoro::Task<void> Support::OpenLogFolder()
{
    if (m_explorer) {
        auto open = m_explorer->OpenFolder(FileLoggingHelper::LogDirectory());
        co_await std::move(open);
    }
}

QCoro::Task<void> Support::SaveLogArchive()
{
    if (!m_pickers)
        co_return;
    VanrikFileSavePicker picker(m_pickers, window(), m_messages);
    picker.Request().startFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    picker.Request().suggestedFileName = qtTrId("Support_LogArchiveSuggestedFileName") + QStringLiteral(".zip");
    picker.AddFileTypeZIP();
    auto logger = m_logger;
    // Not a coroutine itself: the archive task takes its own copies of path and logger.
    VanrikFileSavePicker::PathAction archive = [logger](const QString& path) {
        return FileLoggingHelper::CreateLogArchive(path, logger);
    };
    auto run = picker.PickAndRunWithPath(std::move(archive), m_logger);
    co_await std::move(run);
}

} // namespace vanrik
