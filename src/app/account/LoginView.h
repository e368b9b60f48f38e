#pragma once

#include "app/account/OpenModuleAddingView.h"
#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/Page.h"
#include "utility/NText.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vanrik {

class DefaultBrowserInfo;
class IAppSettings;
class ILinkAttributionService;
class ILoginService;
class ILogger;
class IMessageBoxService;
class IVanrikWebLauncher;
class ProgressRing;

// The sign-in page: in the browser, or (folded away) with e-mail and password, and the registration of a new
// account. After a sign-in it shows the module-adding progress and then runs its caller's continuation or goes back.
class LoginView : public Page, public IWindowAwarePage, public ViewModelBase
{
    Q_OBJECT
public:
    static constexpr const char* LoginNotInProgressProperty = "LoginNotInProgress";
    static constexpr const char* OAuthLoginInProgressProperty = "OAuthLoginInProgress";
    static constexpr const char* ShowRegisterSectionProperty = "ShowRegisterSection";
    static constexpr const char* LegacyLoginExpandedProperty = "LegacyLoginExpanded";
    static constexpr const char* LoginMailProperty = "LoginMail";
    static constexpr const char* ShowViewerSectionProperty = "ShowViewerSection";
    static constexpr const char* ShowQuilletSectionProperty = "ShowQuilletSection";
    static constexpr const char* ErrorMessageProperty = "ErrorMessage";

    explicit LoginView(QWidget* parent = nullptr);
    ~LoginView() override;

    VanrikWindow* CurrentWindow() const override { return m_window; }
    void SetCurrentWindow(VanrikWindow* window) override { m_window = window; }

    bool LoginNotInProgress() const { return m_loginNotInProgress; }
    bool OAuthLoginInProgress() const { return m_oauthLoginInProgress; }
    bool ShowRegisterSection() const { return m_showRegisterSection; }
    bool LegacyLoginExpanded() const { return m_legacyLoginExpanded; }
    NText LoginMail() const { return m_loginMail; }
    void SetLoginMail(const NText& value);
    std::optional<bool> ShowViewerSection() const { return m_showViewerSection; }
    std::optional<bool> ShowQuilletSection() const { return m_showQuilletSection; }
    QString ErrorMessage() const { return m_errorMessage; }

    QCoro::Task<void> Button_LoginBrowser();
    QCoro::Task<void> Button_Login();
    void Button_ToggleLegacyLogin();
    void Button_CancelLogin();
    QCoro::Task<void> Button_Register();

    // The address the registration button opens; empty without a configured website.
    QUrl RegisterAddress() const;
    // The module-adding view shown after a sign-in; none at other times.
    OpenModuleAddingView* ModuleAddingView() const { return m_moduleView; }
    QPushButton* BrowserButton() const { return m_browserButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    QPushButton* LegacyToggle() const { return m_legacyToggle; }
    QPushButton* LoginButton() const { return m_loginButton; }
    QPushButton* RegisterButton() const { return m_registerButton; }
    QLineEdit* MailBox() const { return m_mailBox; }
    QLineEdit* PasswordBox() const { return m_passwordBox; }
    QLabel* ErrorText() const { return m_errorText; }
    QLabel* WaitingText() const { return m_waitingText; }
    QWidget* WaitingPanel() const { return m_waitingPanel; }
    QWidget* LegacyPanel() const { return m_legacyPanel; }
    QWidget* RegisterSection() const { return m_registerSection; }
    QWidget* ErrorArea() const { return m_errorArea; }
    QWidget* ViewerSection() const { return m_viewerSection; }
    QWidget* QuilletSection() const { return m_quilletSection; }

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void refresh(const QString& name);
    QCoro::Task<void> doLogin();
    QCoro::Task<void> afterLogin();
    void onUnloaded();

    std::shared_ptr<IAppSettings> m_settings;
    std::shared_ptr<ILoginService> m_login;
    std::shared_ptr<ILinkAttributionService> m_links;
    std::shared_ptr<DefaultBrowserInfo> m_browser;
    std::shared_ptr<IVanrikWebLauncher> m_launcher;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<ILogger> m_logger;
    VanrikWindow* m_window = nullptr;

    bool m_loginNotInProgress = true;
    bool m_oauthLoginInProgress = false;
    bool m_showRegisterSection = true;
    bool m_legacyLoginExpanded = false;
    NText m_loginMail;
    std::optional<bool> m_showViewerSection;
    std::optional<bool> m_showQuilletSection = false;
    QString m_errorMessage;
    std::function<void()> m_continuation;
    std::shared_ptr<std::stop_source> m_cancel;

    QPushButton* m_browserButton = nullptr;
    QWidget* m_waitingPanel = nullptr;
    QLabel* m_waitingText = nullptr;
    ProgressRing* m_waitingRing = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_legacyToggle = nullptr;
    QWidget* m_legacyPanel = nullptr;
    QLineEdit* m_mailBox = nullptr;
    QLineEdit* m_passwordBox = nullptr;
    QPushButton* m_loginButton = nullptr;
    QWidget* m_registerSection = nullptr;
    QPushButton* m_registerButton = nullptr;
    QWidget* m_errorArea = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_viewerSection = nullptr;
    QWidget* m_quilletSection = nullptr;
    QWidget* m_overlay = nullptr;
    QPointer<OpenModuleAddingView> m_moduleView;
    ScopedConnection m_selfChanged;
};

} // namespace vanrik
