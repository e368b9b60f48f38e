#pragma once

#include "app/navigation/Page.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <chrono>
#include <QUrl>
#include <memory>
#include <stop_token>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace vanrik {

class ElementDocumentationRendererHTML;
class IAppSettings;
class IDelay;
class IDocumentationGeneration;
class ILogger;
class IVanrikWebView;
class InfoBar;

// The documentation window's page, a tool of the maker's staff: shows the menu outline and the element-type
// tables, keeps the help-site login and publishes both to the help site.
class DudazaDocumentationViewer : public Page
{
    Q_OBJECT
public:
    // The setting that holds the help site's base address; without it the build's default is used.
    static constexpr const char* HelpSiteAddressSetting = "HelpSiteAddress";
    static constexpr std::chrono::milliseconds kNotificationDuration{3000};

    explicit DudazaDocumentationViewer(QWidget* parent = nullptr);
    ~DudazaDocumentationViewer() override;

    QString Username() const;
    void SetUsername(const QString& value);
    QString Password() const;
    void SetPassword(const QString& value);
    bool SuccessfullyLoggedIn() const { return m_loggedIn; }
    QUrl HelpSiteAddress() const;
    static QString DefaultHelpSiteAddress();

    QCoro::Task<void> SaveLogin();
    QCoro::Task<void> LoginTest(bool withMessages);
    QCoro::Task<void> PublishMenus();
    QCoro::Task<void> PublishElementTypes();
    // The kept part of the element-type page: up to the end of its last comment block; empty without text.
    // Fails when the page has text but no comment block, so hand-written text is never overwritten.
    static QString KeptPagePart(const NText& pageContent);

    QLineEdit* UsernameBox() const { return m_username; }
    QLineEdit* PasswordBox() const { return m_password; }
    QPushButton* SaveLoginButton() const { return m_saveLogin; }
    QPushButton* PublishMenusButton() const { return m_publishMenus; }
    QPushButton* PublishElementTypesButton() const { return m_publishTypes; }
    QTextEdit* Outline() const { return m_outline; }
    InfoBar* Notification() const { return m_bar; }
    IVanrikWebView* WebView() const { return m_webView.get(); }
    // The last tables shown in the web view.
    const QString& ElementTablesHtml() const { return m_tablesHtml; }

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;

private:
    void setLoggedIn(bool value);
    void refresh();
    void notify(const QString& message, bool error);
    QCoro::Task<void> showElementTables();
    void onLoaded();
    void onUnloaded();

    std::shared_ptr<IAppSettings> m_settings;
    std::shared_ptr<IDocumentationGeneration> m_generation;
    std::shared_ptr<ElementDocumentationRendererHTML> m_renderer;
    std::shared_ptr<IDelay> m_delay;
    std::shared_ptr<ILogger> m_logger;
    std::unique_ptr<IVanrikWebView> m_webView;
    std::shared_ptr<std::stop_source> m_notificationTimer;
    bool m_loggedIn = false;
    bool m_updating = false;
    QString m_tablesHtml;
    QLineEdit* m_username;
    QLineEdit* m_password;
    QLabel* m_loginState;
    QPushButton* m_saveLogin;
    QPushButton* m_publishMenus;
    QPushButton* m_publishTypes;
    QTextEdit* m_outline;
    InfoBar* m_bar;
};

} // namespace vanrik
