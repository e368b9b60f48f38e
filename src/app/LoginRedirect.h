#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace vanrik {

// An account login ends in the browser with a "vanrik-oauth-login:" address, which the system hands to a
// new process. That process only passes the address to the instance that started the login (over the
// local socket "vanrik-oauth-callback" in the user's runtime folder) and ends.
class LoginRedirect
{
public:
    static constexpr int kConnectTimeoutMs = 2000;

    // The login address when the first argument after the program is an absolute URI with the login
    // scheme (in any case); none otherwise.
    static std::optional<QUrl> FromArguments(const QStringList& arguments);
    static QString CallbackSocketPath();
    // Writes the address as one line (UTF-8 with a byte-order mark, ended by CR LF). Never fails: with no instance
    // listening, or none that accepts in time, the redirect is dropped and the process simply ends.
    static void TryForwardCallbackViaPipe(const QUrl& uri, int timeoutMs = kConnectTimeoutMs) noexcept;
};

} // namespace vanrik
