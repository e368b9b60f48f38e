#include "data/settings/BlobCache.h"
#include "data/settings/SettingsTestSupport.h"

#include <QDir>

using namespace vanrik;
using namespace vanrik::test;

TEST(BlobCacheTest, StoresPrunesAndReplaces)
{
    TempXdg xdg;
    auto env = std::make_shared<UnpackagedAppSettingsEnvironment>();
    auto clock = std::make_shared<ManualClock>();
    BlobCache cache(env, clock);
    for (int i = 1; i <= 9; ++i) {
        clock->advanceMs(1000);
        cache.Set(QStringLiteral("newsfeed"), QStringLiteral("doc%1").arg(i), QByteArray("x"), QStringLiteral("\"e%1\"").arg(i),
                  QStringLiteral("https://news.example/%1").arg(i), 8);
    }
    cache.Set(QStringLiteral("avatar"), QStringLiteral("current"), QByteArray(), std::nullopt, std::nullopt, 0);

    const QString file = env->GetCacheDatabasePath();
    EXPECT_EQ(sqliteCli(file, QStringLiteral("PRAGMA application_id;")), QStringLiteral("1447248195"));
    EXPECT_EQ(sqliteCli(file, QStringLiteral("PRAGMA user_version;")), QStringLiteral("1"));
    EXPECT_EQ(sqliteCli(file, QStringLiteral("SELECT COUNT(*) FROM Cache WHERE Namespace='newsfeed';")), QStringLiteral("8"));
    EXPECT_FALSE(cache.Get(QStringLiteral("newsfeed"), QStringLiteral("doc1")));

    const auto nine = cache.Get(QStringLiteral("newsfeed"), QStringLiteral("doc9"));
    ASSERT_TRUE(nine);
    EXPECT_EQ(nine->ETag, NText(QStringLiteral("\"e9\"")));
    EXPECT_EQ(nine->Origin, NText(QStringLiteral("https://news.example/9")));
    EXPECT_EQ(nine->UpdatedUtc, DateTimeOffset::fromUtc(clock->utcNow()));

    const auto avatar = cache.Get(QStringLiteral("avatar"), QStringLiteral("current"));
    ASSERT_TRUE(avatar);
    EXPECT_FALSE(avatar->Data.isNull());
    EXPECT_TRUE(avatar->Data.isEmpty());
    EXPECT_FALSE(avatar->ETag);

    // The same key again replaces its row; equal times prune the smaller key first.
    cache.Set(QStringLiteral("newsfeed"), QStringLiteral("doc9"), QByteArray("new"), std::nullopt, std::nullopt, 8);
    EXPECT_EQ(cache.Get(QStringLiteral("newsfeed"), QStringLiteral("doc9"))->Data, QByteArray("new"));
    EXPECT_EQ(sqliteCli(file, QStringLiteral("SELECT COUNT(*) FROM Cache WHERE Namespace='newsfeed';")), QStringLiteral("8"));
    for (const char* key : {"b", "a", "c"})
        cache.Set(QStringLiteral("newsfeed-images"), QString::fromLatin1(key), QByteArray("1"), std::nullopt, std::nullopt, 2);
    EXPECT_FALSE(cache.Get(QStringLiteral("newsfeed-images"), QStringLiteral("a")));
    EXPECT_TRUE(cache.Get(QStringLiteral("newsfeed-images"), QStringLiteral("b")));

    cache.ClearNamespace(QStringLiteral("avatar"));
    EXPECT_FALSE(cache.Get(QStringLiteral("avatar"), QStringLiteral("current")));
    EXPECT_EQ(sqliteCli(file, QStringLiteral("SELECT COUNT(*) FROM Cache;")), QStringLiteral("10"));
}

TEST(BlobCacheTest, FailuresNeverReachTheCaller)
{
    TempXdg xdg;
    BlobCache none(nullptr);
    none.Set(QStringLiteral("avatar"), QStringLiteral("current"), QByteArray("x"), std::nullopt, std::nullopt, 0);
    EXPECT_FALSE(none.Get(QStringLiteral("avatar"), QStringLiteral("current")));

    auto env = std::make_shared<UnpackagedAppSettingsEnvironment>();
    QDir().mkpath(env->GetCacheDatabasePath()); // cannot be opened as a database
    BlobCache broken(env);
    EXPECT_FALSE(broken.Get(QStringLiteral("avatar"), QStringLiteral("current")));
    // Once unavailable it stays so, even after the cause is gone.
    QDir().rmdir(env->GetCacheDatabasePath());
    EXPECT_NO_THROW(broken.Set(QStringLiteral("avatar"), QStringLiteral("current"), QByteArray("x"), std::nullopt, std::nullopt, 0));
    EXPECT_FALSE(broken.Get(QStringLiteral("avatar"), QStringLiteral("current")));
    EXPECT_FALSE(QFile::exists(env->GetCacheDatabasePath()));
}
