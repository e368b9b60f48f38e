#include "platform/SecretStorage.h"
#include "common/TestSupport.h"
#include "utility/Errors.h"
#include "utility/MemoryLogger.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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

TEST(DataProtectionTest, AKeyFileOthersCouldReachIsReplacedNotUsed)
{
    enum class Exposure { GroupReadable, OthersReadable, OtherOwner, Link };
    for (const Exposure exposure : {Exposure::GroupReadable, Exposure::OthersReadable, Exposure::OtherOwner, Exposure::Link}) {
        test::TempXdg xdg;
        const QString keyFile = xdg.file(QStringLiteral("user.key"));
        auto log = std::make_shared<MemoryLogger>();
        SecretStorage storage{DataProtection(keyFile, log)};
        const QByteArray old = storage.EncryptSecret(QStringLiteral("token-abc"));
        QFile original(keyFile);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray oldKey = original.readAll();
        original.close();

        const QByteArray path = QFile::encodeName(keyFile);
        const QString target = xdg.file(QStringLiteral("elsewhere.key"));
        switch (exposure) {
        case Exposure::GroupReadable: ASSERT_EQ(::chmod(path.constData(), 0640), 0); break;
        case Exposure::OthersReadable: ASSERT_EQ(::chmod(path.constData(), 0604), 0); break;
        case Exposure::OtherOwner:
            if (::geteuid() != 0)
                continue; // only the administrator can give a file away
            ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
            break;
        case Exposure::Link:
            ASSERT_TRUE(QFile::rename(keyFile, target));
            ASSERT_TRUE(QFile::link(target, keyFile));
            break;
        }

        // Secrets under the exposed key read as absent; the next protect makes a new, private key.
        EXPECT_EQ(storage.DecryptSecret(old), QString()) << int(exposure);
        EXPECT_TRUE(log->contains(QStringLiteral("is not private to this user"))) << int(exposure);
        const QByteArray fresh = storage.EncryptSecret(QStringLiteral("token-new"));
        EXPECT_EQ(storage.DecryptSecret(fresh), QStringLiteral("token-new"));
        EXPECT_EQ(storage.DecryptSecret(old), QString());

        struct stat info {};
        ASSERT_EQ(::lstat(path.constData(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode)) << int(exposure);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << int(exposure);
        EXPECT_EQ(info.st_uid, ::geteuid());
        QFile replaced(keyFile);
        ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
        EXPECT_NE(replaced.readAll(), oldKey);
        if (exposure == Exposure::Link) {
            QFile linked(target);
            ASSERT_TRUE(linked.open(QIODevice::ReadOnly));
            EXPECT_EQ(linked.readAll(), oldKey); // the link's target is left alone
        }
        EXPECT_TRUE(QDir(xdg.path()).entryList({QStringLiteral("user.key.tmp*")}, QDir::Files | QDir::Hidden).isEmpty());
    }
}
