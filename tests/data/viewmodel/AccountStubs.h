#pragma once

#include "data/service/IAvatarService.h"
#include "data/service/ILoginService.h"

#include <QStringList>
#include <memory>

namespace vanrik::test {

// A sign-in and an account picture that do what the test sets and note what they were asked.

class StubLogin final : public ILoginService
{
public:
    NText mail;
    NText LoginMail() const override { return mail; }
    void SetLoginMail(const NText& value) override
    {
        mail = value;
        OnPropertyChanged(LoginMailProperty);
        OnPropertyChanged(LoggedInProperty);
    }
    bool LoggedIn() const override { return mail && !mail->trimmed().isEmpty(); }
    bool LoadingInProgress() const override { return false; }
    bool legacy = false;
    bool legacySinceStart = false;
    std::shared_ptr<QStringList> calls = std::make_shared<QStringList>();
    bool UsesLegacyLogin() const override { return legacy && LoggedIn(); }
    bool LegacyLoginSinceStart() const override { return legacySinceStart; }
    QCoro::Task<LoginAttemptResult> Login(QString, QString) override { co_return LoginAttemptResult::Failed; }
    QCoro::Task<LoginAttemptResult> LoginWithOAuth(std::stop_token) override { co_return LoginAttemptResult::Failed; }
    QCoro::Task<void> RenewLoginTokenIfNeeded() override
    {
        calls->append(QStringLiteral("renew"));
        co_return;
    }
    QCoro::Task<void> Logout() override
    {
        calls->append(QStringLiteral("logout"));
        co_return;
    }
    void ClearLoginState() override { SetLoginMail(NText()); }
};

class StubAvatar final : public IAvatarService
{
public:
    VanrikImagePtr image;
    std::shared_ptr<QStringList> calls = std::make_shared<QStringList>();
    VanrikImagePtr Avatar() const override { return image; }
    QCoro::Task<void> RefreshAsync(std::stop_token) override
    {
        calls->append(QStringLiteral("avatar"));
        co_return;
    }
    QCoro::Task<void> ClearOnLogoutAsync() override { co_return; }
    void Dispose() override {}
};


} // namespace vanrik::test
