#include "platform/SecretStorage.h"

#include "utility/Errors.h"

namespace vanrik {

SecretStorage::SecretStorage(DataProtection protection) : m_protection(std::move(protection)) {}

SecretStorage::SecretStorage(std::shared_ptr<ILogger> logger)
    : m_protection(DataProtection::DefaultKeyFile(), std::move(logger))
{
}

QByteArray SecretStorage::EncryptSecret(const QString& text)
{
    return m_protection.Protect(text.toUtf8());
}

QString SecretStorage::DecryptSecret(const QByteArray& bytes, bool throwOnError)
{
    try {
        return QString::fromUtf8(m_protection.Unprotect(bytes));
    } catch (const VanrikError&) {
        if (throwOnError)
            throw;
        return QString();
    }
}

QString SecretStorage::DecryptSecretBase64(const QString& base64, bool throwOnError)
{
    if (base64.trimmed().isEmpty())
        return QString();
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return QString();
    return DecryptSecret(*decoded, throwOnError);
}

} // namespace vanrik
