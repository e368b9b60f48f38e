#include "app/start/DisclaimerView.h"

#include "app/App.h"
#include "app/AppServices.h"
#include "app/OpenProjectHelper.h"
#include "app/controls/UnconfiguredLink.h"
#include "app/navigation/Frame.h"
#include "app/windows/MainWindow.h"
#include "data/service/DisclaimerViewPageParameter.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/PageParameterHelpers.h"
#include "data/settings/IAppSettings.h"
#include "utility/FireAndForget.h"
#include "utility/IClock.h"
#include "utility/WebAddress.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace vanrik {

DisclaimerView::DisclaimerView(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("DisclaimerView"));
    m_settings = AppServices::Get<IAppSettings>();
    m_messages = AppServices::Get<IMessageBoxService>();
    m_clock = AppServices::Get<IClock>();
    if (!m_clock)
        m_clock = systemClock();

    auto* title = new QLabel(qtTrId("DisclaimerView_Title"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    title->setFont(titleFont);
    auto* body = new QLabel(qtTrId("DisclaimerView_Text"), this);
    body->setObjectName(QStringLiteral("DisclaimerText"));
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* help = new QPushButton(qtTrId("DisclaimerView_Help"), this);
    help->setObjectName(QStringLiteral("HelpLink"));
    help->setFlat(true);
    connect(help, &QPushButton::clicked, this, [this] {
        const QUrl url = HelpUrl();
        if (url.isValid())
            QDesktopServices::openUrl(url);
    });
    UnconfiguredLink::Apply(help, !HelpUrl().isEmpty());

    m_buttons = new QWidget(this);
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    m_decline = new QPushButton(qtTrId("DisclaimerView_Decline"), m_buttons);
    m_decline->setObjectName(QStringLiteral("DeclineButton"));
    m_decline->setFlat(true);
    m_accept = new QPushButton(qtTrId("DisclaimerView_Accept"), m_buttons);
    m_accept->setObjectName(QStringLiteral("AcceptButton"));
    m_accept->setDefault(true);
    row->addWidget(m_decline);
    row->addStretch(1);
    row->addWidget(m_accept);
    connect(m_accept, &QPushButton::clicked, this, [this] { fireAndForget(Accept()); });
    connect(m_decline, &QPushButton::clicked, this, [this] { Decline(); });
    m_buttons->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(48, 32, 48, 32);
    column->setSpacing(16);
    column->addStretch(1);
    column->addWidget(title);
    column->addWidget(body);
    column->addWidget(help, 0, Qt::AlignLeft);
    column->addSpacing(16);
    column->addWidget(m_buttons);
    column->addStretch(2);
}

void DisclaimerView::OnNavigatedTo(const NavigationEventArgs& e)
{
    std::optional<DisclaimerViewPageParameter> parameter;
    if (PageParameterHelpers::IsExpectedPageParameters(e.Parameter, parameter)) {
        m_message = parameter->Message;
        m_showButtons = true;
        m_buttons->show();
    }
    App* app = App::Current();
    if (app && m_window && m_window == app->GetMainWindow())
        app->GetMainWindow()->SetVanrikBindableTitle(QStringLiteral("vanrik") + QStringLiteral(" - ") +
                                                     qtTrId("DisclaimerView_WindowTitle"));
}

QUrl DisclaimerView::HelpUrl() const
{
    QUrl url = WebAddress::Join(m_settings ? m_settings->ApiEndpoint() : QString(), QStringLiteral("/link/help"));
    if (url.isEmpty())
        return QUrl();
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("mtm_campaign"));
    query.removeAllQueryItems(QStringLiteral("mtm_kwd"));
    query.addQueryItem(QStringLiteral("mtm_campaign"), QStringLiteral("app"));
    query.addQueryItem(QStringLiteral("mtm_kwd"), QStringLiteral("disclaimer"));
    url.setQuery(query);
    return url;
}

QCoro::Task<void> DisclaimerView::Accept()
{
    if (!m_message || !m_settings)
        co_return;
    m_settings->Set(QStringLiteral("LastTimeDisclaimerAccepted"), std::optional<DateTimeOffset>(m_clock->offsetNow()));
    m_settings->Save();
    QPointer<DisclaimerView> self(this);
    vanrik::Frame* frameNow = Frame();
    QPointer<vanrik::Frame> frame(frameNow);
    bool opened = true;
    App* app = App::Current();
    if (app && m_messages) {
        auto messages = m_messages;
        opened = co_await OpenProjectHelper::OpenProject(*m_message, *app, *messages);
    }
    if (!frame)
        co_return;
    if (opened) {
        // The project page's way back leads to the start page, not here.
        auto& stack = frame->BackStack();
        if (!stack.isEmpty() && stack.last().SourcePageType == PageType::Of<DisclaimerView>())
            stack.removeLast();
    } else if (frame->CanGoBack() && frame->CurrentSourcePageType() == PageType::Of<DisclaimerView>()) {
        frame->GoBack();
    }
}

void DisclaimerView::Decline()
{
    if (Frame() && Frame()->CanGoBack())
        Frame()->GoBack();
}

} // namespace vanrik
