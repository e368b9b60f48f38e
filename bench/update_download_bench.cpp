// Downloads and verifies a 100 MB update package from a TLS server on the loopback (download, SHA-256 and
// signature), beside curl writing the same address to a file followed by sha256sum of the file.
#include "app/services/HttpService.h"
#include "common/MemoryAppSettings.h"
#include "common/ProxyEnvironment.h"
#include "common/StandInHttpServer.h"
#include "common/TestCertificates.h"
#include "platform/SecretStorage.h"
#include "uicomponents/UnpackagedUpdaterService.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <optional>

using namespace vanrik;
using namespace vanrik::test;

namespace {

constexpr int kPackageSize = 100 * 1000 * 1000;

class Launcher final : public IInstallerLauncher
{
public:
    int launches = 0;
    bool Launch(const QString&) override
    {
        ++launches;
        return true;
    }
};

struct Site
{
    ProxyEnvironment noProxy;
    QTemporaryDir dir;
    StandInHttpServer server{TestCertificates::Get().Server, TestCertificates::Get().ServerKey};
    QByteArray publicKey;
    QString caFile;

    Site()
    {
        const QByteArray package(kPackageSize, 'b');
        EVP_PKEY* key = nullptr;
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &key);
        EVP_PKEY_CTX_free(ctx);
        publicKey.resize(32);
        size_t length = 32;
        EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(publicKey.data()), &length);
        const QString hash = QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex());
        // The maker signs the statement of version, file name and digest.
        const QByteArray statement = "vanrik update\nversion 9.0\nfile setup.deb\nsha256 " + hash.toLatin1() + "\n";
        QByteArray signature(64, '\0');
        length = 64;
        EVP_MD_CTX* md = EVP_MD_CTX_new();
        EVP_DigestSignInit(md, nullptr, nullptr, nullptr, key);
        EVP_DigestSign(md, reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(statement.constData()), size_t(statement.size()));
        EVP_MD_CTX_free(md);
        EVP_PKEY_free(key);

        server.SetReply(QStringLiteral("/setup.deb"), CannedReply::Text(200, "OK", package, "application/octet-stream"));
        server.SetReply(QStringLiteral("/setup.deb.sig"),
                        CannedReply::Text(200, "OK", statement + "signature " + signature.toBase64() + "\n"));
        server.SetReply(QStringLiteral("/update/unpackaged-update.json"),
                        CannedReply::Text(200, "OK",
                                          "{\"CurrentVersion\":\"9.0\",\"UpdatePath\":\"" + server.Url(QStringLiteral("/setup.deb")).toString().toUtf8()
                                              + "\",\"UpdateHash\":\"" + hash.toUtf8() + "\"}",
                                          "application/json"));
        caFile = dir.filePath(QStringLiteral("ca.crt"));
        QFile ca(caFile);
        ca.open(QIODevice::WriteOnly);
        ca.write(TestCertificates::Get().Authority.toPem());
    }
};

Site& site()
{
    static Site s;
    return s;
}

template <typename T>
T wait(QCoro::Task<T>&& task)
{
    std::optional<T> result;
    QEventLoop loop;
    auto run = [&]() -> QCoro::Task<void> {
        result = co_await std::move(task);
        loop.quit();
    };
    auto runner = run();
    if (!result)
        loop.exec();
    return *result;
}

void BM_DoReinstall(benchmark::State& state)
{
    Site& s = site();
    QTemporaryDir dir;
    auto secrets = std::make_shared<SecretStorage>(DataProtection(dir.filePath(QStringLiteral("user.key"))));
    auto http = std::make_shared<HttpService>(std::make_shared<MemoryAppSettings>(), secrets, nullptr, nullptr, QStringLiteral("4.0.0.0"));
    auto launcher = std::make_shared<Launcher>();
    state.SetLabel("peer=BM_CurlAndSha256sum");
    for (auto _ : state) {
        UpdaterOptions o;
        o.ManifestAddress = s.server.Url(QStringLiteral("/update/unpackaged-update.json"));
        o.Website = s.server.Url(QStringLiteral("/"));
        o.PublicKey = s.publicKey;
        o.TempFolder = dir.path();
        o.Launcher = launcher;
        o.Installed = Version(4, 0, 0, 0);
        UnpackagedUpdaterService service(http, nullptr, o);
        if (!wait(service.DoReinstall(nullptr)))
            state.SkipWithError("the update was not handed over");
        service.CleanupTempFolder();
    }
    state.SetBytesProcessed(state.iterations() * kPackageSize);
}
BENCHMARK(BM_DoReinstall)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_CurlAndSha256sum(benchmark::State& state)
{
    Site& s = site();
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("setup.deb"));
    auto run = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        process.start(program, arguments);
        loop.exec(); // the stand-in answers on this thread's loop meanwhile
        return process.exitCode();
    };
    for (auto _ : state) {
        if (run(QStringLiteral("curl"), {QStringLiteral("--cacert"), s.caFile, QStringLiteral("-s"), QStringLiteral("-o"),
                                         target, s.server.Url(QStringLiteral("/setup.deb")).toString()})
                != 0
            || run(QStringLiteral("sha256sum"), {target}) != 0)
            state.SkipWithError("curl or sha256sum failed");
        QFile::remove(target);
    }
    state.SetBytesProcessed(state.iterations() * kPackageSize);
}
BENCHMARK(BM_CurlAndSha256sum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
