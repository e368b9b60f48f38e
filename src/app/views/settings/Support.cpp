#include "app/views/settings/Support.h"

#include "app/AppServices.h"
#include "app/controls/PageLayout.h"
#include "app/views/ModalPopupWindow.h"
#include "platform/IPolicySettingsService.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vanrik {

Support::Support(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("Support"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(PageLayout::Heading(qtTrId("Support_Title"), this, 1.3));

    const auto policies = AppServices::Get<IPolicySettingsService>();
    auto* message = new QLabel(this);
    message->setObjectName(QStringLiteral("SupportMessage"));
    message->setWordWrap(true);
    message->setTextFormat(Qt::PlainText);
    const NText text = policies ? policies->SupportMessage() : std::nullopt;
    message->setText(text && !text->trimmed().isEmpty() ? *text : qtTrId("Support_NoMessage"));
    layout->addWidget(message);

    auto* states = new QFormLayout();
    states->setObjectName(QStringLiteral("PolicyStates"));
    auto row = [&](const char* key, bool on) {
        auto* value = new QLabel(on ? qtTrId("Support_On") : qtTrId("Support_Off"), this);
        states->addRow(qtTrId(key), value);
    };
    if (policies) {
        row("Support_Telemetry", policies->IsTelemetryEnabled());
        row("Support_CrashReporting", policies->IsCrashReportingEnabled());
        row("Support_UserNotifications", policies->IsUserNotificationChannelEnabled());
        row("Support_NewsFeed", policies->IsNewsFeedEnabled());
        row("Support_ReleaseNotes", policies->AreReleaseNotesEnabled());
        row("Support_UpdateCheck", policies->IsUpdateCheckEnabled());
        row("Support_AutomaticUpdateCheck", policies->IsAutomaticUpdateCheckEnabled());
    }
    layout->addLayout(states);
    layout->addStretch(1);
    connect(this, &Page::Loaded, this, [this] { ModalPopupWindow::SetTitle(this, qtTrId("Support_Title")); });
}

Support::~Support() = default;

} // namespace vanrik
