#pragma once

#include "data/service/LoginAttemptResult.h"
#include "utility/NText.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <stop_token>

namespace vanrik {

// The signed-in account: its state for the views and the operations that sign in, keep the sign-in fresh and
// sign out. Raises PropertyChanged for "LoginMail", "LoggedIn" and "LoadingInProgress".
class ILoginService : public ViewModelBase
{
public:
    static constexpr const char* LoginMailProperty = "LoginMail";
    static constexpr const char* LoggedInProperty = "LoggedIn";
    static constexpr const char* LoadingInProgressProperty = "LoadingInProgress";

    ~ILoginService() override = default;
    // The e-mail address of the signed-in account; null when nobody ever signed in.
    virtual NText LoginMail() const = 0;
    // Stores the address (not saved) and announces "LoginMail" and "LoggedIn" when it changed.
    virtual void SetLoginMail(const NText& mail) = 0;
    // A login e-mail is stored.
    virtual bool LoggedIn() const = 0;
    // A browser sign-in or a sign-out is running.
    virtual bool LoadingInProgress() const = 0;
    // Signed in with e-mail and password rather than in the browser.
    virtual bool UsesLegacyLogin() const = 0;
    // An e-mail and password sign-in succeeded in this run of the program.
    virtual bool LegacyLoginSinceStart() const = 0;

    // The e-mail and password sign-in.
    virtual QCoro::Task<LoginAttemptResult> Login(QString mail, QString password) = 0;
    // The sign-in in the browser.
    virtual QCoro::Task<LoginAttemptResult> LoginWithOAuth(std::stop_token cancel) = 0;
    // Renews the stored token when it is close to its expiry; never fails.
    virtual QCoro::Task<void> RenewLoginTokenIfNeeded() = 0;
    // Signs the account out and forgets the stored sign-in; reports its own failures to the user.
    virtual QCoro::Task<void> Logout() = 0;
    // Forgets the stored sign-in (not saved).
    virtual void ClearLoginState() = 0;
};

} // namespace vanrik
