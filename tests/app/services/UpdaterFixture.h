#pragma once

#include "app/services/HttpService.h"
#include "common/MemoryAppSettings.h"
#include "common/ProxyEnvironment.h"
#include "common/StandInHttpServer.h"
#include "common/TestCertificates.h"
#include "platform/SecretStorage.h"
#include "uicomponents/UnpackagedUpdaterService.h"
#include "utility/MemoryLogger.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/stat.h>

namespace vanrik::test {

// Records the package it is handed, and what its folder looked like then; starts nothing.
class FakeInstallerLauncher final : public IInstallerLauncher
{
public:
    struct Launch
    {
        QString path;
        QByteArray content;
        unsigned folderMode = 0;
    };
    QList<Launch> launches;
    bool accept = true;

    bool Launch(const QString& packagePath) override
    {
        struct stat st{};
        ::stat(QFile::encodeName(QFileInfo(packagePath).absolutePath()).constData(), &st);
        QFile f(packagePath);
        f.open(QIODevice::ReadOnly);
        launches.append({packagePath, f.readAll(), unsigned(st.st_mode & 07777)});
        return accept;
    }
};

// An Ed25519 key pair made for the test.
class SigningKey
{
public:
    SigningKey()
    {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &m_key);
        EVP_PKEY_CTX_free(ctx);
    }
    ~SigningKey() { EVP_PKEY_free(m_key); }
    SigningKey(const SigningKey&) = delete;
    SigningKey& operator=(const SigningKey&) = delete;

    QByteArray PublicKey() const
    {
        QByteArray raw(32, '\0');
        size_t length = 32;
        EVP_PKEY_get_raw_public_key(m_key, reinterpret_cast<unsigned char*>(raw.data()), &length);
        return raw;
    }
    QByteArray Sign(const QByteArray& data) const
    {
        QByteArray signature(64, '\0');
        size_t length = 64;
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key);
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()));
        EVP_MD_CTX_free(ctx);
        return signature;
    }

private:
    EVP_PKEY* m_key = nullptr;
};

// The maker's website as a TLS stand-in on 127.0.0.1, with a manifest, a package and its signature, and an
// updater service over the real HTTP client.
struct UpdaterSite
{
    ProxyEnvironment noProxy;
    QTemporaryDir dir;
    QTemporaryDir temp;
    std::shared_ptr<MemoryAppSettings> settings = std::make_shared<MemoryAppSettings>();
    std::shared_ptr<SecretStorage> secrets =
        std::make_shared<SecretStorage>(DataProtection(dir.filePath(QStringLiteral("user.key"))));
    std::shared_ptr<IHttpService> http =
        std::make_shared<HttpService>(settings, secrets, nullptr, nullptr, QStringLiteral("4.2.0.0"));
    StandInHttpServer server{TestCertificates::Get().Server, TestCertificates::Get().ServerKey};
    SigningKey key;
    std::shared_ptr<FakeInstallerLauncher> launcher = std::make_shared<FakeInstallerLauncher>();
    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();

    static QString Sha256(const QByteArray& data)
    {
        return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
    }
    static QByteArray Manifest(const QString& version, const QString& path, const QString& hash,
                               const QString& skipFrom = QString())
    {
        QByteArray json = "{";
        if (!version.isEmpty())
            json += "\"CurrentVersion\":\"" + version.toUtf8() + "\",";
        json += "\"UpdatePath\":\"" + path.toUtf8() + "\",\"UpdateHash\":\"" + hash.toUtf8() + "\"";
        if (!skipFrom.isEmpty())
            json += ",\"SkipUpdatePromptFrom\":\"" + skipFrom.toUtf8() + "\"";
        return json + "}";
    }
    void SetManifest(const QByteArray& json)
    {
        server.SetReply(QStringLiteral("/update/unpackaged-update.json"),
                        CannedReply::Text(200, "OK", json, "application/json"));
    }
    // The statement the maker publishes beside a package, signed with the key.
    static QByteArray SignedStatement(const SigningKey& key, const QString& version, const QString& file,
                                      const QString& sha256)
    {
        const QByteArray statement = "vanrik update\nversion " + version.toUtf8() + "\nfile " + file.toUtf8()
            + "\nsha256 " + sha256.toUtf8() + "\n";
        return statement + "signature " + key.Sign(statement).toBase64() + "\n";
    }
    // Publishes the package at the path, with its signed statement and its digest in a manifest of the version.
    void Publish(const QString& path, const QByteArray& package, const QString& version = QStringLiteral("4.3"))
    {
        server.SetReply(path, CannedReply::Text(200, "OK", package, "application/octet-stream"));
        server.SetReply(path + QStringLiteral(".sig"),
                        CannedReply::Text(200, "OK", SignedStatement(key, version, QUrl(path).fileName(), Sha256(package))));
        SetManifest(Manifest(version, server.Url(path).toString(), Sha256(package)));
    }
    UpdaterOptions Options(const Version& installed = Version(4, 2, 1, 0)) const
    {
        UpdaterOptions o;
        o.ManifestAddress = server.Url(QStringLiteral("/update/unpackaged-update.json"));
        o.Website = server.Url(QStringLiteral("/"));
        o.PublicKey = key.PublicKey();
        o.TempFolder = temp.path();
        o.Launcher = launcher;
        o.Installed = installed;
        return o;
    }
    std::shared_ptr<UnpackagedUpdaterService> Service(const Version& installed = Version(4, 2, 1, 0)) const
    {
        return std::make_shared<UnpackagedUpdaterService>(http, logger, Options(installed));
    }
    // Every file below the temporary folder, relative to it.
    QStringList FilesLeft() const
    {
        QStringList files;
        const QDir root(temp.path());
        std::function<void(const QString&)> walk = [&](const QString& folder) {
            for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
                if (info.isDir())
                    walk(info.filePath());
                else
                    files.append(root.relativeFilePath(info.filePath()));
            }
        };
        walk(temp.path());
        return files;
    }
};

} // namespace vanrik::test
