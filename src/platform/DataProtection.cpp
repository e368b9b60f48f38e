#include "platform/DataProtection.h"

#include "platform/XdgPaths.h"
#include "utility/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace vanrik {

namespace {
constexpr char kVersion = 1;
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext()
{
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        throw IOError(QStringLiteral("No cipher context could be made."));
    return ctx;
}

const unsigned char* bytesOf(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}

unsigned char* bytesOf(QByteArray& b)
{
    return reinterpret_cast<unsigned char*>(b.data());
}

// Writes the key under a temporary name and links it into place, so a reader never sees half a
// key and two processes making one at once agree on the first.
void createKeyFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray key(kKeySize, '\0');
    if (RAND_bytes(bytesOf(key), kKeySize) != 1)
        throw IOError(QStringLiteral("No random key could be made."));
    const QByteArray finalName = QFile::encodeName(path);
    const QByteArray tempName = finalName + ".tmp" + QByteArray::number(qint64(::getpid()));
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw IOError(QStringLiteral("Could not create the key file %1.").arg(path));
    const bool written = ::write(fd, key.constData(), std::size_t(key.size())) == key.size() && ::fsync(fd) == 0;
    ::close(fd);
    const bool linked = written && (::link(tempName.constData(), finalName.constData()) == 0 || errno == EEXIST);
    ::unlink(tempName.constData());
    if (!linked)
        throw IOError(QStringLiteral("Could not create the key file %1.").arg(path));
}
} // namespace

DataProtection::DataProtection(QString keyFile) : m_keyFile(std::move(keyFile)) {}

QString DataProtection::DefaultKeyFile()
{
    return XdgPaths::dataFolder() + QStringLiteral("/user.key");
}

QByteArray DataProtection::loadKey(bool create) const
{
    if (create && !QFileInfo::exists(m_keyFile))
        createKeyFile(m_keyFile);
    QFile file(m_keyFile);
    if (!file.open(QIODevice::ReadOnly))
        throw IOError(QStringLiteral("Could not read the key file %1.").arg(m_keyFile));
    const QByteArray key = file.readAll();
    if (key.size() != kKeySize)
        throw IOError(QStringLiteral("The key file %1 is damaged.").arg(m_keyFile));
    return key;
}

QByteArray DataProtection::Protect(const QByteArray& plain) const
{
    const QByteArray key = loadKey(true);
    QByteArray out(1 + kNonceSize + plain.size() + kTagSize, '\0');
    out[0] = kVersion;
    unsigned char* nonce = bytesOf(out) + 1;
    if (RAND_bytes(nonce, kNonceSize) != 1)
        throw IOError(QStringLiteral("No random nonce could be made."));

    auto ctx = newContext();
    int len = 0;
    const auto aad = bytesOf(out);
    bool ok = EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytesOf(key), nonce) == 1
        && EVP_EncryptUpdate(ctx.get(), nullptr, &len, aad, 1) == 1
        && EVP_EncryptUpdate(ctx.get(), nonce + kNonceSize, &len, bytesOf(plain), int(plain.size())) == 1
        && EVP_EncryptFinal_ex(ctx.get(), nonce + kNonceSize + len, &len) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, nonce + kNonceSize + plain.size()) == 1;
    if (!ok)
        throw IOError(QStringLiteral("The data could not be protected."));
    return out;
}

QByteArray DataProtection::Unprotect(const QByteArray& protectedBytes) const
{
    if (protectedBytes.size() < 1 + kNonceSize + kTagSize || protectedBytes[0] != kVersion)
        throw FormatError(QStringLiteral("The data could not be unprotected."));
    const QByteArray key = loadKey(false);
    const qsizetype cipherSize = protectedBytes.size() - 1 - kNonceSize - kTagSize;
    const unsigned char* nonce = bytesOf(protectedBytes) + 1;
    const unsigned char* cipher = nonce + kNonceSize;
    QByteArray tag = protectedBytes.right(kTagSize);
    QByteArray plain(cipherSize, '\0');

    auto ctx = newContext();
    int len = 0;
    bool ok = EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytesOf(key), nonce) == 1
        && EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytesOf(protectedBytes), 1) == 1
        && EVP_DecryptUpdate(ctx.get(), bytesOf(plain), &len, cipher, int(cipherSize)) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, bytesOf(tag)) == 1
        && EVP_DecryptFinal_ex(ctx.get(), bytesOf(plain) + len, &len) == 1;
    if (!ok)
        throw FormatError(QStringLiteral("The data could not be unprotected."));
    return plain;
}

} // namespace vanrik
