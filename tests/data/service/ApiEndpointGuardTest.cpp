#include "data/service/ApiEndpointGuard.h"
#include "utility/MemoryLogger.h"

#include <gtest/gtest.h>

using namespace vanrik;

TEST(ApiEndpointGuardTest, CredentialsGoOnlyToHttpsOrThisMachine)
{
    struct Case
    {
        const char* address;
        bool allowed;
    };
    for (const Case& c : {Case{"https://api.example.com/base", true}, Case{"HTTPS://api.example.com", true},
                          Case{"http://127.0.0.1:8080/", true}, Case{"http://127.3.4.5/", true},
                          Case{"http://localhost:5000", true}, Case{"http://[::1]:5000/", true},
                          Case{"http://api.example.com/", false}, Case{"http://10.0.0.1/", false},
                          Case{"ftp://127.0.0.1/", false}, Case{"https:///nohost", false}, Case{"", false}})
        EXPECT_EQ(ApiEndpointGuard::AllowsCredentials(QUrl(QString::fromLatin1(c.address))), c.allowed) << c.address;

    MemoryLogger log;
    EXPECT_EQ(ApiEndpointGuard::Checked(QStringLiteral("https://api.example.com"), log), QUrl(QStringLiteral("https://api.example.com")));
    EXPECT_TRUE(log.entries().empty());
    EXPECT_TRUE(ApiEndpointGuard::Checked(QStringLiteral("http://api.example.com/?key=secret"), log).isEmpty());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.entries()[0].message.contains(QStringLiteral("http://api.example.com")));
    EXPECT_FALSE(log.contains(QStringLiteral("secret")));
}
