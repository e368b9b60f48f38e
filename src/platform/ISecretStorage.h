#pragma once

#include <QByteArray>
#include <QString>

namespace vanrik {

// Protects secrets (tokens, passwords) for the current user before they are stored.
class ISecretStorage
{
public:
    virtual ~ISecretStorage() = default;
    // The UTF-8 bytes of the text, protected.
    virtual QByteArray EncryptSecret(const QString& text) = 0;
    // The text; when the bytes cannot be unprotected (another user, damaged bytes) the empty text,
    // or the failure when throwOnError is set.
    virtual QString DecryptSecret(const QByteArray& bytes, bool throwOnError = false) = 0;
    // The empty text for blank input or malformed Base64, else DecryptSecret of the decoded bytes.
    virtual QString DecryptSecretBase64(const QString& base64, bool throwOnError = false) = 0;
};

} // namespace vanrik
