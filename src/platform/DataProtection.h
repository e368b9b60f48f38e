#pragma once

#include "utility/ILogger.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace vanrik {

// Protects bytes for the current user: AES-256-GCM under a per-user key kept in a file of mode
// 0600 in the data folder. The key is made on first use. Protected bytes: a version byte, the
// 12-byte nonce, the cipher text and the 16-byte tag.
//
// A key file that others could have read or replaced (not a regular file, not the user's, group or
// other bits set) is not used: it is logged, unprotecting fails, and the next Protect makes a new key
// in its place, so secrets protected under the old one read as absent.
class DataProtection
{
public:
    explicit DataProtection(QString keyFile = DefaultKeyFile(), std::shared_ptr<ILogger> logger = nullptr);

    // $XDG_DATA_HOME/vanrik/user.key
    static QString DefaultKeyFile();

    // Raises IOError when the key cannot be read or made.
    QByteArray Protect(const QByteArray& plain) const;
    // Raises FormatError when the bytes were not protected with this user's key or were altered,
    // IOError when no key can be read.
    QByteArray Unprotect(const QByteArray& protectedBytes) const;

private:
    QByteArray loadKey(bool create) const;

    QString m_keyFile;
    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik
