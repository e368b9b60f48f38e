#pragma once

#include "data/json/UnpackagedUpdaterResponse.h"
#include "data/service/IInstallerLauncher.h"
#include "data/service/IUpdaterService.h"
#include "utility/Version.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <tuple>

namespace vanrik {

class IHttpService;
class ILogger;

// Where the updater looks and what it trusts.
struct UpdaterOptions
{
    // The manifest; nothing is fetched while it is empty.
    QUrl ManifestAddress;
    // The maker's website: packages are downloaded only over https from its host.
    QUrl Website;
    // The raw 32-byte Ed25519 key that signs the statement of every package; empty: nothing is installed.
    QByteArray PublicKey;
    // Where old downloads are looked for and this run's private download folder is made.
    QString TempFolder;
    std::shared_ptr<IInstallerLauncher> Launcher;
    Version Installed;

    // The addresses and key of this build, the user's temporary folder and the desktop's package installer.
    static UpdaterOptions FromBuild();
};

// Opens the package with the desktop's handler for its type, the package installer.
class DesktopInstallerLauncher final : public IInstallerLauncher
{
public:
    bool Launch(const QString& packagePath) override;
};

// What the maker signs for one package, published beside it (its address + ".sig") as UTF-8 lines ended by LF:
//
//     vanrik update
//     version 4.3.1
//     file vanrik-4.3.1.deb
//     sha256 <64 lower-case hexadecimal digits>
//     signature <Base64 of the 64-byte Ed25519 signature of the four lines above, line ends included>
//
// Signing version and file name with the digest keeps an older signed package from being offered as a newer one.
struct UpdateStatement
{
    Version SignedVersion;
    QString FileName;
    QString Sha256;

    static constexpr qint64 kMaxSize = 4096;
    // The statement when the text has exactly this form and the key signed it; none otherwise.
    static std::optional<UpdateStatement> ReadSigned(const QByteArray& text, const QByteArray& publicKey);
};

class UnpackagedUpdaterService final : public IUpdaterService
{
public:
    static constexpr qint64 kCopyBufferSize = 81'920;
    // The size assumed when the server does not say.
    static constexpr qint64 kAssumedPackageSize = 200'000'000;

    UnpackagedUpdaterService(std::shared_ptr<IHttpService> http, std::shared_ptr<ILogger> logger,
                             UpdaterOptions options = UpdaterOptions::FromBuild());
    ~UnpackagedUpdaterService() override;

    QCoro::Task<CheckUpdateResponse> CheckForUpdates() override;
    QCoro::Task<bool> DoReinstall(std::shared_ptr<ProgressReporter> progress) override;
    bool CanInstallUpdates() const override { return m_options.PublicKey.size() == 32; }

    // The four-part version the build writes into the program.
    static Version StaticGetInstalledVersion();
    // The manifest, or none when it cannot be had (no address, error status, broken JSON, no connection).
    static QCoro::Task<std::optional<UnpackagedUpdaterResponse>> FetchPublishedUpdate(
        std::shared_ptr<IHttpService> http, std::shared_ptr<ILogger> logger, QUrl address);
    // The lower-case hexadecimal SHA-256 of the file; FileNotFoundError when it cannot be read.
    static QString CalculateHashForFile(const QString& path);
    // Whether the signed statement is the one of this offer: the announced version, above the installed one, and the
    // package's file name and published digest.
    bool StatementFitsOffer(const UpdateStatement& statement, const UnpackagedUpdaterResponse& manifest) const;

    // (manifest, whether one was read, whether it announces a version above the installed one)
    QCoro::Task<std::tuple<std::optional<UnpackagedUpdaterResponse>, bool, bool>> CheckIfNewerVersionAvailable();
    // Removes earlier downloads: "vanrik-update-*" in the temporary folder and what this run's folder holds.
    void CleanupTempFolder();

    // This run's private download folder; empty until the first download.
    QString DownloadFolder() const { return m_downloadFolder; }
    // Whether the address is one the package may come from: https on the website's host and port.
    bool IsTrustedPackageAddress(const QUrl& address) const;

private:
    QCoro::Task<bool> download(const UnpackagedUpdaterResponse& manifest, std::shared_ptr<ProgressReporter> progress,
                               QString& target);
    bool ensureDownloadFolder();

    std::shared_ptr<IHttpService> m_http;
    std::shared_ptr<ILogger> m_logger;
    UpdaterOptions m_options;
    QString m_downloadFolder;
    bool m_installing = false;
};

} // namespace vanrik
