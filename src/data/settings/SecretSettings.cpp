#include "data/settings/SecretSettings.h"

#include <QByteArray>

namespace vanrik {

namespace {
bool isPassword(const QString& key)
{
    return key == QStringLiteral("ProxyPasswordEncrypted") || key == QStringLiteral("HelpPasswordEncrypted");
}

bool isToken(const QString& key)
{
    return key == QStringLiteral("LoginToken") || key == QStringLiteral("OAuthRefreshToken");
}

// The part of a token's text that names the kind of login and stays readable.
QString prefixOf(const QString& key, const QString& text)
{
    return isToken(key) && text.startsWith(SecretSettings::OAuthPrefix) ? SecretSettings::OAuthPrefix : QString();
}
} // namespace

bool SecretSettings::IsSecret(const QString& key)
{
    return isPassword(key) || isToken(key);
}

NText SecretSettings::Protect(ISecretStorage* storage, const QString& key, const QString& plainText)
{
    if (!storage)
        return std::nullopt;
    const QString prefix = prefixOf(key, plainText);
    const QString secret = isPassword(key) ? QString::fromUtf8(QByteArray::fromBase64(plainText.toLatin1()))
                                           : plainText.mid(prefix.size());
    return prefix + QString::fromLatin1(storage->EncryptSecret(secret).toBase64());
}

NText SecretSettings::Unprotect(ISecretStorage* storage, const QString& key, const QString& storedText)
{
    if (!storage)
        return std::nullopt;
    const QString prefix = prefixOf(key, storedText);
    const auto bytes = QByteArray::fromBase64Encoding(storedText.mid(prefix.size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes || bytes.decoded.isEmpty())
        return std::nullopt;
    try {
        const QString secret = storage->DecryptSecret(*bytes, true);
        return isPassword(key) ? QString::fromLatin1(secret.toUtf8().toBase64()) : prefix + secret;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace vanrik
