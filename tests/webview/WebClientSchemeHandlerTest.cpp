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

} // namespace

TEST(WebClientSchemeHandler, FilesAndRoutesStayUnderTheClientFolder)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("webclient"));
    write(root + QStringLiteral("/index.html"), "<html></html>");
    write(root + QStringLiteral("/assets/app.js"), "1");
    write(dir.filePath(QStringLiteral("secret.txt")), "no");
    WebClientSchemeHandler handler(root);

    struct Case
    {
        const char* path;
        const char* file;
    };
    const Case cases[] = {
        {"/assets/app.js", "/assets/app.js"},
        {"/scanner", "/index.html"},
        {"/", "/index.html"},
        {"/../secret.txt", "/index.html"},
        {"/assets/../../secret.txt", "/index.html"},
        {"/assets", "/index.html"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handler.Resolve(QString::fromLatin1(c.path)).value_or(QString()).toStdString(),
                  (root + QString::fromLatin1(c.file)).toStdString())
            << c.path;

    WebClientSchemeHandler empty(dir.filePath(QStringLiteral("missing")));
    EXPECT_EQ(empty.Resolve(QStringLiteral("/scanner")), std::nullopt);
}
