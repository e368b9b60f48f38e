#include "app/controls/ScannerButton.h"
#include "app/controls/VanrikWebViewFactory.h"
#include "utility/MemoryLogger.h"
#include "webview/VanrikWebEngineView.h"
#include "webview/VanrikWebProfile.h"
#include "webview/WebViewTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

constexpr int kCameraWidth = 640;
constexpr int kCameraHeight = 480;

// The code as the Debian tool "zint" draws it (symbology 58 QR, 20 Code 128), or a null image.
QImage drawCodeWithZint(int symbology, const QString& text)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("code.png"));
    QProcess zint;
    zint.start(QStringLiteral("zint"), {QStringLiteral("-b"), QString::number(symbology), QStringLiteral("--scale=4"),
                                        QStringLiteral("--notext"), QStringLiteral("-o"), png, QStringLiteral("-d"), text});
    if (!zint.waitForFinished(30000) || zint.exitCode() != 0)
        return {};
    return QImage(png);
}

// A video of the code on white paper, as the fake camera plays it: YUV 4:2:0 frames, the code grey on white.
bool writeCameraVideo(const QString& path, const QImage& code)
{
    QImage frame(kCameraWidth, kCameraHeight, QImage::Format_Grayscale8);
    frame.fill(Qt::white);
    {
        QPainter painter(&frame);
        const QSize fitted = code.size().scaled(kCameraWidth * 3 / 4, kCameraHeight * 3 / 4, Qt::KeepAspectRatio);
        const QSize size = code.width() <= fitted.width() ? code.size() : fitted;
        painter.drawImage(QRect(QPoint((kCameraWidth - size.width()) / 2, (kCameraHeight - size.height()) / 2), size), code);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QByteArray("YUV4MPEG2 W") + QByteArray::number(kCameraWidth) + " H" + QByteArray::number(kCameraHeight)
               + " F10:1 Ip A1:1 C420jpeg\n");
    const QByteArray chroma(kCameraWidth / 2 * kCameraHeight / 2, char(128));
    for (int i = 0; i < 10; ++i) {
        file.write("FRAME\n");
        for (int y = 0; y < kCameraHeight; ++y)
            file.write(reinterpret_cast<const char*>(frame.constScanLine(y)), kCameraWidth);
        file.write(chroma);
        file.write(chroma);
    }
    return file.error() == QFile::NoError;
}

} // namespace

// Whether the picture shows the colour anywhere (the status bar of the page, say).
static bool pictureShowsColour(const QImage& picture, QRgb colour)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if ((rgb.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

TEST(ScannerPage, TheFakeCameraShowsTheCodeAndTheButtonHandsOverItsTextExactly)
{
    if (!QFile::exists(VanrikWebProfile::ClientFolder() + QStringLiteral("/vendor/zxing.min.js")))
        GTEST_SKIP() << "The code scanner's decoder is not in this build (scripts/install-deps fetches it).";
    VanrikWebEngineView::InstallFactory();
    auto logger = std::make_shared<MemoryLogger>();
    QWidget window;
    window.resize(480, 120);
    auto* layout = new QVBoxLayout(&window);
    auto* button = new ScannerButton(VanrikWebViewFactory::Create(), VanrikWebViewFactory::TrustedOrigin(), logger);
    button->SetLabel(QStringLiteral("Scannen"));
    layout->addWidget(button);
    layout->addStretch();
    window.show();

    QStringList codes;
    QImage shown;
    QObject::connect(button, &ScannerButton::ScanCompleted, button, [&](ScannerButton*, const ScanCompletedEventArgs& args) {
        codes.append(args.Code);
        // What the planner sees at that moment: the picture with the code it read.
        shown = button->Flyout()->grab().toImage();
    });
    QDir().mkpath(QStringLiteral("evidence"));

    struct Case
    {
        const char* name;
        int symbology;
        QString text;
    };
    const Case cases[] = {
        {"qr", 58, QStringLiteral("VANRIK:BSK-0815 EG/Nord;Typ=K90")},
        {"code128", 20, QStringLiteral("RM-4711-03b")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage code = drawCodeWithZint(c.symbology, c.text);
        ASSERT_FALSE(code.isNull()) << "zint could not draw the code";
        ASSERT_TRUE(writeCameraVideo(fakeCameraVideo(), code));
        const qsizetype before = codes.size();
        QTest::mouseClick(button->Button(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return codes.size() > before || logger->contains(QStringLiteral("Scanner")); }, 60000))
            << "no result from the scanner page";
        ASSERT_EQ(codes.size(), before + 1) << (logger->entries().empty() ? std::string() : logger->entries().front().message.toStdString());
        EXPECT_EQ(codes.back(), c.text);
        EXPECT_FALSE(button->IsFlyoutOpen());
        EXPECT_TRUE(shown.save(QStringLiteral("evidence/scanner-%1.png").arg(QLatin1String(c.name))));
    }

    // No camera: the page says so and reports an error; the pop-up stays open for the user to close.
    QFile::remove(fakeCameraVideo());
    QTest::mouseClick(button->Button(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return logger->contains(QStringLiteral("Scanner reported a startup error.")); }, 60000));
    EXPECT_TRUE(button->IsFlyoutOpen());
    auto* engine = dynamic_cast<VanrikWebEngineView*>(&button->WebView());
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(evaluate(engine->View()->page(), QStringLiteral("document.querySelector('.status').textContent"))
                    .toString()
                    .contains(QStringLiteral("Kamera")));
    // The page's red status bar, once the engine has drawn it.
    QImage noCamera;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        noCamera = button->Flyout()->grab().toImage();
        return pictureShowsColour(noCamera, qRgb(0xa4, 0x26, 0x2c));
    }, 10000));
    EXPECT_TRUE(noCamera.save(QStringLiteral("evidence/scanner-no-camera.png")));
    button->Flyout()->hide();
    EXPECT_EQ(codes.size(), 2);
}
