#pragma once

#include <QString>
#include <QUrl>

namespace vanrik {

// The fixed names of the account login's redirect channels.
class OAuthConstants
{
public:
    // Registered with the desktop so that the browser starts the program with the redirect; the process entry
    // compares it without regard to case.
    static inline const QString UriScheme = QStringLiteral("vanrik-oauth-login");
    // Redirect of the URI-scheme channel, and the redirect address refresh and user info are made with.
    static inline const QString CustomSchemeRedirectUri = QStringLiteral("vanrik-oauth-login://vanrik-callback");
    // Path of the loopback redirect address.
    static inline const QString CallbackPath = QStringLiteral("/vanrik-callback");
    // The local socket of the waiting login, in the user's runtime folder.
    static inline const QString PipeName = QStringLiteral("vanrik-oauth-callback");

    // Hands the redirect to the process that waits for it; never fails (see LoginRedirect).
    static void TryForwardCallbackViaPipe(const QUrl& address);
};

} // namespace vanrik
