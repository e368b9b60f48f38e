#include "webview/WebClientRequestInterceptor.h"
#include "webview/WebClientSchemeHandler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;

namespace {

void write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

const char* kindName(WebClientSchemeHandler::Route::Kind kind)
{
    switch (kind) {
    case WebClientSchemeHandler::Route::Kind::File: return "file";
    case WebClientSchemeHandler::Route::Kind::Api: return "api";
    case WebClientSchemeHandler::Route::Kind::PassThrough: return "network";
    case WebClientSchemeHandler::Route::Kind::Refuse: return "403";
    }
    return "";
}

} // namespace

TEST(WebClientSchemeHandler, RoutesOfBothHostsStayUnderTheClientFolder)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("webclient"));
    write(root + QStringLiteral("/index.html"), "<html></html>");
    write(root + QStringLiteral("/index.js"), "1");
    write(root + QStringLiteral("/assets/app.js"), "1");
    write(dir.filePath(QStringLiteral("secret.txt")), "no");
    const QString client = WebClientSchemeHandler::ClientOrigin();
    const QString help = QStringLiteral("https://help.example.org/");
    const QStringList previewThrough = WebClientSchemeHandler::LetThrough(WebHostVariant::Preview, true, help);
    const QStringList hostedThrough = WebClientSchemeHandler::LetThrough(WebHostVariant::Hosted, true, help);

    struct Case
    {
        WebHostVariant variant;
        QString url;
        const char* kind;
        const char* file; // for files: the path under the root
    };
    const auto P = WebHostVariant::Preview;
    const auto H = WebHostVariant::Hosted;
    const Case cases[] = {
        {P, client + "/INSPECTIONBOOK/12", "file", "/index.html"},
        {P, client + "/matrix", "file", "/index.html"},
        {P, client + "/release-notes", "403", nullptr},
        {H, client + "/release-notes", "file", "/index.html"},
        {H, client + "/SCANNER", "file", "/index.html"},
        {H, client + "/MATRIX", "file", "/index.html"},
        {H, client + "/INSPECTIONBOOK/12", "403", nullptr},
        {P, client + "/index.js", "file", "/index.js"},
        {P, client + "/Index.js", "403", nullptr},
        {P, client + "/assets/app.js", "file", "/assets/app.js"},
        {P, client + "/", "403", nullptr},
        {P, client + "/assets", "403", nullptr},
        {P, client + "/../secret.txt", "403", nullptr},
        {P, client + "/assets/%2E%2E/%2E%2E/secret.txt", "403", nullptr},
        {P, client + "/api/project", "api", nullptr},
        {P, client + "/API/visible-props/6", "api", nullptr},
        {P, "https://elsewhere.example/api/project", "api", nullptr},
        {P, "https://elsewhere.example/page", "403", nullptr},
        {P, "http://127.0.0.1:5173/src/main.js", "network", nullptr},
        {P, "https://help.example.org/category/updates", "403", nullptr},
        {H, "https://HELP.example.org/category/updates", "network", nullptr},
    };
    for (const Case& c : cases) {
        const auto route = WebClientSchemeHandler::RouteRequest(
            c.variant, QUrl(c.url), root, c.variant == P ? previewThrough : hostedThrough);
        EXPECT_STREQ(kindName(route.kind), c.kind) << c.url.toStdString();
        if (c.file) {
            EXPECT_EQ(route.filePath, root + QString::fromLatin1(c.file)) << c.url.toStdString();
        }
    }
    // The development server passes only while the developer tools are on.
    EXPECT_TRUE(WebClientSchemeHandler::LetThrough(WebHostVariant::Preview, false, help).isEmpty());
    EXPECT_EQ(WebClientSchemeHandler::LetThrough(WebHostVariant::Hosted, false, help), QStringList{help});
}

TEST(WebClientSchemeHandler, OnlyTheClientOriginCallsTheApi)
{
    struct Case
    {
        const char* initiator;
        bool developerTools;
        bool allowed;
    };
    const Case cases[] = {
        {"vanrik-webclient://app", false, true},
        {"vanrik-webclient://app/", false, true},
        {"vanrik-webclient://other", false, false},
        {"https://app", false, false},
        {"", false, false},
        {"null", false, false},
        {"http://127.0.0.1:5173", false, false},
        {"http://127.0.0.1:5173", true, true},
        {"http://127.0.0.1:5174", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebClientSchemeHandler::IsAllowedInitiator(QUrl(QString::fromLatin1(c.initiator)), c.developerTools),
                  c.allowed)
            << c.initiator << " " << c.developerTools;
}

TEST(WebClientRequestInterceptor, BlocksEveryOtherSchemeAndHost)
{
    const QString help = QStringLiteral("https://help.example.org/");
    struct Case
    {
        WebHostVariant variant;
        const char* url;
        bool developerTools;
        bool allowed;
    };
    const Case cases[] = {
        {WebHostVariant::Preview, "vanrik-webclient://app/index.js", false, true},
        {WebHostVariant::Preview, "data:image/png;base64,AAAA", false, true},
        {WebHostVariant::Preview, "https://example.org/track.gif", false, false},
        {WebHostVariant::Preview, "file:///etc/passwd", false, false},
        {WebHostVariant::Preview, "http://127.0.0.1:5173/", false, false},
        {WebHostVariant::Preview, "http://127.0.0.1:5173/", true, true},
        {WebHostVariant::Preview, "https://help.example.org/x", false, false},
        {WebHostVariant::Hosted, "https://help.example.org/x", false, true},
        {WebHostVariant::Hosted, "https://help.example.org.evil.example/x", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebClientRequestInterceptor::Allows(c.variant, QUrl(QString::fromLatin1(c.url)), c.developerTools,
                                                      help),
                  c.allowed)
            << c.url;
}
