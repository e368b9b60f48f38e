#include "utility/WebAddress.h"

#include <gtest/gtest.h>

using namespace vanrik;

TEST(WebAddress, JoinsEndpointAndPathWithOneSlash)
{
    const struct
    {
        const char* endpoint;
        const char* path;
        const char* expected; // empty: not configured
    } cases[] = {
        {"https://host", "/link/help", "https://host/link/help"},
        {"https://host/", "/link/help", "https://host/link/help"},
        {"https://host//", "link/help", "https://host/link/help"},
        {"https://host/de", "/link/help", "https://host/de/link/help"},
        {"https://host/de/", "/category/updates/feed/", "https://host/de/category/updates/feed/"},
        {"  https://host:8443?lang=en ", "/link/help", "https://host:8443/link/help?lang=en"},
        {"https://host", "", "https://host/"},
        {"", "/link/help", ""},
        {"   ", "/link/help", ""},
        {"/link", "/link/help", ""},
        {"host.example", "/link/help", ""},
        {"https://", "/link/help", ""},
    };
    for (const auto& c : cases) {
        const QUrl joined = WebAddress::Join(QString::fromLatin1(c.endpoint), QString::fromLatin1(c.path));
        EXPECT_EQ(joined.toString(), QString::fromLatin1(c.expected)) << c.endpoint << " + " << c.path;
        EXPECT_EQ(joined.isEmpty(), *c.expected == 0) << c.endpoint;
    }
}
