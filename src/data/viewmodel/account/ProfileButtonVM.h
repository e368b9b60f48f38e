#pragma once

#include "data/model/VanrikImage.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <memory>

namespace vanrik {

class IAppSettings;
class IAvatarService;
class ILoginService;
class IUserRegion;

// The profile button's view of the sign-in and the account picture. It follows the long-lived services through
// weak subscriptions, so they never keep a discarded button's model alive.
class ProfileButtonVM : public ViewModelBase
{
    struct Token
    {
    };

public:
    static constexpr const char* LoggedInProperty = "LoggedIn";
    static constexpr const char* LoginMailProperty = "LoginMail";
    static constexpr const char* UserNameProperty = "UserName";
    static constexpr const char* CountryProperty = "Country";
    static constexpr const char* AvatarProperty = "Avatar";
    static constexpr const char* LoadingInProgressProperty = "LoadingInProgress";
    static constexpr const char* ShowRefreshButtonProperty = "ShowRefreshButton";
    static constexpr const char* ShowRefreshButtonAndLoggedInProperty = "ShowRefreshButtonAndLoggedIn";

    // The avatar service and the region may be none (no picture; "de-DE").
    static std::shared_ptr<ProfileButtonVM> Create(std::shared_ptr<ILoginService> login,
                                                   std::shared_ptr<IAvatarService> avatar,
                                                   std::shared_ptr<IAppSettings> settings,
                                                   std::shared_ptr<IUserRegion> region);
    ProfileButtonVM(Token, std::shared_ptr<ILoginService> login, std::shared_ptr<IAvatarService> avatar,
                    std::shared_ptr<IAppSettings> settings, std::shared_ptr<IUserRegion> region);

    bool LoggedIn() const;
    QString LoginMail() const;
    // Given and family name of the account, joined by a blank.
    QString UserName() const;
    QString Country() const;
    VanrikImagePtr Avatar() const;
    bool LoadingInProgress() const;
    bool ShowRefreshButton() const { return m_showRefreshButton; }
    void SetShowRefreshButton(bool value);
    bool ShowRefreshButtonAndLoggedIn() const { return m_showRefreshButton && LoggedIn(); }

    const std::shared_ptr<IAvatarService>& AvatarService() const { return m_avatar; }

private:
    void onLoginChanged(const QString& name);

    std::shared_ptr<ILoginService> m_login;
    std::shared_ptr<IAvatarService> m_avatar;
    std::shared_ptr<IAppSettings> m_settings;
    std::shared_ptr<IUserRegion> m_region;
    bool m_showRefreshButton = true;
    ScopedConnection m_loginChanged;
    ScopedConnection m_avatarChanged;
};

} // namespace vanrik
