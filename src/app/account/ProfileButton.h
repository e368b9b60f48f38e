#pragma once

#include "utility/Signal.h"

#include <QCoroTask>
#include <QPushButton>
#include <memory>

class QLabel;
class QMenu;
class QAction;

namespace vanrik {

class FlagControl;
class ILogger;
class IMessageBoxService;
class ProfileButtonVM;
class ProgressRing;
class WebsiteAutoLoginService;

// The account button of the start page: picture or placeholder, name, e-mail and the Swiss flag, with a menu to
// sign in, edit the profile on the website, refresh and sign out. The host shows the sign-in page and signs out.
class ProfileButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ProfileButton(QWidget* parent = nullptr);
    ProfileButton(std::shared_ptr<ProfileButtonVM> vm, std::shared_ptr<WebsiteAutoLoginService> website,
                  std::shared_ptr<IMessageBoxService> messages, std::shared_ptr<ILogger> logger,
                  QWidget* parent = nullptr);
    ~ProfileButton() override;

    // The button's content is its own layout.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The flag area is collapsed for "de-DE" only.
    static bool VisibileIfNotGerman(const QString& region);

    ProfileButtonVM* ViewModel() const { return m_vm.get(); }
    QMenu* Flyout() const { return m_flyout; }
    QAction* SignInItem() const { return m_signIn; }
    QAction* EditProfileItem() const { return m_editProfile; }
    QAction* RefreshItem() const { return m_refresh; }
    QAction* SignOutItem() const { return m_signOut; }
    QLabel* Picture() const { return m_picture; }
    QLabel* Placeholder() const { return m_placeholder; }
    QLabel* UserNameText() const { return m_userName; }
    QLabel* MailText() const { return m_mail; }
    QWidget* FlagArea() const { return m_flagArea; }
    FlagControl* Flag() const { return m_flag; }

    // The menu actions, as the items run them.
    QCoro::Task<void> EditProfile();
    QCoro::Task<void> RefreshAvatar();

Q_SIGNALS:
    // The host shows the sign-in page (the flag asks for the first-run variant; the button always passes false).
    void LoginViewRequested(bool firstRun);
    void LogoutRequested();

private:
    void build();
    void refresh();
    void toggleFlyout();
    QCoro::Task<void> guarded(QCoro::Task<void> action);

    std::shared_ptr<ProfileButtonVM> m_vm;
    std::shared_ptr<WebsiteAutoLoginService> m_website;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<ILogger> m_logger;
    QLabel* m_picture = nullptr;
    QLabel* m_placeholder = nullptr;
    QLabel* m_userName = nullptr;
    QWidget* m_flagArea = nullptr;
    FlagControl* m_flag = nullptr;
    QLabel* m_mail = nullptr;
    QLabel* m_signedOut = nullptr;
    ProgressRing* m_progress = nullptr;
    QMenu* m_flyout = nullptr;
    QAction* m_signIn = nullptr;
    QAction* m_editProfile = nullptr;
    QAction* m_refresh = nullptr;
    QAction* m_signOut = nullptr;
    ScopedConnection m_vmChanged;
};

} // namespace vanrik
