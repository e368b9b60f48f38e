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
#include <sys/stat.h>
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

enum class KeyFileState { Missing, Usable, Unsafe };

struct KeyFile
{
    KeyFileState state = KeyFileState::Missing;
    QByteArray key;
};

// Reads the key through one descriptor opened without following links, so the checks and the bytes
// concern the same file.
KeyFile readKeyFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return {};
        if (errno == ELOOP)
            return {KeyFileState::Unsafe, {}};
        throw IOError(QStringLiteral("Could not read the key file %1.").arg(path));
    }
    struct stat info {};
    const bool statted = ::fstat(fd, &info) == 0;
    if (!statted || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        ::close(fd);
        if (!statted)
            throw IOError(QStringLiteral("Could not read the key file %1.").arg(path));
        return {KeyFileState::Unsafe, {}};
    }
    QByteArray key(kKeySize + 1, '\0');
    ssize_t total = 0;
    for (ssize_t n; total < key.size() && (n = ::read(fd, key.data() + total, std::size_t(key.size() - total))) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            throw IOError(QStringLiteral("Could not read the key file %1.").arg(path));
        }
        total += n;
    }
    ::close(fd);
    if (total != kKeySize)
        throw IOError(QStringLiteral("The key file %1 is damaged.").arg(path));
    key.truncate(kKeySize);
    return {KeyFileState::Usable, key};
}

// Writes a new key under a fresh temporary name (never through a link an attacker placed there) and
// moves it into place: a missing key is linked, so two processes making one at once agree on the first;
// an unsafe one is replaced by a rename.
void createKeyFile(const QString& path, bool replace)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray key(kKeySize, '\0');
    QByteArray suffix(8, '\0');
    if (RAND_bytes(bytesOf(key), kKeySize) != 1 || RAND_bytes(bytesOf(suffix), int(suffix.size())) != 1)
        throw IOError(QStringLiteral("No random key could be made."));
    const QByteArray finalName = QFile::encodeName(path);
    const QByteArray tempName = finalName + ".tmp-" + suffix.toHex();
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw IOError(QStringLiteral("Could not create the key file %1.").arg(path));
    const bool written = ::write(fd, key.constData(), std::size_t(key.size())) == key.size() && ::fsync(fd) == 0;
    ::close(fd);
    bool placed = false;
    if (written) {
        if (replace)
            placed = ::rename(tempName.constData(), finalName.constData()) == 0;
        else
            placed = ::link(tempName.constData(), finalName.constData()) == 0 || errno == EEXIST;
    }
    ::unlink(tempName.constData());
    if (!placed)
        throw IOError(QStringLiteral("Could not create the key file %1.").arg(path));
}
} // namespace

DataProtection::DataProtection(QString keyFile, std::shared_ptr<ILogger> logger)
    : m_keyFile(std::move(keyFile)), m_logger(logger ? std::move(logger) : nullLogger())
{
}

QString DataProtection::DefaultKeyFile()
{
    return XdgPaths::dataFolder() + QStringLiteral("/user.key");
}

QByteArray DataProtection::loadKey(bool create) const
{
    KeyFile file = readKeyFile(m_keyFile);
    if (file.state == KeyFileState::Unsafe) {
        m_logger->LogWarning(QStringLiteral("The key file {Path} is not private to this user and is not used; a new "
                                            "key is made when a secret is next protected."),
                             {m_keyFile});
        if (!create)
            throw IOError(QStringLiteral("The key file %1 is not private to this user.").arg(m_keyFile));
        createKeyFile(m_keyFile, true);
        file = readKeyFile(m_keyFile);
    } else if (file.state == KeyFileState::Missing) {
        if (!create)
            throw IOError(QStringLiteral("Could not read the key file %1.").arg(m_keyFile));
        createKeyFile(m_keyFile, false);
        file = readKeyFile(m_keyFile);
    }
    if (file.state != KeyFileState::Usable)
        throw IOError(QStringLiteral("Could not read the key file %1.").arg(m_keyFile));
    return file.key;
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
