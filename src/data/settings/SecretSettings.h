#pragma once

#include "platform/ISecretStorage.h"
#include "utility/NText.h"

#include <QString>

namespace vanrik {

// The settings that hold secrets: the login tokens ("LoginToken", "OAuthRefreshToken") and the passwords
// ("ProxyPasswordEncrypted", "HelpPasswordEncrypted"). The settings service keeps their values in the clear
// in memory only and always writes them protected for the current user, whoever sets them:
// - a token "[oauth:]<token>" is stored as "[oauth:]" + Base64 of the protected UTF-8 bytes of <token>;
// - a password (a byte array, Base64 in its text form) is stored as Base64 of its protected bytes.
class SecretSettings
{
public:
    // What the text of an account login's token starts with.
    static inline const QString OAuthPrefix = QStringLiteral("oauth:");

    static bool IsSecret(const QString& key);
    // The stored text for a value's text form; none (nothing is stored) without a secret storage.
    // Raises when the value cannot be protected.
    static NText Protect(ISecretStorage* storage, const QString& key, const QString& plainText);
    // The value's text form from the stored text; none when it cannot be unprotected (another user's
    // key, a replaced key file, altered text), which reads as absent.
    static NText Unprotect(ISecretStorage* storage, const QString& key, const QString& storedText);
};

} // namespace vanrik
