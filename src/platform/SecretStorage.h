#pragma once

#include "platform/DataProtection.h"
#include "platform/ISecretStorage.h"

namespace vanrik {

class SecretStorage final : public ISecretStorage
{
public:
    explicit SecretStorage(DataProtection protection = DataProtection());
    // The current user's key file; problems with it are logged here.
    explicit SecretStorage(std::shared_ptr<ILogger> logger);

    QByteArray EncryptSecret(const QString& text) override;
    QString DecryptSecret(const QByteArray& bytes, bool throwOnError = false) override;
    QString DecryptSecretBase64(const QString& base64, bool throwOnError = false) override;

private:
    DataProtection m_protection;
};

} // namespace vanrik
