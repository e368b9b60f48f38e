#include "common/TestSupport.h"
#include "app/services/UpdaterFixture.h"
#include "utility/ProgressReporter.h"

#include <QRegularExpression>
#include <sys/time.h>

using namespace vanrik;
using namespace vanrik::test;

TEST(UnpackagedUpdaterServiceTest, TheCheckComparesTheManifestWithTheInstalledVersion)
{
    struct Case
    {
        const char* name;
        CannedReply reply;
        bool success;
        bool available;
        std::optional<Version> latest;
    };
    const QString path = QStringLiteral("https://127.0.0.1/setup.deb");
    auto json = [](const QByteArray& body) { return CannedReply::Text(200, "OK", body, "application/json"); };
    const QList<Case> cases = {
        {"installed 4.2.1.0 is above 4.2.1", json(UpdaterSite::Manifest(QStringLiteral("4.2.1"), path, QStringLiteral("ab"))),
         true, false, Version(4, 2, 1)},
        {"newer", json(UpdaterSite::Manifest(QStringLiteral("4.2.1.5"), path, QStringLiteral("ab"), QStringLiteral("4.0"))),
         true, true, Version(4, 2, 1, 5)},
        {"no version", json(UpdaterSite::Manifest(QString(), path, QStringLiteral("ab"))), false, false, std::nullopt},
        {"server error", CannedReply::Text(500, "Internal Server Error", "{}"), false, false, std::nullopt},
        {"broken JSON", json("{\"CurrentVersion\":"), false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        UpdaterSite site;
        site.server.SetReply(QStringLiteral("/update/unpackaged-update.json"), c.reply);
        const CheckUpdateResponse r = runSync(site.Service()->CheckForUpdates());
        EXPECT_EQ(r.Success, c.success) << c.name;
        EXPECT_EQ(r.UpdateAvailable, c.available) << c.name;
        EXPECT_EQ(r.LatestVersion, c.latest) << c.name;
        EXPECT_EQ(r.ErrorMessage.has_value(), !c.success) << c.name;
        if (c.success)
            EXPECT_FALSE(site.logger->contains(QStringLiteral("Checking for updates failed."))) << c.name;
        else
            EXPECT_EQ(*r.ErrorMessage, qtTrId("UpdaterService_SearchForUpdatesFailed")) << c.name;
    }
}

TEST(UnpackagedUpdaterServiceTest, TheCheckRemovesEarlierDownloads)
{
    UpdaterSite site;
    site.SetManifest(UpdaterSite::Manifest(QStringLiteral("4.2"), QStringLiteral("https://127.0.0.1/a"), QStringLiteral("h")));
    const QDir temp(site.temp.path());
    for (const char* name : {"vanrik-update-x", "vanrik-update-setup.deb", "unrelated.txt"}) {
        QFile f(temp.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    temp.mkpath(QStringLiteral("vanrik-update-Ab12cd/inner"));
    QFile(temp.filePath(QStringLiteral("vanrik-update-Ab12cd/inner/old.deb"))).open(QIODevice::WriteOnly);
    const struct timeval twoHoursAgo[2] = {{::time(nullptr) - 7200, 0}, {::time(nullptr) - 7200, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(temp.filePath(QStringLiteral("vanrik-update-Ab12cd"))).constData(), twoHoursAgo), 0);
    // Another instance's download of the last hour stays.
    temp.mkpath(QStringLiteral("vanrik-update-Busy12"));
    QFile(temp.filePath(QStringLiteral("vanrik-update-Busy12/vanrik-update-setup.deb"))).open(QIODevice::WriteOnly);
    // A link is removed as a link; what it points to stays.
    QTemporaryDir elsewhere;
    QFile keep(elsewhere.filePath(QStringLiteral("keep")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    ASSERT_TRUE(QFile::link(elsewhere.path(), temp.filePath(QStringLiteral("vanrik-update-link"))));

    runSync(site.Service()->CheckForUpdates());
    QStringList left = site.FilesLeft();
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral("unrelated.txt"), QStringLiteral("vanrik-update-Busy12/vanrik-update-setup.deb")}));
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("keep"))));
}

TEST(UnpackagedUpdaterServiceTest, OnlyAVerifiedPackageFromTheWebsiteIsHandedOver)
{
    const QByteArray package = QByteArray(300'000, 'p') + "end";
    struct Case
    {
        const char* name;
        std::function<void(UpdaterSite&)> change;
    };
    const QList<Case> cases = {
        {"all good", [](UpdaterSite&) {}},
        {"upper-case hash",
         [&](UpdaterSite& s) {
             s.SetManifest(UpdaterSite::Manifest(QStringLiteral("4.3"), s.server.Url(QStringLiteral("/setup.deb")).toString(),
                                                 UpdaterSite::Sha256(package).toUpper()));
         }},
        {"wrong signature",
         [&](UpdaterSite& s) {
             const SigningKey other;
             s.server.SetReply(QStringLiteral("/setup.deb.sig"),
                               CannedReply::Text(200, "OK", UpdaterSite::SignedStatement(other, QStringLiteral("4.3"),
                                                                                         QStringLiteral("setup.deb"),
                                                                                         UpdaterSite::Sha256(package))));
         }},
        {"signature of the bare package",
         [&](UpdaterSite& s) { s.server.SetReply(QStringLiteral("/setup.deb.sig"), CannedReply::Text(200, "OK", s.key.Sign(package))); }},
        {"missing signature",
         [](UpdaterSite& s) { s.server.SetReply(QStringLiteral("/setup.deb.sig"), CannedReply::Text(404, "Not Found")); }},
        {"http address",
         [&](UpdaterSite& s) {
             QUrl http = s.server.Url(QStringLiteral("/setup.deb"));
             http.setScheme(QStringLiteral("http"));
             s.SetManifest(UpdaterSite::Manifest(QStringLiteral("4.3"), http.toString(), UpdaterSite::Sha256(package)));
         }},
        {"other host",
         [&](UpdaterSite& s) {
             QUrl other = s.server.Url(QStringLiteral("/setup.deb"));
             other.setHost(QStringLiteral("localhost"));
             s.SetManifest(UpdaterSite::Manifest(QStringLiteral("4.3"), other.toString(), UpdaterSite::Sha256(package)));
         }},
        {"package missing",
         [](UpdaterSite& s) { s.server.SetReply(QStringLiteral("/setup.deb"), CannedReply::Text(404, "Not Found")); }},
        {"body broke off",
         [&](UpdaterSite& s) {
             CannedReply broken = CannedReply::Text(200, "OK", package, "application/octet-stream");
             broken.DropInBody = true;
             s.server.SetReply(QStringLiteral("/setup.deb"), broken);
         }},
    };
    for (const Case& c : cases) {
        UpdaterSite site;
        site.Publish(QStringLiteral("/setup.deb"), package);
        c.change(site);
        auto service = site.Service();
        auto progress = std::make_shared<ProgressReporter>();
        QList<double> reports;
        progress->ProgressChanged.connect([&](double v) { reports.append(v); });
        const bool handedOver = runSync(service->DoReinstall(progress));
        const bool good = QLatin1String(c.name) == QLatin1String("all good");
        EXPECT_EQ(handedOver, good) << c.name;
        if (good) {
            ASSERT_EQ(site.launcher->launches.size(), 1);
            const auto& launch = site.launcher->launches[0];
            EXPECT_EQ(QFileInfo(launch.path).fileName(), QStringLiteral("vanrik-update-setup.deb"));
            EXPECT_EQ(QFileInfo(launch.path).absolutePath(), service->DownloadFolder());
            EXPECT_TRUE(service->DownloadFolder().startsWith(site.temp.path()));
            EXPECT_EQ(launch.folderMode, 0700u);
            EXPECT_EQ(launch.content, package);
            ASSERT_GE(reports.size(), 2);
            EXPECT_EQ(reports.last(), 1.0);
            EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
        } else {
            EXPECT_TRUE(site.launcher->launches.isEmpty()) << c.name;
            EXPECT_EQ(site.FilesLeft(), QStringList()) << c.name;
        }
    }
}

TEST(UnpackagedUpdaterServiceTest, WithoutALengthTheProgressCountsAgainstTheAssumedSize)
{
    UpdaterSite site;
    const QByteArray package(250'000, 'q');
    site.Publish(QStringLiteral("/setup.deb"), package);
    CannedReply unbounded = CannedReply::Text(200, "OK", package, "application/octet-stream");
    unbounded.WithoutContentLength = true;
    site.server.SetReply(QStringLiteral("/setup.deb"), unbounded);
    auto progress = std::make_shared<ProgressReporter>();
    QList<double> reports;
    progress->ProgressChanged.connect([&](double v) { reports.append(v); });

    EXPECT_TRUE(runSync(site.Service()->DoReinstall(progress)));
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last(), double(float(package.size()) / float(UnpackagedUpdaterService::kAssumedPackageSize)));
    for (double r : reports)
        EXPECT_LT(r, 0.01);
}

TEST(UnpackagedUpdaterServiceTest, WithoutAKeyNothingIsDownloaded)
{
    UpdaterSite site;
    site.Publish(QStringLiteral("/setup.deb"), QByteArray("package"));
    UpdaterOptions options = site.Options();
    options.PublicKey.clear();
    UnpackagedUpdaterService service(site.http, site.logger, options);
    EXPECT_FALSE(service.CanInstallUpdates());
    EXPECT_FALSE(runSync(service.DoReinstall(nullptr)));
    EXPECT_TRUE(site.server.RequestsTo(QStringLiteral("/setup.deb")).isEmpty());
    EXPECT_TRUE(site.launcher->launches.isEmpty());
}

TEST(UnpackagedUpdaterServiceTest, TheDigestIsLowerCaseHex)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    f.close();
    EXPECT_EQ(UnpackagedUpdaterService::CalculateHashForFile(path),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(UnpackagedUpdaterService::StaticGetInstalledVersion().toString())
                    .hasMatch());
}

TEST(UnpackagedUpdaterServiceTest, TheSignedStatementMustBeTheOfferAndNewerThanTheInstalledVersion)
{
    // An old package the maker once signed for 4.2.0, offered in a manifest as 9.9.
    const QByteArray package = QByteArray(200'000, 'o') + "4.2.0";
    const QString hash = UpdaterSite::Sha256(package);
    struct Case
    {
        const char* name;
        QString signedVersion;
        QString offeredVersion;
        QString signedFile;
        QString signedHash;
        Version installed;
        bool handedOver;
    };
    const QString file = QStringLiteral("setup.deb");
    const QList<Case> cases = {
        {"as signed", QStringLiteral("4.3"), QStringLiteral("4.3"), file, hash, Version(4, 2, 1, 0), true},
        {"old package offered as 9.9", QStringLiteral("4.2.0"), QStringLiteral("9.9"), file, hash, Version(4, 2, 1, 0), false},
        {"signed version not above the installed one", QStringLiteral("4.2.0"), QStringLiteral("4.2.0"), file, hash,
         Version(4, 2, 1, 0), false},
        {"same version installed", QStringLiteral("4.3"), QStringLiteral("4.3"), file, hash, Version(4, 3), false},
        {"another file name", QStringLiteral("4.3"), QStringLiteral("4.3"), QStringLiteral("other.deb"), hash,
         Version(4, 2, 1, 0), false},
        {"another digest", QStringLiteral("4.3"), QStringLiteral("4.3"), file, UpdaterSite::Sha256("other"),
         Version(4, 2, 1, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdaterSite site;
        site.Publish(QStringLiteral("/setup.deb"), package, c.offeredVersion);
        site.server.SetReply(QStringLiteral("/setup.deb.sig"),
                             CannedReply::Text(200, "OK", UpdaterSite::SignedStatement(site.key, c.signedVersion,
                                                                                       c.signedFile, c.signedHash)));
        EXPECT_EQ(runSync(site.Service(c.installed)->DoReinstall(nullptr)), c.handedOver);
        EXPECT_EQ(site.launcher->launches.size(), c.handedOver ? 1 : 0);
        // A statement that does not fit is refused before the package is fetched.
        if (!c.handedOver) {
            EXPECT_TRUE(site.server.RequestsTo(QStringLiteral("/setup.deb")).isEmpty());
        }
    }
}

TEST(UnpackagedUpdaterServiceTest, OnlyAStatementOfExactlyItsFormReads)
{
    const SigningKey key;
    const QByteArray good = UpdaterSite::SignedStatement(key, QStringLiteral("4.3.1"), QStringLiteral("a.deb"),
                                                         UpdaterSite::Sha256("a"));
    const auto read = UpdateStatement::ReadSigned(good, key.PublicKey());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->SignedVersion, Version(4, 3, 1));
    EXPECT_EQ(read->FileName, QStringLiteral("a.deb"));
    EXPECT_EQ(read->Sha256, UpdaterSite::Sha256("a"));
    QByteArray crlf = good;
    crlf.replace("\n", "\r\n");
    QByteArray changed = good;
    changed.replace("4.3.1", "9.3.1");
    for (const QByteArray& bad : {crlf, changed, good.chopped(1), good + "extra\n", QByteArray("vanrik update\n"),
                                  good + QByteArray(UpdateStatement::kMaxSize, ' ')})
        EXPECT_FALSE(UpdateStatement::ReadSigned(bad, key.PublicKey()).has_value()) << bad.left(60).toStdString();
    EXPECT_FALSE(UpdateStatement::ReadSigned(good, SigningKey().PublicKey()).has_value());
}
