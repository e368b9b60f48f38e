#include "uicomponents/UnpackagedUpdaterService.h"

#include "data/json/JsonDocument.h"
#include "data/json/VanrikUICompJsonContext.h"
#include "data/service/IHttpService.h"
#include "data/settings/OnlineAddresses.h"
#include "utility/Errors.h"
#include "utility/ILogger.h"
#include "utility/ProgressReporter.h"
#include "utility/VersionExtensions.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>

#include <openssl/evp.h>

#include <coroutine>
#include <sys/stat.h>
#include <unistd.h>

#ifndef VANRIK_VERSION
#error "The build defines VANRIK_VERSION"
#endif

namespace vanrik {

namespace {

const QString kPrefix = QStringLiteral("vanrik-update-");
constexpr time_t kBusyFolderSeconds = 3600;

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

qint64 threadId()
{
    return qint64(reinterpret_cast<quintptr>(QThread::currentThreadId()));
}

// Resumes once the body has more bytes or has ended.
struct BodyReadable
{
    QIODevice* device;

    static bool finished(QIODevice* d)
    {
        auto* reply = qobject_cast<QNetworkReply*>(d);
        return !reply || reply->isFinished();
    }
    bool await_ready() const { return device->bytesAvailable() > 0 || finished(device); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        struct Once
        {
            std::coroutine_handle<> handle;
            bool done = false;
            QList<QMetaObject::Connection> connections;
        };
        auto once = std::make_shared<Once>(Once{handle, false, {}});
        // The coroutine goes on in an event of its own: it may drop the device, which must not be on the stack then.
        auto resume = [once] {
            if (std::exchange(once->done, true))
                return;
            for (const auto& c : once->connections)
                QObject::disconnect(c);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle = once->handle] { handle.resume(); }, Qt::QueuedConnection);
        };
        once->connections = {QObject::connect(device, &QIODevice::readyRead, device, resume),
                             QObject::connect(device, &QIODevice::readChannelFinished, device, resume),
                             QObject::connect(device, &QIODevice::aboutToClose, device, resume)};
        if (auto* reply = qobject_cast<QNetworkReply*>(device))
            once->connections.append(QObject::connect(reply, &QNetworkReply::finished, reply, resume));
    }
    void await_resume() const {}
};

// The file's bytes, mapped read-only: hashing and signature check read the very bytes handed over.
class MappedFile
{
public:
    explicit MappedFile(const QString& path) : m_file(path)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            throw FileNotFoundError(QStringLiteral("The file cannot be read: ") + path);
        if (m_file.size() > 0) {
            m_data = m_file.map(0, m_file.size());
            if (!m_data)
                throw IOError(QStringLiteral("The file cannot be mapped: ") + path);
        }
    }
    const uchar* data() const
    {
        static const uchar empty = 0;
        return m_data ? m_data : &empty;
    }
    qint64 size() const { return m_file.size(); }

private:
    QFile m_file;
    uchar* m_data = nullptr;
};

QString sha256Hex(const MappedFile& file)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1)
        throw InvalidOperationError(QStringLiteral("SHA-256 is not available"));
    const uchar* p = file.data();
    for (qint64 left = file.size(); left > 0;) {
        const qint64 chunk = std::min<qint64>(left, 1 << 20);
        EVP_DigestUpdate(ctx.get(), p, size_t(chunk));
        p += chunk;
        left -= chunk;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx.get(), digest, &length);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex());
}

bool verifyEd25519(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey)
{
    if (publicKey.size() != 32 || signature.size() != 64)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const uchar*>(publicKey.constData()),
                                    size_t(publicKey.size())),
        &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const uchar*>(signature.constData()), size_t(signature.size()),
                            reinterpret_cast<const uchar*>(message.constData()), size_t(message.size()))
        == 1;
}

// Removes a file, a link (never what it points to) or a folder of this user.
bool removeEntry(const QString& path)
{
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    if (::lstat(native.constData(), &st) != 0)
        return true;
    if (S_ISDIR(st.st_mode)) {
        if (st.st_uid != ::getuid())
            return false;
        // Another running instance may be downloading into its own folder right now.
        if (::time(nullptr) - st.st_mtime < kBusyFolderSeconds)
            return true;
        return QDir(path).removeRecursively();
    }
    return ::unlink(native.constData()) == 0;
}

} // namespace

UpdaterOptions UpdaterOptions::FromBuild()
{
    const OnlineAddresses& build = OnlineAddresses::FromBuild();
    UpdaterOptions o;
    o.ManifestAddress = build.Manifest();
    o.Website = QUrl(build.Website);
    o.PublicKey = QByteArray::fromBase64(build.UpdatePublicKey.toLatin1());
    o.TempFolder = QDir::tempPath();
    o.Launcher = std::make_shared<DesktopInstallerLauncher>();
    o.Installed = UnpackagedUpdaterService::StaticGetInstalledVersion();
    return o;
}

bool DesktopInstallerLauncher::Launch(const QString& packagePath)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(packagePath));
}

UnpackagedUpdaterService::UnpackagedUpdaterService(std::shared_ptr<IHttpService> http, std::shared_ptr<ILogger> logger,
                                                   UpdaterOptions options)
    : m_http(std::move(http)), m_logger(logger ? std::move(logger) : nullLogger()), m_options(std::move(options))
{
    if (m_options.TempFolder.isEmpty())
        m_options.TempFolder = QDir::tempPath();
    m_logger->LogInformation(QStringLiteral("Vanrik Version: {Version} Architecture: {Arch}"),
                             {VersionExtensions::ToBeautifulString(m_options.Installed),
                              QSysInfo::buildCpuArchitecture() + QStringLiteral(" (unpackaged)")});
}

UnpackagedUpdaterService::~UnpackagedUpdaterService() = default;

Version UnpackagedUpdaterService::StaticGetInstalledVersion()
{
    static const Version version = Version::parse(QStringLiteral(VANRIK_VERSION));
    return version;
}

QCoro::Task<std::optional<UnpackagedUpdaterResponse>> UnpackagedUpdaterService::FetchPublishedUpdate(
    std::shared_ptr<IHttpService> http, std::shared_ptr<ILogger> logger, QUrl address)
{
    if (!logger)
        logger = nullLogger();
    if (address.isEmpty() || !http) {
        logger->LogInformation(QStringLiteral("The unpackaged latest available version is: NULL"));
        co_return std::nullopt;
    }
    std::optional<UnpackagedUpdaterResponse> manifest;
    try {
        auto client = http->CreateHttpClient(QString(), QString());
        // Temporaries stay out of co_await expressions: g++ 12 destroys them twice.
        auto sent = client->Send(HttpRequest::Get(address));
        const HttpResponse response = co_await std::move(sent);
        if (response.IsSuccessStatusCode())
            manifest = VanrikUICompJsonContext::ReadUnpackagedUpdaterResponse(
                JsonDocument::parse(QByteArrayView(response.Body)).root());
    } catch (const std::exception& e) {
        logger->LogError(QStringLiteral("Update-Check not successful"), {}, &e);
        co_return std::nullopt;
    }
    if (manifest)
        logger->LogInformation(QStringLiteral("The unpackaged latest available version is: {Available}"),
                               {manifest->CurrentVersion.toString()});
    else
        logger->LogInformation(QStringLiteral("The unpackaged latest available version is: NULL"));
    co_return manifest;
}

QString UnpackagedUpdaterService::CalculateHashForFile(const QString& path)
{
    return sha256Hex(MappedFile(path));
}

std::optional<UpdateStatement> UpdateStatement::ReadSigned(const QByteArray& text, const QByteArray& publicKey)
{
    if (text.size() > kMaxSize || !text.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> lines = text.chopped(1).split('\n');
    static const QByteArray kKeys[] = {"version ", "file ", "sha256 ", "signature "};
    if (lines.size() != 5 || lines[0] != "vanrik update")
        return std::nullopt;
    QByteArray values[4];
    for (int i = 0; i < 4; ++i) {
        const QByteArray& line = lines[i + 1];
        if (!line.startsWith(kKeys[i]) || line.size() == kKeys[i].size())
            return std::nullopt;
        values[i] = line.mid(kKeys[i].size());
    }
    const auto decoded = QByteArray::fromBase64Encoding(values[3], QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray signedPart = text.left(text.size() - lines[4].size() - 1);
    if (!decoded || !verifyEd25519(signedPart, *decoded, publicKey))
        return std::nullopt;
    const std::optional<Version> version = Version::tryParse(QString::fromLatin1(values[0]));
    if (!version)
        return std::nullopt;
    return UpdateStatement{*version, QString::fromUtf8(values[1]), QString::fromLatin1(values[2])};
}

bool UnpackagedUpdaterService::StatementFitsOffer(const UpdateStatement& statement,
                                                  const UnpackagedUpdaterResponse& manifest) const
{
    return statement.SignedVersion == manifest.CurrentVersion
        && m_options.Installed < statement.SignedVersion && statement.FileName == QUrl(manifest.UpdatePath).fileName()
        && manifest.HashMatches(statement.Sha256);
}

QCoro::Task<std::tuple<std::optional<UnpackagedUpdaterResponse>, bool, bool>>
UnpackagedUpdaterService::CheckIfNewerVersionAvailable()
{
    auto fetching = FetchPublishedUpdate(m_http, m_logger, m_options.ManifestAddress);
    auto manifest = co_await std::move(fetching);
    if (!manifest)
        co_return std::make_tuple(manifest, false, false);
    const bool newer = m_options.Installed < manifest->CurrentVersion;
    co_return std::make_tuple(manifest, true, newer);
}

QCoro::Task<CheckUpdateResponse> UnpackagedUpdaterService::CheckForUpdates()
{
    CleanupTempFolder();
    m_logger->LogInformation(QStringLiteral("Checking for updates"));
    const auto found = co_await CheckIfNewerVersionAvailable();
    const std::optional<UnpackagedUpdaterResponse>& manifest = std::get<0>(found);
    const bool read = std::get<1>(found);
    const bool newer = std::get<2>(found);
    CheckUpdateResponse result;
    if (!read) {
        m_logger->LogError(QStringLiteral("Checking for updates failed."));
        result.ErrorMessage = qtTrId("UpdaterService_SearchForUpdatesFailed");
    } else if (newer) {
        m_logger->LogInformation(QStringLiteral("An update is available."));
        result.Success = true;
        result.UpdateAvailable = true;
    } else {
        m_logger->LogInformation(QStringLiteral("Up-to-date."));
        result.Success = true;
    }
    if (manifest) {
        result.LatestVersion = manifest->CurrentVersion;
        result.SkipUpdatePromptFrom = manifest->SkipUpdatePromptFrom;
    }
    co_return result;
}

void UnpackagedUpdaterService::CleanupTempFolder()
{
    // A running download stays; everything else of earlier attempts goes.
    if (m_installing)
        return;
    QStringList entries;
    const QDir temp(m_options.TempFolder);
    for (const QString& name : temp.entryList({kPrefix + QLatin1Char('*')},
                                              QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString path = temp.filePath(name);
        if (!m_downloadFolder.isEmpty() && QFileInfo(path).absoluteFilePath() == m_downloadFolder)
            continue;
        entries.append(path);
    }
    if (!m_downloadFolder.isEmpty())
        for (const QString& name : QDir(m_downloadFolder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
            entries.append(QDir(m_downloadFolder).filePath(name));
    for (const QString& path : entries) {
        if (!removeEntry(path))
            m_logger->LogInformation(QStringLiteral("Could not cleanup file: {File}"), {path});
    }
}

bool UnpackagedUpdaterService::IsTrustedPackageAddress(const QUrl& address) const
{
    const QUrl& site = m_options.Website;
    return address.isValid() && address.scheme() == QLatin1String("https") && site.isValid() && !site.host().isEmpty()
        && address.host().compare(site.host(), Qt::CaseInsensitive) == 0 && address.port(443) == site.port(443)
        && address.userInfo().isEmpty();
}

bool UnpackagedUpdaterService::ensureDownloadFolder()
{
    if (!m_downloadFolder.isEmpty() && QFileInfo(m_downloadFolder).isDir())
        return true;
    // mkdtemp makes the folder exclusively, readable only by this user.
    QByteArray templ = QFile::encodeName(QDir(m_options.TempFolder).filePath(kPrefix + QStringLiteral("XXXXXX")));
    if (!::mkdtemp(templ.data()))
        return false;
    m_downloadFolder = QFileInfo(QFile::decodeName(templ)).absoluteFilePath();
    return true;
}

QCoro::Task<bool> UnpackagedUpdaterService::download(const UnpackagedUpdaterResponse& manifest,
                                                     std::shared_ptr<ProgressReporter> progress, QString& target)
{
    QElapsedTimer timer;
    timer.start();
    auto client = m_http->CreateHttpClient(QString(), QString());
    const QUrl address(manifest.UpdatePath);

    // The signed statement first: a package that could not be verified is never downloaded.
    auto signatureSent = client->Send(HttpRequest::Get(QUrl(manifest.UpdatePath + QStringLiteral(".sig"))));
    const HttpResponse signature = co_await std::move(signatureSent);
    if (!signature.IsSuccessStatusCode()) {
        m_logger->LogError(QStringLiteral("The update's signature could not be fetched: {Status}"), {signature.StatusCode});
        co_return false;
    }
    const std::optional<UpdateStatement> statement = UpdateStatement::ReadSigned(signature.Body, m_options.PublicKey);
    if (!statement) {
        m_logger->LogError(QStringLiteral("The update does not carry a valid signature."));
        co_return false;
    }
    if (!StatementFitsOffer(*statement, manifest)) {
        m_logger->LogError(QStringLiteral("The update's signed statement is not the offer: signed {SignedVersion}, offered {Offered}."),
                           {statement->SignedVersion.toString(),
                            manifest.CurrentVersion.toString()});
        co_return false;
    }

    timer.restart();
    auto packageSent = client->SendStreamed(HttpRequest::Get(address));
    HttpResponseMessage message = co_await std::move(packageSent);
    m_logger->LogInformation(QStringLiteral("Update timing: GetAsync (response headers) took {ElapsedMs} ms"),
                             {elapsedMs(timer)});
    if (!message.IsSuccessStatusCode())
        co_return false;
    qint64 expected = kAssumedPackageSize;
    if (const auto length = message.Headers.Value("Content-Length")) {
        bool ok = false;
        const qint64 value = length->trimmed().toLongLong(&ok);
        if (ok && value > 0)
            expected = value;
    }

    const QString fileName = address.fileName();
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QChar(0)) || !ensureDownloadFolder())
        co_return false;
    target = QDir(m_downloadFolder).filePath(kPrefix + fileName);
    removeEntry(target);

    timer.restart();
    {
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw IOError(QStringLiteral("The download cannot be written: ") + target);
        QIODevice* body = message.Body.get();
        QByteArray buffer(int(kCopyBufferSize), Qt::Uninitialized);
        qint64 total = 0;
        while (true) {
            if (body->bytesAvailable() <= 0) {
                if (BodyReadable::finished(body))
                    break;
                co_await BodyReadable{body};
                continue;
            }
            const qint64 read = body->read(buffer.data(), kCopyBufferSize);
            if (read <= 0)
                continue;
            if (file.write(buffer.constData(), read) != read)
                throw IOError(QStringLiteral("The download cannot be written: ") + target);
            total += read;
            if (progress)
                progress->Report(double(float(total) / float(expected)));
        }
        if (message.Completion) {
            auto completion = message.Completion();
            co_await std::move(completion);
        }
        if (!file.flush())
            throw IOError(QStringLiteral("The download cannot be written: ") + target);
        file.close();
    }
    m_logger->LogInformation(QStringLiteral("Update timing: download of {ContentLength} bytes took {ElapsedMs} ms"),
                             {expected, elapsedMs(timer)});

    timer.restart();
    const QString path = target;
    QFuture<QString> checking = QtConcurrent::run([path] { return sha256Hex(MappedFile(path)); });
    const QString digest = co_await checking;
    m_logger->LogInformation(QStringLiteral("Update timing: SHA-256 of the installer took {ElapsedMs} ms on thread {ThreadId}"),
                             {elapsedMs(timer), threadId()});
    // The signed digest equals the published one, so this also checks the signature's.
    if (!manifest.HashMatches(digest) || digest != statement->Sha256) {
        m_logger->LogError(QStringLiteral("The downloaded update does not have the published digest."));
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> UnpackagedUpdaterService::DoReinstall(std::shared_ptr<ProgressReporter> progress)
{
    m_logger->LogInformation(QStringLiteral("Update timing: DoReinstall entered on thread {ThreadId}"), {threadId()});
    QElapsedTimer timer;
    timer.start();
    auto fetching = FetchPublishedUpdate(m_http, m_logger, m_options.ManifestAddress);
    const auto manifest = co_await std::move(fetching);
    m_logger->LogInformation(QStringLiteral("Update timing: FetchPublishedUpdate took {ElapsedMs} ms"), {elapsedMs(timer)});
    if (!manifest)
        co_return false;
    if (!CanInstallUpdates()) {
        m_logger->LogError(QStringLiteral("No key to verify updates with; the update is not downloaded."));
        co_return false;
    }
    if (!IsTrustedPackageAddress(QUrl(manifest->UpdatePath))) {
        m_logger->LogError(QStringLiteral("The update is not offered from the website: {Address}"),
                           {QUrl(manifest->UpdatePath).toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)});
        co_return false;
    }

    m_installing = true;
    QString target;
    bool verified = false;
    try {
        auto downloading = download(*manifest, progress, target);
        verified = co_await std::move(downloading);
    } catch (const std::exception& e) {
        m_logger->LogError(QStringLiteral("Download of update failed."), {}, &e);
        verified = false;
    }
    m_installing = false;
    // A package that failed goes at once; nothing keeps an unverified file.
    if (!verified) {
        if (!target.isEmpty())
            removeEntry(target);
        co_return false;
    }
    if (!m_options.Launcher || !m_options.Launcher->Launch(target)) {
        m_logger->LogCritical(QStringLiteral("Starting of Update-Installer failed"));
        removeEntry(target);
        co_return false;
    }
    co_return true;
}

} // namespace vanrik
