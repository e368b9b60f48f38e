#include "data/viewmodel/account/ProfileButtonVM.h"

#include "data/service/IAvatarService.h"
#include "data/service/ILoginService.h"
#include "data/service/IUserRegion.h"
#include "data/settings/IAppSettings.h"
#include "utility/Errors.h"

namespace vanrik {

std::shared_ptr<ProfileButtonVM> ProfileButtonVM::Create(std::shared_ptr<ILoginService> login,
                                                         std::shared_ptr<IAvatarService> avatar,
                                                         std::shared_ptr<IAppSettings> settings,
                                                         std::shared_ptr<IUserRegion> region)
{
    auto vm = std::make_shared<ProfileButtonVM>(Token{}, std::move(login), std::move(avatar), std::move(settings),
                                                std::move(region));
    vm->m_loginChanged = vm->m_login->PropertyChanged.connectWeak(
        vm, [](ProfileButtonVM& self, const QString& name) { self.onLoginChanged(name); });
    if (vm->m_avatar) {
        vm->m_avatarChanged = vm->m_avatar->PropertyChanged.connectWeak(vm, [](ProfileButtonVM& self, const QString& name) {
            if (name == QLatin1String(IAvatarService::AvatarProperty))
                self.OnPropertyChanged(AvatarProperty);
        });
    }
    return vm;
}

ProfileButtonVM::ProfileButtonVM(Token, std::shared_ptr<ILoginService> login, std::shared_ptr<IAvatarService> avatar,
                                 std::shared_ptr<IAppSettings> settings, std::shared_ptr<IUserRegion> region)
    : m_login(std::move(login)), m_avatar(std::move(avatar)), m_settings(std::move(settings)), m_region(std::move(region))
{
    if (!m_login)
        throw ArgumentNullError(QStringLiteral("login"));
    if (!m_settings)
        throw ArgumentNullError(QStringLiteral("settings"));
}

bool ProfileButtonVM::LoggedIn() const
{
    return m_login->LoggedIn();
}

QString ProfileButtonVM::LoginMail() const
{
    return m_login->LoginMail().value_or(QString());
}

QString ProfileButtonVM::UserName() const
{
    const QString first = m_settings->Get(QStringLiteral("LastFirstName"), NText()).value_or(QString());
    const QString last = m_settings->Get(QStringLiteral("LastLastName"), NText()).value_or(QString());
    return (first + QLatin1Char(' ') + last).trimmed();
}

QString ProfileButtonVM::Country() const
{
    return m_region && m_region->Region() == QStringLiteral("de-CH") ? QStringLiteral("de-CH") : QStringLiteral("de-DE");
}

VanrikImagePtr ProfileButtonVM::Avatar() const
{
    return m_avatar ? m_avatar->Avatar() : nullptr;
}

bool ProfileButtonVM::LoadingInProgress() const
{
    return m_login->LoadingInProgress();
}

void ProfileButtonVM::SetShowRefreshButton(bool value)
{
    Set(m_showRefreshButton, value, ShowRefreshButtonProperty);
    OnPropertyChanged(ShowRefreshButtonAndLoggedInProperty);
}

void ProfileButtonVM::onLoginChanged(const QString& name)
{
    if (name == QLatin1String(ILoginService::LoggedInProperty)) {
        OnPropertyChanged(LoggedInProperty);
        OnPropertyChanged(ShowRefreshButtonAndLoggedInProperty);
        // The names and the region come with the sign-in.
        OnPropertyChanged(UserNameProperty);
        OnPropertyChanged(CountryProperty);
    } else if (name == QLatin1String(ILoginService::LoginMailProperty)) {
        OnPropertyChanged(LoginMailProperty);
    } else if (name == QLatin1String(ILoginService::LoadingInProgressProperty)) {
        OnPropertyChanged(LoadingInProgressProperty);
    }
}

} // namespace vanrik
