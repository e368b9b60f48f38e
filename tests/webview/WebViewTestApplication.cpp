#include "common/SourcePaths.h"
#include "webview/VanrikWebEngineView.h"
#include "webview/VanrikWebProfile.h"
#include "webview/WebViewTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <unistd.h>

namespace {

void copyServedClientFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
            copyServedClientFolder(entry.filePath(), to + QLatin1Char('/') + entry.fileName());
        else
            QFile::copy(entry.filePath(), to + QLatin1Char('/') + entry.fileName());
    }
}

// The shipped web client, with the scanner's decoder beside it as the build installs it.
QString servedWebClientFolder()
{
    static QTemporaryDir folder;
    const QString client = folder.filePath(QStringLiteral("webclient"));
    copyServedClientFolder(vanrik::test::shippedAssets() + QStringLiteral("/webclient"), client);
#ifdef VANRIK_SCANNER_DECODER_DIR
    copyServedClientFolder(QStringLiteral(VANRIK_SCANNER_DECODER_DIR), client + QStringLiteral("/vendor"));
#endif
    return client;
}

} // namespace

// Where the fake camera's video lies (y4m), for the whole test run.
QString vanrik::test::fakeCameraVideo()
{
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("camera.y4m"));
}

// The web view tests run the real engine offscreen: its schemes are registered before the application exists,
// and the shipped web client is served from the source tree.
std::unique_ptr<QCoreApplication> createTestApplication(int& argc, char** argv)
{
    // The engine's sandbox refuses to run as root (containers, CI).
    if (geteuid() == 0 && qgetenv("QTWEBENGINE_DISABLE_SANDBOX").isEmpty())
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The engine keeps its profile (cache, cookies, storage) under the user's data and cache folders: the tests
    // keep theirs in a folder of their own that goes with the process.
    static QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    vanrik::VanrikWebEngineView::RegisterSchemes();
    // The code scanner's pages read from the fake camera: a video file the test writes before it starts scanning.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    flags += " --use-fake-device-for-media-stream --use-file-for-fake-video-capture="
             + QFile::encodeName(vanrik::test::fakeCameraVideo());
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    auto app = std::make_unique<QApplication>(argc, argv);
    vanrik::VanrikWebProfile::SetClientFolder(servedWebClientFolder());
    return app;
}
