#include "platform/SecretStorage.h"
#include "common/TestSupport.h"
#include "utility/Errors.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vanrik;

TEST(DataProtectionTest, ProtectsForThisUsersKeyOnly)
{
    test::TempXdg xdg;
    SecretStorage storage;
    const QString secret = QStringLiteral("pässwort-123");
    const QByteArray protectedBytes = storage.EncryptSecret(secret);
    EXPECT_FALSE(protectedBytes.contains(secret.toUtf8()));
    EXPECT_NE(storage.EncryptSecret(secret), protectedBytes); // a new nonce every time
    EXPECT_EQ(storage.DecryptSecret(protectedBytes), secret);
    EXPECT_EQ(storage.DecryptSecretBase64(QString::fromLatin1(protectedBytes.toBase64())), secret);

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(DataProtection::DefaultKeyFile()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Another user's key, or altered bytes, do not unprotect.
    SecretStorage other{DataProtection(xdg.file(QStringLiteral("other.key")))};
    other.EncryptSecret(QString());
    EXPECT_EQ(other.DecryptSecret(protectedBytes), QString());
    EXPECT_THROW(other.DecryptSecret(protectedBytes, true), FormatError);
    QByteArray altered = protectedBytes;
    altered[20] = char(altered[20] ^ 1);
    EXPECT_EQ(storage.DecryptSecret(altered), QString());
    EXPECT_EQ(storage.DecryptSecretBase64(QStringLiteral("not base64!")), QString());
    EXPECT_EQ(storage.DecryptSecretBase64(QStringLiteral("  ")), QString());
}
