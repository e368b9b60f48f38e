#include "app/settings/UpdaterDetails.h"

#include "app/App.h"
#include "app/AppServices.h"
#include "app/controls/ProgressRing.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/windows/MainWindow.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/settings/OnlineAddresses.h"
#include "data/viewmodel/start/UpdaterViewModel.h"
#include "platform/IPolicySettingsService.h"
#include "utility/FireAndForget.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vanrik {

namespace {

QLabel* wrappedLabel(const QString& text, QWidget* parent, const QString& name = QString())
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

ProgressRing* ring(QWidget* parent, const QString& name)
{
    auto* r = new ProgressRing(parent);
    r->setObjectName(name);
    r->setFixedSize(24, 24);
    r->hide();
    return r;
}

} // namespace

UpdaterDetails::UpdaterDetails(QWidget* parent)
    : QWidget(parent),
      m_disabledNotice(wrappedLabel(qtTrId("UpdaterDetails_ChecksDisabled"), this, QStringLiteral("ChecksDisabledNotice"))),
      m_section(new QWidget(this)),
      m_availablePanel(new QWidget(m_section)),
      m_noUpdatePanel(new QWidget(m_section)),
      m_check(new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::SearchUpdates, 18),
                              qtTrId("UpdaterDetails_Check"), m_noUpdatePanel)),
      m_install(new QPushButton(qtTrId("UpdaterDetails_Install"), m_availablePanel)),
      m_downloadPage(new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::OpenExternal, 18),
                                     qtTrId("UpdaterDetails_DownloadPage"), m_section)),
      m_checkRing(ring(m_noUpdatePanel, QStringLiteral("CheckRing"))),
      m_installRing(ring(m_availablePanel, QStringLiteral("InstallRing"))),
      m_upToDate(wrappedLabel(qtTrId("UpdaterDetails_UpToDate"), m_noUpdatePanel, QStringLiteral("UpToDateText"))),
      m_errorPanel(new QWidget(m_section)),
      m_errorText(wrappedLabel(QString(), m_errorPanel, QStringLiteral("ErrorText")))
{
    setObjectName(QStringLiteral("UpdaterDetails"));
    m_vm = AppServices::Get<UpdaterViewModel>();
    m_policies = AppServices::Get<IPolicySettingsService>();
    m_launcher = AppServices::Get<IVanrikWebLauncher>();
    m_messages = AppServices::Get<IMessageBoxService>();

    m_section->setObjectName(QStringLiteral("UpdateSection"));
    m_availablePanel->setObjectName(QStringLiteral("AvailablePanel"));
    m_noUpdatePanel->setObjectName(QStringLiteral("NoUpdatePanel"));
    m_errorPanel->setObjectName(QStringLiteral("ErrorPanel"));
    m_check->setObjectName(QStringLiteral("CheckButton"));
    m_install->setObjectName(QStringLiteral("InstallButton"));
    m_downloadPage->setObjectName(QStringLiteral("DownloadPageButton"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(qtTrId("UpdaterDetails_Title"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    title->setFont(titleFont);
    layout->addWidget(title);
    layout->addWidget(m_disabledNotice);
    layout->addWidget(m_section);

    auto* section = new QVBoxLayout(m_section);
    section->setContentsMargins(0, 0, 0, 0);

    auto* available = new QHBoxLayout(m_availablePanel);
    available->setContentsMargins(0, 0, 0, 0);
    available->addWidget(wrappedLabel(qtTrId("UpdaterDetails_UpdateAvailable"), m_availablePanel), 1);
    available->addWidget(m_installRing);
    available->addWidget(m_install);
    section->addWidget(m_availablePanel);

    auto* none = new QHBoxLayout(m_noUpdatePanel);
    none->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout();
    texts->addWidget(wrappedLabel(qtTrId("UpdaterDetails_NoUpdate"), m_noUpdatePanel));
    texts->addWidget(m_upToDate);
    none->addLayout(texts, 1);
    none->addWidget(m_checkRing);
    none->addWidget(m_check);
    section->addWidget(m_noUpdatePanel);

    auto* error = new QHBoxLayout(m_errorPanel);
    error->setContentsMargins(0, 0, 0, 0);
    auto* warning = new QLabel(m_errorPanel);
    warning->setObjectName(QStringLiteral("WarningIcon"));
    warning->setPixmap(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Warning, 20).pixmap(20, 20));
    error->addWidget(warning, 0, Qt::AlignTop);
    error->addWidget(m_errorText, 1);
    section->addWidget(m_errorPanel);
    section->addWidget(m_downloadPage, 0, Qt::AlignLeft);

    connect(m_check, &QPushButton::clicked, this, [this] { Check(); });
    connect(m_install, &QPushButton::clicked, this, [this] { Install(); });
    connect(m_downloadPage, &QPushButton::clicked, this, [this] { OpenDownloadPage(); });
    if (m_vm)
        m_changed = m_vm->PropertyChanged.connect([this](const QString&) { refresh(); });
    refresh();
}

UpdaterDetails::~UpdaterDetails() = default;

void UpdaterDetails::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    m_availableAtLoad = m_vm && m_vm->IsUpdateAvailable();
    refresh();
    const bool allowed = !m_policies || (m_policies->IsAutomaticUpdateCheckEnabled() && m_policies->IsUpdateCheckEnabled());
    if (allowed)
        Check();
}

void UpdaterDetails::refresh()
{
    const bool disabled = m_policies && !m_policies->IsUpdateCheckEnabled();
    m_disabledNotice->setVisible(disabled);
    m_section->setVisible(!disabled);
    const bool available = m_vm && m_vm->IsUpdateAvailable();
    const bool checking = m_vm && m_vm->CheckingForUpdate();
    const bool installing = m_vm && m_vm->CurrentlyInstalling();
    m_availablePanel->setVisible(available);
    m_noUpdatePanel->setVisible(!available);
    m_check->setVisible(!m_availableAtLoad);
    m_check->setEnabled(m_vm && !checking);
    m_checkRing->setVisible(checking);
    m_checkRing->SetIsActive(checking);
    m_upToDate->setVisible(m_vm && m_vm->IsUpToDate());
    const NText error = m_vm ? m_vm->LastErrorMessage() : NText();
    m_errorPanel->setVisible(error.has_value());
    m_errorText->setText(error.value_or(QString()));
    m_installRing->setVisible(installing);
    m_installRing->SetIsActive(installing);
    m_install->setEnabled(m_vm && !installing);
}

void UpdaterDetails::Check()
{
    if (m_vm)
        fireAndForget(m_vm->CheckForUpdates(true));
}

void UpdaterDetails::Install()
{
    if (!m_vm)
        return;
    // The settings window goes; the main window shows the install overlay.
    QWidget* host = window();
    App* app = App::Current();
    if (host && host != this && (!app || host != app->GetMainWindow()))
        host->close();
    QPointer<UpdaterDetails> self(this);
    auto vm = m_vm;
    auto messages = m_messages;
    fireAndForget([](std::shared_ptr<UpdaterViewModel> vm, QPointer<UpdaterDetails> self,
                     std::shared_ptr<IMessageBoxService> messages) -> QCoro::Task<void> {
        // The window that offered the install is closed by now: a failed install is told in the main window.
        std::optional<QString> failure;
        // Temporaries stay out of co_await expressions: g++ 12 destroys them twice.
        auto installing = vm->InstallUpdate([&failure](const QString& text) { failure = text; }, [] {
            if (App* app = App::Current())
                app->ExitProcess(0);
        });
        co_await std::move(installing);
        if (self)
            self->m_installRing->SetIsIndeterminate(true);
        if (failure && messages) {
            auto shown = messages->Show(*failure);
            co_await std::move(shown);
        }
    }(vm, self, messages));
}

void UpdaterDetails::OpenDownloadPage()
{
    const QUrl url = OnlineAddresses::FromBuild().DownloadPage();
    if (url.isEmpty())
        return;
    if (m_launcher)
        fireAndForget(m_launcher->OpenWebsiteStatic(url));
    else
        QDesktopServices::openUrl(url);
}

} // namespace vanrik
