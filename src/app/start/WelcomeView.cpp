#include "app/start/WelcomeView.h"

#include "app/App.h"
#include "app/AppServices.h"
#include "app/account/LoginView.h"
#include "app/controls/BrandBackground.h"
#include "app/controls/Logo.h"
#include "app/navigation/Frame.h"
#include "app/navigation/FrameExtensions.h"
#include "app/windows/MainWindow.h"
#include "data/service/LoginViewPageParameter.h"
#include "data/service/PageParameterHelpers.h"
#include "data/service/WelcomeViewPageParameter.h"
#include "data/settings/IAppSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vanrik {

WelcomeView::WelcomeView(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("WelcomeView"));
    m_settings = AppServices::Get<IAppSettings>();
    // The brand graphic behind the whole page, the mark above the greeting.
    m_background = new BrandBackground(this);
    m_background->setObjectName(QStringLiteral("BrandBackground"));
    m_logo = new Logo(this);
    m_logo->setObjectName(QStringLiteral("Logo"));
    m_logo->SetShowName(false);
    m_logo->setFixedSize(96, 96);

    auto* title = new QLabel(qtTrId("WelcomeView_Title"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    auto* body = new QLabel(qtTrId("WelcomeView_Text"), this);
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignCenter);
    body->setMaximumWidth(640);
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Centred by stretches, not by an alignment: an aligned item gets its width from the size hint while the
    // column gives it the height for its full width, which cuts a wrapped text at top and bottom.
    auto* bodyRow = new QHBoxLayout();
    bodyRow->addStretch(1);
    bodyRow->addWidget(body, 100);
    bodyRow->addStretch(1);
    m_signIn = new QPushButton(qtTrId("WelcomeView_SignIn"), this);
    m_signIn->setObjectName(QStringLiteral("SignInButton"));
    m_signIn->setDefault(true);
    connect(m_signIn, &QPushButton::clicked, this, [this] { SignIn(); });
    m_continue = new QPushButton(qtTrId("WelcomeView_Continue"), this);
    m_continue->setObjectName(QStringLiteral("ContinueButton"));
    m_continue->setFlat(true);
    connect(m_continue, &QPushButton::clicked, this, [this] { ContinueWithoutSignIn(); });

    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(m_logo, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(title);
    column->addSpacing(16);
    column->addLayout(bodyRow);
    column->addSpacing(24);
    column->addWidget(m_signIn, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(m_continue, 0, Qt::AlignHCenter);
    column->addStretch(2);
}

void WelcomeView::OnNavigatedTo(const NavigationEventArgs& e)
{
    std::optional<WelcomeViewPageParameter> parameter;
    if (PageParameterHelpers::IsExpectedPageParameters(e.Parameter, parameter))
        m_continuation = parameter->Continuation;
    App* app = App::Current();
    if (app && m_window && m_window == app->GetMainWindow())
        app->GetMainWindow()->SetVanrikBindableTitle(qtTrId("WelcomeView_WindowTitle"));
}

void WelcomeView::resizeEvent(QResizeEvent* event)
{
    Page::resizeEvent(event);
    m_background->setGeometry(rect());
    m_background->lower();
}

void WelcomeView::SignIn()
{
    if (Frame())
        FrameExtensions::NavigateWithParameter<LoginView>(Frame(), LoginViewPageParameter{QString(), m_continuation});
}

void WelcomeView::ContinueWithoutSignIn()
{
    if (m_settings) {
        m_settings->Set(QStringLiteral("ShowedWelcomeScreen"), true);
        m_settings->Save();
    }
    vanrik::Frame* frame = Frame();
    if (const auto continuation = std::exchange(m_continuation, nullptr))
        continuation();
    if (frame && !frame->BackStack().isEmpty() && frame->BackStack().last().SourcePageType == PageType::Of<WelcomeView>())
        frame->BackStack().removeLast();
}

} // namespace vanrik
