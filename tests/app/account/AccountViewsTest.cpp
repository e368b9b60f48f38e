#include "app/controls/FlagControl.h"
#include "app/account/OpenModuleAddingView.h"
#include "app/account/ProfileButton.h"
#include "app/controls/WidgetEvidence.h"
#include "app/services/AccountFakes.h"
#include "app/services/DefaultBrowserInfo.h"
#include "app/shell/ShellFixture.h"
#include "app/account/LoginView.h"
#include "app/start/WelcomeView.h"
#include "common/LanguageScope.h"
#include "common/WaitUntil.h"
#include "data/service/ILoginService.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/viewmodel/account/ProfileButtonVM.h"
#include "platform/ISecretStorage.h"
#include "utility/IIntervalTimer.h"
#include "utility/ManualDelay.h"
#include "utility/ManualIntervalTimer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

class NoBrowser final : public IVanrikWebLauncher
{
public:
    QList<QUrl> opened;
    QCoro::Task<void> OpenWebsiteStatic(QUrl uri) override
    {
        opened.append(uri);
        co_return;
    }
};

QByteArray portrait()
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(QColor(0x2b, 0x6c, 0xb0));
    QPainter p(&image);
    p.setBrush(QColor(0xf2, 0xc0, 0x9b));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(20, 10, 24, 24));
    p.drawEllipse(QRect(10, 38, 44, 40));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The whole application with a scripted account server, a Swiss user, the web API as a stand-in and hand-driven
// waits and timers.
struct AccountShell : ShellFixture
{
    std::shared_ptr<ScriptedOAuthService> oauth = std::make_shared<ScriptedOAuthService>();
    std::shared_ptr<ManualDelay> delay = std::make_shared<ManualDelay>();
    std::shared_ptr<ManualIntervalTimer> timer = std::make_shared<ManualIntervalTimer>();
    std::shared_ptr<NoBrowser> browser = std::make_shared<NoBrowser>();
    ProxyEnvironment noProxy;
    StandInHttpServer api;

    AccountShell()
    {
        configureMore = [this](ServiceCollection& s) {
            s.Add<IOAuthService>(ServiceLifetime::Singleton, [o = oauth](ServiceResolver&) { return o; });
            s.Add<IDelay>(ServiceLifetime::Singleton, [d = delay](ServiceResolver&) { return d; });
            s.Add<IIntervalTimer>(ServiceLifetime::Singleton, [t = timer](ServiceResolver&) { return t; });
            s.Add<IVanrikWebLauncher>(ServiceLifetime::Singleton, [b = browser](ServiceResolver&) { return b; });
            s.Add<DefaultBrowserInfo>(ServiceLifetime::Singleton, [](ServiceResolver&) {
                return std::make_shared<DefaultBrowserInfo>(nullLogger(), [] { return NText(QStringLiteral("firefox.desktop")); },
                                                            QStringList());
            });
        };
        // A Swiss installation, as its administrator set it.
        policies->region = QStringLiteral("de-CH");
        api.SetReply(QStringLiteral("/avatar"), CannedReply::Text(200, "OK", portrait(), "image/png"));
        api.SetReply(QStringLiteral("/api/renewApiClient"), CannedReply::Text(403, "Forbidden"));
        oauth->picture = api.Url(QStringLiteral("/avatar")).toString();
    }

    // Signed in in the browser as Erika Muster, or nobody.
    void start(bool signedIn)
    {
        create();
        skipFirstRun();
        auto s = settings();
        s->Set(QStringLiteral("ApiEndpoint"), api.Url(QStringLiteral("/")).toString().chopped(1));
        s->Set(QStringLiteral("LastTimeDisclaimerAccepted"),
               std::optional<DateTimeOffset>(DateTimeOffset::fromQDateTime(QDateTime::currentDateTime())));
        if (signedIn) {
            auto secrets = AppServices::Require<ISecretStorage>();
            s->Set(QStringLiteral("LoginMail"), QStringLiteral("erika.muster@example.org"));
            s->Set(QStringLiteral("LoginToken"),
                   QStringLiteral("oauth:") + QString::fromLatin1(secrets->EncryptSecret(QStringLiteral("access-1")).toBase64()));
            s->Set(QStringLiteral("LoginExpiration"),
                   std::optional<DateTimeOffset>(DateTimeOffset::fromQDateTime(QDateTime::currentDateTime().addDays(1))));
            s->Set(QStringLiteral("LastFirstName"), QStringLiteral("Erika"));
            s->Set(QStringLiteral("LastLastName"), QStringLiteral("Muster"));
        } else {
            s->Set(QStringLiteral("LoginToken"), QString());
        }
        launch();
        ASSERT_TRUE(waitUntil([this] { return startPage() && startPage()->IsReady(); }));
        window()->resize(1180, 760);
    }
    ProjectView* startPage() const { return qobject_cast<ProjectView*>(window()->ContentFrame()->Content()); }
    LoginView* loginPage() const { return qobject_cast<LoginView*>(window()->ContentFrame()->Content()); }
};

// The window with the open flyout painted below its button, where it pops up on a screen large enough (the
// offscreen screen is smaller than the window and would push it aside).
bool saveWithFlyout(QWidget& window, QWidget& anchor, QMenu& menu, const QString& name)
{
    QCoreApplication::sendPostedEvents();
    const QPixmap flyout = menu.grab();
    const QPoint at = anchor.mapTo(&window, QPoint(anchor.width() - flyout.width(), anchor.height()));
    const QPixmap base = window.grab();
    QImage shot(QSize(base.width(), std::max(base.height(), at.y() + flyout.height() + 8)), QImage::Format_ARGB32);
    shot.fill(window.palette().window().color());
    QPainter p(&shot);
    p.drawPixmap(0, 0, base);
    p.drawPixmap(at, flyout);
    p.end();
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    dir.mkpath(QStringLiteral("evidence"));
    return shot.save(dir.filePath(QStringLiteral("evidence/%1.png").arg(name)));
}

} // namespace

TEST(AccountViewsTest, TheStartPageShowsTheSignedInAccountWithItsPictureAndMenu)
{
    AccountShell f;
    f.start(true);
    ProfileButton* profile = f.startPage()->Profile();
    ASSERT_TRUE(profile);
    ASSERT_TRUE(waitUntil([&] { return profile->Picture()->isVisible(); }));
    EXPECT_FALSE(profile->Placeholder()->isVisible());
    EXPECT_EQ(profile->UserNameText()->text(), QStringLiteral("Erika Muster"));
    EXPECT_EQ(profile->MailText()->text(), QStringLiteral("erika.muster@example.org"));
    EXPECT_TRUE(profile->FlagArea()->isVisible());
    EXPECT_TRUE(profile->Flag()->IsSwissFlag());
    EXPECT_EQ(f.oauth->pictureTokens, QStringList{QStringLiteral("access-1")});
    // The renewal found the account token far from its expiry: the web API heard only the picture request.
    EXPECT_TRUE(f.api.RequestsTo(QStringLiteral("/api/renewApiClient")).isEmpty());

    QTest::mouseClick(profile, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return profile->Flyout()->isVisible(); }));
    EXPECT_FALSE(profile->SignInItem()->isVisible());
    EXPECT_TRUE(profile->EditProfileItem()->isVisible());
    EXPECT_TRUE(profile->RefreshItem()->isVisible());
    EXPECT_TRUE(profile->SignOutItem()->isVisible());
    EXPECT_TRUE(saveWithFlyout(*f.window(), *profile, *profile->Flyout(), QStringLiteral("profile-button-menu")));
    {
        InterfaceLanguage english(QLocale::English);
        QWidget host;
        auto* row = new QHBoxLayout(&host);
        auto* translated = new ProfileButton(AppServices::Require<ProfileButtonVM>(), nullptr, nullptr, nullptr, &host);
        row->addStretch(1);
        row->addWidget(translated, 0, Qt::AlignTop);
        host.resize(420, 80);
        host.show();
        QTest::mouseClick(translated, Qt::LeftButton);
        EXPECT_TRUE(saveWithFlyout(host, *translated, *translated->Flyout(), QStringLiteral("profile-button-menu-en")));
        translated->Flyout()->hide();
    }
    profile->Flyout()->hide();

    // The account item opens the account page already signed in; the stand-in gives no link, so the plain page.
    runSync(profile->EditProfile());
    ASSERT_EQ(f.browser->opened.size(), 1);
    EXPECT_EQ(f.browser->opened[0].path(), QStringLiteral("/link/account"));
    EXPECT_TRUE(f.boxes->boxes.empty());
    // Without an address of the web service the action fails: logged, and one message says so.
    f.settings()->Set(QStringLiteral("ApiEndpoint"), QString());
    runSync(profile->EditProfile());
    EXPECT_EQ(f.browser->opened.size(), 1);
    ASSERT_EQ(f.boxes->boxes.size(), 1u);
    EXPECT_EQ(f.boxes->boxes[0].message, qtTrId("ProfileButton_ActionFailed"));
    EXPECT_TRUE(f.logged(QStringLiteral("The account action failed.")));
    f.settings()->Set(QStringLiteral("ApiEndpoint"), f.api.Url(QStringLiteral("/")).toString().chopped(1));

    // Signing out: the picture goes with the sign-in.
    profile->SignOutItem()->trigger();
    ASSERT_TRUE(waitUntil([&] { return profile->Placeholder()->isVisible(); }));
    EXPECT_FALSE(profile->MailText()->isVisible());
    EXPECT_TRUE(profile->SignInItem()->isVisible());
    EXPECT_FALSE(AppServices::Require<ILoginService>()->LoggedIn());
}

TEST(AccountViewsTest, TheSignInPageWaitsForTheBrowserAndACancelLeavesNoError)
{
    AccountShell f;
    f.start(false);
    ProfileButton* profile = f.startPage()->Profile();
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->Placeholder()->isVisible());
    QTest::mouseClick(profile, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return profile->Flyout()->isVisible(); }));
    EXPECT_TRUE(profile->SignInItem()->isVisible());
    EXPECT_FALSE(profile->SignOutItem()->isVisible());
    EXPECT_TRUE(saveWithFlyout(*f.window(), *profile, *profile->Flyout(), QStringLiteral("profile-button-signed-out")));
    profile->SignInItem()->trigger();
    ASSERT_TRUE(waitUntil([&] { return f.loginPage() != nullptr; }));
    EXPECT_TRUE(f.logged(QStringLiteral("Navigating to Login")));
    LoginView* page = f.loginPage();
    EXPECT_TRUE(page->RegisterSection()->isVisible());
    EXPECT_TRUE(page->MailBox()->text().isEmpty());
    EXPECT_FALSE(page->LegacyPanel()->isVisible());
    EXPECT_FALSE(page->ViewerSection()->isVisible());
    EXPECT_FALSE(page->QuilletSection()->isVisible());

    f.oauth->waitForRelease = true;
    QTest::mouseClick(page->BrowserButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return f.oauth->Waiting(); }));
    EXPECT_TRUE(page->WaitingPanel()->isVisible());
    EXPECT_TRUE(page->WaitingText()->text().contains(QStringLiteral("Firefox")));
    EXPECT_FALSE(page->BrowserButton()->isEnabled());
    EXPECT_FALSE(page->MailBox()->isEnabled());
    ASSERT_TRUE(saveEvidence(*f.window(), QStringLiteral("login-view-waiting")));

    QTest::mouseClick(page->CancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->LoginNotInProgress(); }));
    EXPECT_TRUE(page->ErrorMessage().isEmpty());
    EXPECT_FALSE(page->ErrorArea()->isVisible());
    EXPECT_FALSE(page->WaitingPanel()->isVisible());
    EXPECT_TRUE(page->BrowserButton()->isEnabled());
    EXPECT_TRUE(page->MailBox()->isEnabled());
    EXPECT_TRUE(page->PasswordBox()->isEnabled());

    // A browser sign-in that fails on its own says so.
    f.oauth->waitForRelease = false;
    QTest::mouseClick(page->BrowserButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->LoginNotInProgress() && !page->ErrorMessage().isEmpty(); }));
    EXPECT_EQ(page->ErrorMessage(), qtTrId("LoginView_ErrorConnectionFailed"));

    // The folded panel: Enter in the password box signs in with e-mail and password (refused here).
    f.api.SetReply(QStringLiteral("/api/registerApiClient"), CannedReply::Text(403, "Forbidden"));
    QTest::mouseClick(page->LegacyToggle(), Qt::LeftButton);
    EXPECT_TRUE(page->LegacyPanel()->isVisible());
    QTest::keyClicks(page->MailBox(), QStringLiteral("erika@example.org"));
    QTest::keyClicks(page->PasswordBox(), QStringLiteral("falsch"));
    QTest::keyClick(page->PasswordBox(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->ErrorMessage() == qtTrId("LoginView_ErrorInvalidCredentials"); }));
    EXPECT_EQ(f.api.RequestsTo(QStringLiteral("/api/registerApiClient")).size(), 1);
    ASSERT_TRUE(saveEvidence(*f.window(), QStringLiteral("login-view-legacy-error")));

    runSync(page->Button_Register());
    ASSERT_EQ(f.browser->opened.size(), page->RegisterAddress().isEmpty() ? 0 : 1);
    // A build without the website's address cannot register: one message says so.
    EXPECT_EQ(f.boxes->boxes.size(), page->RegisterAddress().isEmpty() ? 1u : 0u);
}

TEST(AccountViewsTest, TheWelcomePagesSignInGoesOnToTheStartPageOnceSignedIn)
{
    AccountShell f;
    f.create();
    auto s = f.settings();
    s->Set(QStringLiteral("ApiEndpoint"), f.api.Url(QStringLiteral("/")).toString().chopped(1));
    s->Set(QStringLiteral("LastVersionDisclaimerAccepted"), Version(99, 0, 0, 0));
    s->Set(QStringLiteral("LoginToken"), QString());
    f.launch();
    ASSERT_EQ(f.shownPage(), QStringLiteral("WelcomeView"));
    auto* welcome = qobject_cast<WelcomeView*>(f.window()->ContentFrame()->Content());
    ASSERT_TRUE(welcome);
    QTest::mouseClick(welcome->SignInButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return f.loginPage() != nullptr; }));
    LoginView* page = f.loginPage();
    f.oauth->login = OAuthTokenResult{QStringLiteral("access-3"), QStringLiteral("refresh-3"),
                                      DateTimeOffset::fromQDateTime(QDateTime::currentDateTime().addSecs(3600)),
                                      QStringLiteral("erika.muster@example.org"), QStringLiteral("Erika"),
                                      QStringLiteral("Muster")};
    QTest::mouseClick(page->BrowserButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->ModuleAddingView() != nullptr; }));
    for (int i = 0; i < OpenModuleAddingView::kSteps; ++i)
        f.timer->Fire();
    f.delay->advance(std::chrono::milliseconds(7000));
    // The start chain goes on where the welcome page left it: to the start page, signed in.
    ASSERT_TRUE(waitUntil([&] { return f.startPage() != nullptr; }));
    EXPECT_TRUE(AppServices::Require<ILoginService>()->LoggedIn());
}

TEST(AccountViewsTest, AfterABrowserSignInTheModulesFillAndThePageGoesBack)
{
    AccountShell f;
    f.start(false);
    f.startPage()->NavigateToLogin();
    ASSERT_TRUE(waitUntil([&] { return f.loginPage() != nullptr; }));
    LoginView* page = f.loginPage();
    f.oauth->login = OAuthTokenResult{QStringLiteral("access-2"), QStringLiteral("refresh-2"),
                                      DateTimeOffset::fromQDateTime(QDateTime::currentDateTime().addSecs(3600)),
                                      QStringLiteral("erika.muster@example.org"), QStringLiteral("Erika"),
                                      QStringLiteral("Muster")};
    QTest::mouseClick(page->BrowserButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->ModuleAddingView() != nullptr; }));
    OpenModuleAddingView* modules = page->ModuleAddingView();
    EXPECT_TRUE(modules->isVisible());
    EXPECT_EQ(f.timer->IntervalMs(), 70);
    ASSERT_TRUE(saveEvidence(*f.window(), QStringLiteral("login-view-modules")));
    for (int i = 0; i < OpenModuleAddingView::kSteps; ++i)
        f.timer->Fire();
    EXPECT_EQ(modules->Progress(), 100);
    EXPECT_FALSE(f.timer->IsRunning());
    EXPECT_EQ(modules->parentWidget(), nullptr);
    EXPECT_EQ(f.shownPage(), QStringLiteral("LoginView"));

    f.delay->advance(std::chrono::milliseconds(7000));
    ASSERT_TRUE(waitUntil([&] { return f.startPage() != nullptr; }));
    auto login = AppServices::Require<ILoginService>();
    EXPECT_TRUE(login->LoggedIn());
    EXPECT_FALSE(login->UsesLegacyLogin());
    ASSERT_TRUE(f.startPage()->Profile());
    EXPECT_EQ(f.startPage()->Profile()->UserNameText()->text(), QStringLiteral("Erika Muster"));
}

TEST(AccountViewsTest, TheLegacyReminderLeadsToTheSignInPageOrGoesAway)
{
    AccountShell f;
    f.create();
    f.skipFirstRun();
    auto s = f.settings();
    s->Set(QStringLiteral("LoginMail"), QStringLiteral("erika@example.org"));
    s->Set(QStringLiteral("LoginToken"), QString::fromLatin1(
                                             AppServices::Require<ISecretStorage>()->EncryptSecret(QStringLiteral("t")).toBase64()));
    s->Set(QStringLiteral("LoginExpiration"),
           std::optional<DateTimeOffset>(DateTimeOffset::fromQDateTime(QDateTime::currentDateTime().addDays(90))));
    s->Set(QStringLiteral("LastTimeDisclaimerAccepted"),
           std::optional<DateTimeOffset>(DateTimeOffset::fromQDateTime(QDateTime::currentDateTime())));
    f.launch();
    ASSERT_TRUE(waitUntil([&] { return f.startPage() && f.startPage()->IsReady(); }));
    QWidget* reminder = f.startPage()->LegacySignInReminder();
    EXPECT_TRUE(reminder->isVisible());
    QTest::mouseClick(reminder->findChild<QPushButton*>(QStringLiteral("LegacySignInAgain")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return f.loginPage() != nullptr; }));
    // A returning user sees the address and no offer to register.
    EXPECT_EQ(f.loginPage()->MailBox()->text(), QStringLiteral("erika@example.org"));
    EXPECT_FALSE(f.loginPage()->RegisterSection()->isVisible());
    f.window()->ContentFrame()->GoBack();
    ASSERT_TRUE(waitUntil([&] { return f.startPage() && f.startPage()->LegacySignInReminder()->isVisible(); }));
    reminder = f.startPage()->LegacySignInReminder();
    QTest::mouseClick(reminder->findChild<QPushButton*>(QStringLiteral("LegacySignInDismiss")), Qt::LeftButton);
    EXPECT_FALSE(reminder->isVisible());
    EXPECT_TRUE(s->LegacyLoginReminderDismissed());
}

TEST(AccountViewsTest, TheModuleViewRunsLongerWhileRemoving)
{
    auto timer = std::make_shared<ManualIntervalTimer>();
    auto delay = std::make_shared<ManualDelay>();
    QWidget host;
    auto* view = new OpenModuleAddingView(timer, delay, &host);
    view->SetRemovingModule(true);
    EXPECT_EQ(timer->IntervalMs(), 100);
    EXPECT_EQ(view->DurationSeconds(), 10);
    EXPECT_EQ(view->Text(), qtTrId("OpenModuleAddingView_RemovingText"));
    bool closed = false;
    auto closing = [](OpenModuleAddingView* v, bool& done) -> QCoro::Task<void> {
        auto waiting = v->AwaitClosing();
        co_await std::move(waiting);
        done = true;
    }(view, closed);
    delay->advance(std::chrono::milliseconds(9999));
    QCoreApplication::processEvents();
    EXPECT_FALSE(closed);
    delay->advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(waitUntil([&] { return closed; }, 5000));
    delete view;
}

TEST(AccountViewsTest, TheFlagAreaIsCollapsedForGermanyOnly)
{
    EXPECT_FALSE(ProfileButton::VisibileIfNotGerman(QStringLiteral("de-DE")));
    EXPECT_TRUE(ProfileButton::VisibileIfNotGerman(QStringLiteral("de-CH")));
    EXPECT_TRUE(ProfileButton::VisibileIfNotGerman(QString()));
}
