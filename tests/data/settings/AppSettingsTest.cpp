#include "data/settings/AppSettingsResetException.h"
#include "data/settings/BlobCache.h"
#include "platform/SecretStorage.h"
#include "data/settings/SettingsTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace vanrik;
using namespace vanrik::test;

namespace {
void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}
} // namespace

TEST(AppSettingsTest, FileIdentityAndStoredForms)
{
    TempXdg xdg;
    SettingsFixture fx;
    auto settings = fx.make();
    settings->InitializationTask().get();

    EXPECT_EQ(sqliteCli(settingsFile(), QStringLiteral("PRAGMA application_id;")), QStringLiteral("1448305762"));
    EXPECT_EQ(sqliteCli(settingsFile(), QStringLiteral("PRAGMA user_version;")), QStringLiteral("2"));
    EXPECT_EQ(sqliteCli(settingsFile(), QStringLiteral("PRAGMA journal_mode;")), QStringLiteral("delete"));

    // A default that is only read is not written.
    EXPECT_EQ(settings->Get(QStringLiteral("SidebarUserWidth"), 223.0), 223.0);
    settings->Save();
    settings->WaitForWrites();
    EXPECT_EQ(storedSetting(QStringLiteral("SidebarUserWidth")), QString());

    settings->Set(QStringLiteral("SidebarUserWidth"), 223.0);
    settings->Set(QStringLiteral("FlyInRightMargin"), 250.5);
    settings->Set(QStringLiteral("ExportColorScheme"), std::optional<VanrikColor>(VanrikColor(17, 34, 51, 255)));
    settings->Set(QStringLiteral("LoginExpiration"),
                  std::optional<DateTimeOffset>(DateTimeOffset(DateTime(2025, 12, 16, 14, 5, 9).addTicks(1234567).ticks(), 60)));
    settings->Set(QStringLiteral("CreatorName"), NText(QStringLiteral("Anna \"A.\" Muster")));
    settings->Set(QStringLiteral("EnhancedLogging"), true);
    settings->Save();
    settings->WaitForWrites();

    EXPECT_EQ(storedSetting(QStringLiteral("SidebarUserWidth")), QStringLiteral("223"));
    EXPECT_EQ(storedSetting(QStringLiteral("FlyInRightMargin")), QStringLiteral("250.5"));
    EXPECT_EQ(storedSetting(QStringLiteral("ExportColorScheme")), QStringLiteral(R"({"A":255,"R":17,"G":34,"B":51})"));
    EXPECT_EQ(storedSetting(QStringLiteral("LoginExpiration")), QStringLiteral("2025-12-16T14:05:09.1234567+01:00"));
    EXPECT_EQ(storedSetting(QStringLiteral("CreatorName")), QStringLiteral("Anna \"A.\" Muster"));
    EXPECT_EQ(storedSetting(QStringLiteral("EnhancedLogging")), QStringLiteral("true"));

    // An optional without a value deletes the row.
    settings->Set(QStringLiteral("LoginExpiration"), std::optional<DateTimeOffset>());
    settings->Save();
    settings->WaitForWrites();
    EXPECT_EQ(sqliteCli(settingsFile(), QStringLiteral("SELECT COUNT(*) FROM Settings WHERE Key='LoginExpiration';")),
              QStringLiteral("0"));

    // A new instance reads the stored texts back as their types.
    settings->Dispose();
    auto again = fx.make();
    EXPECT_EQ(again->Get(QStringLiteral("FlyInRightMargin"), 200.0), 250.5);
    EXPECT_EQ(again->ExportColorScheme(), std::optional<VanrikColor>(VanrikColor(17, 34, 51, 255)));
    EXPECT_EQ(again->LoginExpiration(), std::nullopt);
}

TEST(AppSettingsTest, SetNotifiesEveryTimeAndUnreadableTextsGiveTheDefault)
{
    TempXdg xdg;
    SettingsFixture fx;
    {
        auto settings = fx.make();
        settings->InitializationTask().get();
    }
    sqliteCli(settingsFile(), QStringLiteral("INSERT INTO Settings VALUES ('SidebarUserWidth', 'wide');"));
    auto settings = fx.make();
    QStringList changed;
    settings->PropertyChanged().connect([&](const QString& key) { changed << key; });

    EXPECT_EQ(settings->Get(QStringLiteral("SidebarUserWidth"), 223.0), 223.0);
    EXPECT_TRUE(fx.log->contains(QStringLiteral("The stored setting SidebarUserWidth could not be read")));

    settings->Set(QStringLiteral("ShowZoneLegend"), false);
    settings->Set(QStringLiteral("ShowZoneLegend"), false);
    EXPECT_EQ(changed, (QStringList{QStringLiteral("ShowZoneLegend"), QStringLiteral("ShowZoneLegend")}));
    settings->Save();
    settings->WaitForWrites();
    EXPECT_EQ(storedSetting(QStringLiteral("ShowZoneLegend")), QStringLiteral("false"));
}

TEST(AppSettingsTest, GarbageIsMovedAsideAndReset)
{
    TempXdg xdg;
    const QString path = settingsFile();
    const QByteArray garbage = QByteArray("this is not a settings database\n").repeated(200);
    writeFile(path, garbage);

    SettingsFixture fx;
    auto settings = fx.make();
    try {
        settings->InitializationTask().get();
        FAIL() << "no reset reported";
    } catch (const AppSettingsResetException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The settings database could not be opened and was reset."));
        EXPECT_TRUE(e.InnerException());
    }

    const QStringList aside = QDir(QFileInfo(path).absolutePath())
                                  .entryList({QStringLiteral("settings-dudaza.db.broken-*")}, QDir::Files, QDir::Name);
    ASSERT_EQ(aside.size(), 1) << QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).join(u',').toStdString();
    QFile kept(QFileInfo(path).absolutePath() + u'/' + aside[0]);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage);

    EXPECT_EQ(sqliteCli(path, QStringLiteral("PRAGMA application_id;")), QStringLiteral("1448305762"));
    settings->Set(QStringLiteral("EnhancedLogging"), true);
    settings->Save();
    settings->WaitForWrites();
    EXPECT_EQ(storedSetting(QStringLiteral("EnhancedLogging")), QStringLiteral("true"));
}

TEST(AppSettingsTest, AnUnopenableFileKeepsSettingsInMemory)
{
    TempXdg xdg;
    const QString path = settingsFile();
    // A folder where the file should be cannot be opened as a database; it must not be touched.
    QDir().mkpath(path);
    SettingsFixture fx;
    auto settings = fx.make();
    EXPECT_NO_THROW(settings->InitializationTask().get());
    EXPECT_TRUE(fx.log->contains(QStringLiteral("settings are kept in memory until it can be")));
    EXPECT_TRUE(QFileInfo(path).isDir());

    settings->Set(QStringLiteral("EnhancedLogging"), true);
    EXPECT_NO_THROW(settings->Save());
    settings->WaitForWrites();
    EXPECT_TRUE(settings->Get(QStringLiteral("EnhancedLogging"), false));
    EXPECT_TRUE(settings->GetRecentProjects().empty());
    EXPECT_FALSE(settings->ReloadFromStoreIfChanged());
}

TEST(AppSettingsTest, OlderAndEmptyFilesAreMigratedInPlace)
{
    TempXdg xdg;
    const QString path = settingsFile();
    sqliteCli(path, QStringLiteral("CREATE TABLE Settings (Key TEXT PRIMARY KEY NOT NULL, Value TEXT NOT NULL); "
                                 "INSERT INTO Settings VALUES ('CreatorName', 'Kept'); PRAGMA user_version=1;"));
    SettingsFixture fx;
    auto settings = fx.make();
    EXPECT_NO_THROW(settings->InitializationTask().get());
    EXPECT_EQ(settings->Get(QStringLiteral("CreatorName"), NText()), NText(QStringLiteral("Kept")));
    EXPECT_EQ(sqliteCli(path, QStringLiteral("PRAGMA user_version;")), QStringLiteral("2"));
    EXPECT_EQ(sqliteCli(path, QStringLiteral("SELECT COUNT(*) FROM RecentProjects;")), QStringLiteral("0"));
    settings->Dispose();

    QFile::remove(path);
    writeFile(path, QByteArray());
    auto fresh = fx.make();
    EXPECT_NO_THROW(fresh->InitializationTask().get());
    EXPECT_EQ(sqliteCli(path, QStringLiteral("PRAGMA user_version;")), QStringLiteral("2"));
}

TEST(AppSettingsTest, ReloadTakesOverWhatAnotherConnectionSaved)
{
    TempXdg xdg;
    SettingsFixture fx;
    auto mine = fx.make();
    auto other = fx.make();
    mine->InitializationTask().get();
    other->InitializationTask().get();
    EXPECT_FALSE(mine->Get(QStringLiteral("EnhancedLogging"), false));
    mine->Set(QStringLiteral("CreatorName"), NText(QStringLiteral("local, unsaved")));

    QStringList changed;
    mine->PropertyChanged().connect([&](const QString& key) { changed << key; });
    other->Set(QStringLiteral("EnhancedLogging"), true);
    other->Set(QStringLiteral("CreatorName"), NText(QStringLiteral("theirs")));
    other->Set(QStringLiteral("CompanyLogoBase64String"), NText(QStringLiteral("iVBORw0KGgo=")));
    other->Save();
    other->WaitForWrites();

    EXPECT_FALSE(other->ReloadFromStoreIfChanged()); // its own save
    EXPECT_TRUE(mine->ReloadFromStoreIfChanged());
    EXPECT_TRUE(mine->Get(QStringLiteral("EnhancedLogging"), false));
    EXPECT_EQ(mine->Get(QStringLiteral("CreatorName"), NText()), NText(QStringLiteral("local, unsaved")));
    EXPECT_TRUE(changed.contains(QStringLiteral("EnhancedLogging")));
    const auto logo = changed.indexOf(QStringLiteral("CompanyLogoBase64String"));
    ASSERT_GE(logo, 0);
    EXPECT_EQ(changed.value(logo + 1), QStringLiteral("CompanyLogo"));
    ASSERT_TRUE(mine->CompanyLogo());
    EXPECT_TRUE(VanrikImage::IsPngData(mine->CompanyLogo()->RawData()));
    EXPECT_FALSE(mine->ReloadFromStoreIfChanged());

    // A row deleted elsewhere is forgotten.
    other->Set(QStringLiteral("EnhancedLogging"), std::optional<qint32>());
    other->Save();
    other->WaitForWrites();
    EXPECT_TRUE(mine->ReloadFromStoreIfChanged());
    EXPECT_FALSE(mine->Get(QStringLiteral("EnhancedLogging"), false));
}

// The writer half of the two-process test; runs only when the reader starts it.
TEST(AppSettingsTest, PeerProcessWriter)
{
    if (qEnvironmentVariableIsEmpty("VANRIK_SETTINGS_PEER"))
        GTEST_SKIP() << "started by TwoProcessesShareTheFile";
    SettingsFixture fx;
    auto settings = fx.make();
    settings->InitializationTask().get();
    settings->Set(QStringLiteral("CreatorCompanyName"), NText(QStringLiteral("Brandschutz Nord")));
    settings->Save();
    settings->WaitForWrites();
}

TEST(AppSettingsTest, TwoProcessesShareTheFile)
{
    TempXdg xdg;
    SettingsFixture fx;
    auto settings = fx.make();
    settings->InitializationTask().get();
    EXPECT_EQ(settings->Get(QStringLiteral("CreatorCompanyName"), NText()), std::nullopt);

    QProcess peer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANRIK_SETTINGS_PEER"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), qEnvironmentVariable("XDG_DATA_HOME"));
    peer.setProcessEnvironment(env);
    peer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=AppSettingsTest.PeerProcessWriter")});
    ASSERT_TRUE(peer.waitForFinished(60000));
    ASSERT_EQ(peer.exitCode(), 0) << peer.readAll().toStdString();

    EXPECT_TRUE(settings->ReloadFromStoreIfChanged());
    EXPECT_EQ(settings->Get(QStringLiteral("CreatorCompanyName"), NText()), NText(QStringLiteral("Brandschutz Nord")));
}

TEST(AppSettingsTest, RecentProjects)
{
    TempXdg xdg;
    SettingsFixture fx;
    auto settings = fx.make();
    for (int i = 1; i <= 6; ++i) {
        fx.clock->advanceMs(1000);
        settings->AddRecentProject(QStringLiteral("/plans/p%1.vanrik").arg(i));
    }
    auto entries = settings->GetRecentProjects();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries.front().Path, QStringLiteral("/plans/p6.vanrik"));
    EXPECT_EQ(entries.back().Path, QStringLiteral("/plans/p2.vanrik"));
    EXPECT_TRUE(entries.front().WasOpen);
    EXPECT_EQ(entries.front().Opened, DateTimeOffset::fromUtc(fx.clock->utcNow()));

    // Another spelling of the same file moves its row to the front; another letter case is another file.
    fx.clock->advanceMs(1000);
    settings->AddRecentProject(QStringLiteral("file:///plans/./p3.vanrik/"));
    fx.clock->advanceMs(1000);
    settings->AddRecentProject(QStringLiteral("/plans/P4.vanrik"));
    entries = settings->GetRecentProjects();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].Path, QStringLiteral("/plans/P4.vanrik"));
    EXPECT_EQ(entries[1].Path, QStringLiteral("file:///plans/./p3.vanrik/"));
    EXPECT_EQ(sqliteCli(settingsFile(), QStringLiteral("SELECT NormalizedPath FROM RecentProjects ORDER BY Opened DESC LIMIT 1 OFFSET 1;")),
              QStringLiteral("/plans/p3.vanrik"));

    settings->SetMostRecentProjectClosed();
    EXPECT_FALSE(settings->GetMostRecentProject()->WasOpen);
    EXPECT_TRUE(settings->GetRecentProjects()[1].WasOpen);
    settings->RemoveRecentProject(QStringLiteral("/plans/P4.vanrik/"));
    EXPECT_EQ(settings->GetMostRecentProject()->Path, QStringLiteral("file:///plans/./p3.vanrik/"));
}

TEST(AppSettingsTest, PasswordsAreStoredProtected)
{
    TempXdg xdg;
    SettingsFixture fx;
    auto settings = fx.make(std::make_shared<SecretStorage>());
    settings->SetProxyPassword(QStringLiteral("geheim-123"));
    settings->Save();
    settings->WaitForWrites();
    const QString stored = storedSetting(QStringLiteral("ProxyPasswordEncrypted"));
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(QByteArray::fromBase64(stored.toLatin1()).contains("geheim"));
    EXPECT_EQ(settings->ProxyPassword(), QStringLiteral("geheim-123"));
    EXPECT_EQ(settings->HelpPassword(), QString());

    // Bytes protected under another key read as the empty password.
    settings->Dispose();
    QFile::remove(DataProtection::DefaultKeyFile());
    auto again = fx.make(std::make_shared<SecretStorage>());
    EXPECT_EQ(again->ProxyPassword(), QString());
}

TEST(AppSettingsTest, WithoutEnvironmentEverythingStaysInMemory)
{
    AppSettings settings(nullptr, nullptr);
    settings.Set(QStringLiteral("DisplayLabel"), true);
    settings.Save();
    settings.WaitForWrites();
    settings.AddRecentProject(QStringLiteral("/x.vanrik"));
    EXPECT_TRUE(settings.Get(QStringLiteral("DisplayLabel"), false));
    EXPECT_TRUE(settings.GetRecentProjects().empty());
    EXPECT_FALSE(settings.ReloadFromStoreIfChanged());
}

TEST(AppSettingsTest, TokensAreStoredProtectedWhoeverSetsThem)
{
    TempXdg xdg;
    SettingsFixture fx;
    auto secrets = std::make_shared<SecretStorage>();
    auto settings = fx.make(secrets);
    settings->Set(QStringLiteral("LoginToken"), NText(QStringLiteral("oauth:eyJ-login-token")));
    settings->Set(QStringLiteral("OAuthRefreshToken"), NText(QStringLiteral("refresh-token-7")));
    settings->Save();
    settings->WaitForWrites();

    const QString file = sqliteCli(settingsFile(), QStringLiteral("SELECT Key || '=' || Value FROM Settings;"));
    EXPECT_FALSE(file.contains(QStringLiteral("eyJ-login-token"))) << file.toStdString();
    EXPECT_FALSE(file.contains(QStringLiteral("refresh-token-7"))) << file.toStdString();
    // The stored forms: the login kind stays readable, the token is protected for this user.
    const QString login = storedSetting(QStringLiteral("LoginToken"));
    ASSERT_TRUE(login.startsWith(QStringLiteral("oauth:")));
    EXPECT_EQ(secrets->DecryptSecretBase64(login.mid(6)), QStringLiteral("eyJ-login-token"));
    EXPECT_EQ(secrets->DecryptSecretBase64(storedSetting(QStringLiteral("OAuthRefreshToken"))), QStringLiteral("refresh-token-7"));

    // Read back as given, also by another instance.
    EXPECT_EQ(settings->Get(QStringLiteral("LoginToken"), NText()), NText(QStringLiteral("oauth:eyJ-login-token")));
    settings->Dispose();
    auto again = fx.make(secrets);
    EXPECT_EQ(again->Get(QStringLiteral("LoginToken"), NText()), NText(QStringLiteral("oauth:eyJ-login-token")));
    EXPECT_EQ(again->Get(QStringLiteral("OAuthRefreshToken"), QString()), QStringLiteral("refresh-token-7"));
    again->Dispose();

    // Without a secret storage a token is not stored at all; under a replaced key it reads as absent.
    auto bare = fx.make();
    EXPECT_EQ(bare->Get(QStringLiteral("LoginToken"), NText()), std::nullopt);
    bare->Set(QStringLiteral("LoginToken"), NText(QStringLiteral("plain-token")));
    bare->Save();
    bare->WaitForWrites();
    EXPECT_EQ(sqliteCli(settingsFile(), QStringLiteral("SELECT COUNT(*) FROM Settings WHERE Key='LoginToken';")),
              QStringLiteral("0"));
    bare->Dispose();
    sqliteCli(settingsFile(), QStringLiteral("INSERT INTO Settings VALUES ('LoginToken', '%1');").arg(login));
    QFile::remove(DataProtection::DefaultKeyFile());
    auto rekeyed = fx.make(std::make_shared<SecretStorage>());
    EXPECT_EQ(rekeyed->Get(QStringLiteral("LoginToken"), NText()), std::nullopt);
}

TEST(AppSettingsTest, TheDatabasesArePrivate)
{
    TempXdg xdg;
    SettingsFixture fx;
    auto settings = fx.make();
    settings->InitializationTask().get();
    BlobCache cache(std::make_shared<UnpackagedAppSettingsEnvironment>(), fx.clock);
    cache.Set(QStringLiteral("avatar"), QStringLiteral("current"), QByteArray("a"), std::nullopt, std::nullopt, 0);

    const auto noGroupOrOther = [](const QString& path) {
        return (QFile::permissions(path) & 0x0077) == QFileDevice::Permissions();
    };
    EXPECT_TRUE(noGroupOrOther(QFileInfo(settingsFile()).absolutePath()));
    EXPECT_TRUE(noGroupOrOther(settingsFile()));
    EXPECT_TRUE(noGroupOrOther(UnpackagedAppSettingsEnvironment().GetCacheDatabasePath()));
}
