#include "platform/SecretStorage.h"
#include "utility/Errors.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;

TEST(SecretStorageTest, UnreadableSecretsAreEmptyUnlessTheCallerAsksForTheFailure)
{
    QTemporaryDir dir;
    SecretStorage storage{DataProtection(dir.filePath(QStringLiteral("user.key")))};
    const QString stored = QString::fromLatin1(storage.EncryptSecret(QStringLiteral("geheim")).toBase64());
    EXPECT_EQ(storage.DecryptSecretBase64(stored, true), QStringLiteral("geheim"));

    for (const QString& blank : {QString(), QStringLiteral(""), QStringLiteral("  \t")})
        EXPECT_EQ(storage.DecryptSecretBase64(blank, true), QString());
    // Not Base64 at all: empty, even when failures are asked for.
    EXPECT_EQ(storage.DecryptSecretBase64(QStringLiteral("not base64!"), true), QString());
    // Base64 of bytes nobody protected: empty, or the failure when asked for.
    const QString foreign = QString::fromLatin1(QByteArray("bytes of another kind").toBase64());
    EXPECT_EQ(storage.DecryptSecretBase64(foreign, false), QString());
    EXPECT_THROW(storage.DecryptSecretBase64(foreign, true), VanrikError);

    // Protected under another user's key: the same.
    QTemporaryDir other;
    SecretStorage otherUser{DataProtection(other.filePath(QStringLiteral("user.key")))};
    EXPECT_EQ(otherUser.DecryptSecretBase64(stored, false), QString());
    EXPECT_THROW(otherUser.DecryptSecret(QByteArray::fromBase64(stored.toLatin1()), true), VanrikError);
}
