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

TEST(WebAddress, AMailKeepsOnlyTheFieldsOfItsMessage)
{
    const struct
    {
        const char* address;
        const char* expected;
    } cases[] = {
        {"mailto:a@b.c?attach=/etc/passwd", "mailto:a@b.c"},
        {"mailto:a@b.c?subject=Hallo%20Welt&attach=%2Fetc%2Fpasswd&body=x%26y", "mailto:a@b.c?subject=Hallo%20Welt&body=x%26y"},
        {"MAILTO:a@b.c?Subject=S&CC=c@d.e&bcc=f@g.h&to=evil@x.y", "mailto:a@b.c?Subject=S&CC=c@d.e&bcc=f@g.h"},
        // An escaped name is read as the name it stands for.
        {"mailto:a@b.c?%61ttach=%2Fetc%2Fshadow&subj%65ct=s", "mailto:a@b.c?subject=s"},
        {"mailto:a@b.c?attachment=x&x-attach=y&body", "mailto:a@b.c?body"},
        {"mailto:a@b.c", "mailto:a@b.c"},
        {"https://x.example/a?attach=1", "https://x.example/a?attach=1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebAddress::WithMailFieldsOnly(QUrl(QString::fromLatin1(c.address))).toString(QUrl::FullyEncoded),
                  QString::fromLatin1(c.expected))
            << c.address;
}
