#include "app/controls/IVanrikWebView.h"
#include "app/controls/ScannerButton.h"
#include "app/controls/UnavailableWebView.h"
#include "app/controls/WebViewExtensions.h"
#include "WidgetEvidence.h"
#include "utility/MemoryLogger.h"

#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vanrik;

namespace {

class FakeWebView : public IVanrikWebView
{
public:
    QStringList posted;
    QList<QUrl> navigated;
    bool crashed = false;
    bool failPosting = false;

    QWidget* Widget() override { return m_widget; }
    bool WebViewCrashed() const override { return crashed; }
    bool HasCore() const override { return true; }
    void Navigate(const QUrl& url) override { navigated << url; }
    void PostWebMessageAsJson(const QString& json) override
    {
        if (failPosting)
            throw std::runtime_error("browser gone");
        posted << json;
    }
    void page(const QString& text) { WebMessageReceived.emit(text); }
    void fromScanner(const QString& type, const QString& messageJson = QStringLiteral("null"))
    {
        page(QStringLiteral(R"({"target":"scanner","messageType":"%1","message":%2})").arg(type, messageJson));
    }

private:
    QWidget* m_widget = new QWidget;
};

const QString kStart = QStringLiteral(R"({"target":"scanner","messageType":"action","message":"start"})");
const QString kStop = QStringLiteral(R"({"target":"scanner","messageType":"action","message":"stop"})");
const QString kOrigin = QStringLiteral("vanrik-webclient://app");

struct ScannerFixture
{
    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();
    FakeWebView* web = nullptr;
    std::unique_ptr<ScannerButton> button;
    QStringList codes;

    explicit ScannerFixture(const QString& origin = kOrigin)
    {
        auto view = std::make_unique<FakeWebView>();
        web = view.get();
        button = std::make_unique<ScannerButton>(std::move(view), origin, logger);
        QObject::connect(button.get(), &ScannerButton::ScanCompleted,
                         [this](ScannerButton*, const ScanCompletedEventArgs& args) { codes << args.Code; });
        button->show();
    }
    void open() { QTest::mouseClick(button->Button(), Qt::LeftButton); }
    void close() { button->Flyout()->hide(); }
};

} // namespace

TEST(ScannerButton, AStartPendingBeforeReadyIsSentOnce)
{
    ScannerFixture f;
    f.open();
    EXPECT_TRUE(f.button->IsFlyoutOpen());
    EXPECT_EQ(f.web->navigated, QList<QUrl>{QUrl(kOrigin + QStringLiteral("/scanner"))});
    EXPECT_TRUE(f.web->posted.isEmpty());
    f.web->fromScanner(QStringLiteral("ready"));
    EXPECT_EQ(f.web->posted, QStringList{kStart});
    f.web->fromScanner(QStringLiteral("ready"));
    EXPECT_EQ(f.web->posted, QStringList{kStart});
}

TEST(ScannerButton, OpenAndCloseBeforeReadySendNothing)
{
    ScannerFixture f;
    f.open();
    f.close();
    f.web->fromScanner(QStringLiteral("ready"));
    EXPECT_TRUE(f.web->posted.isEmpty());
    // Readiness is remembered: the next opening starts at once.
    f.open();
    EXPECT_EQ(f.web->posted, QStringList{kStart});
}

TEST(ScannerButton, AResultRaisesOnceClosesAndStops)
{
    ScannerFixture f;
    f.web->fromScanner(QStringLiteral("ready"));
    f.open();
    f.web->fromScanner(QStringLiteral("result"), QStringLiteral("null"));
    EXPECT_TRUE(f.codes.isEmpty());
    EXPECT_TRUE(f.button->IsFlyoutOpen());

    f.web->fromScanner(QStringLiteral("result"), QStringLiteral(R"(" ABC-123 ")"));
    EXPECT_EQ(f.codes, QStringList{QStringLiteral(" ABC-123 ")});
    EXPECT_FALSE(f.button->IsFlyoutOpen());
    EXPECT_EQ(f.web->posted, (QStringList{kStart, kStop}));
}

TEST(ScannerButton, CancelClosesAndErrorOnlyLogs)
{
    ScannerFixture f;
    f.web->fromScanner(QStringLiteral("ready"));
    f.open();
    f.web->fromScanner(QStringLiteral("error"));
    EXPECT_TRUE(f.button->IsFlyoutOpen());
    EXPECT_TRUE(f.logger->contains(QStringLiteral("Scanner reported a startup error.")));
    f.web->fromScanner(QStringLiteral("cancel"));
    EXPECT_FALSE(f.button->IsFlyoutOpen());
    EXPECT_EQ(f.web->posted, (QStringList{kStart, kStop}));
}

TEST(ScannerButton, BrokenForeignOrMistypedMessagesAreIgnored)
{
    ScannerFixture f;
    f.web->fromScanner(QStringLiteral("ready"));
    f.open();
    const QStringList ignored{
        QString(),
        QStringLiteral("   "),
        QStringLiteral(R"( {"target":"scanner","messageType":"result","message":"x"})"),
        QStringLiteral(R"(["scanner","result","x"])"),
        QStringLiteral(R"({"target":"scanner","messageType":"result","message":"x")"),
        QStringLiteral(R"({"target":"Scanner","messageType":"result","message":"x"})"),
        QStringLiteral(R"({"target":"scanner","messageType":"Result","message":"x"})"),
        QStringLiteral(R"({"target":"account","messageType":"result","message":"x"})"),
        QStringLiteral(R"({"target":"scanner","messageType":"result"})"),
        QStringLiteral(R"({"target":5,"messageType":"result","message":"x"})"),
        QStringLiteral(R"({"target":"scanner","messageType":"result","message":{"code":"x"}})"),
    };
    for (const QString& text : ignored)
        f.web->page(text);
    EXPECT_TRUE(f.codes.isEmpty());
    EXPECT_TRUE(f.button->IsFlyoutOpen());
    // The parse failures are logged, one entry each.
    int invalid = 0;
    for (const auto& entry : f.logger->entries())
        invalid += entry.message == QStringLiteral("VanrikWebView received an invalid message.");
    EXPECT_EQ(invalid, 4);
}

TEST(ScannerButton, CameraOnlyForTheTrustedOrigin)
{
    struct Case
    {
        WebViewPermissionKind kind;
        QString origin;
        bool granted;
    };
    const Case cases[] = {
        {WebViewPermissionKind::Camera, kOrigin, true},
        {WebViewPermissionKind::Camera, kOrigin + QStringLiteral("/"), true},
        {WebViewPermissionKind::Microphone, kOrigin, false},
        {WebViewPermissionKind::Geolocation, kOrigin, false},
        {WebViewPermissionKind::Camera, QStringLiteral("https://example.org"), false},
        {WebViewPermissionKind::Camera, QStringLiteral("vanrik-webclient://app.example.org"), false},
        {WebViewPermissionKind::Camera, QStringLiteral("VANRIK-WEBCLIENT://APP"), false},
        {WebViewPermissionKind::Camera, QString(), false},
    };
    for (const QString& trusted : {kOrigin, kOrigin + QStringLiteral("/")}) {
        ScannerFixture f(trusted);
        for (const Case& c : cases) {
            WebViewPermissionRequest request{c.kind, c.origin};
            f.web->PermissionRequested.emit(request);
            EXPECT_EQ(request.Handled, c.granted) << c.origin.toStdString();
            EXPECT_EQ(request.State, c.granted ? WebViewPermissionState::Allow : WebViewPermissionState::Default);
        }
    }
}

TEST(ScannerButton, ACrashedViewTurnsStartAndStopIntoNothing)
{
    ScannerFixture f;
    f.web->fromScanner(QStringLiteral("ready"));
    f.web->crashed = true;
    f.open();
    f.close();
    EXPECT_TRUE(f.web->posted.isEmpty());
}

TEST(ScannerButton, EnabledAndLabel)
{
    ScannerFixture f;
    f.button->SetIsScanEnabled(false);
    QTest::mouseClick(f.button->Button(), Qt::LeftButton);
    EXPECT_FALSE(f.button->IsFlyoutOpen());
    f.button->SetIsScanEnabled(true);
    f.button->SetLabel(QString());
    EXPECT_FALSE(f.button->LabelText()->isVisible());
    f.button->SetLabel(QStringLiteral("   "));
    EXPECT_FALSE(f.button->LabelText()->isVisible());
    f.button->SetLabel(QStringLiteral("Scannen"));
    EXPECT_TRUE(f.button->LabelText()->isVisible());
    EXPECT_FALSE(f.button->Button()->toolTip().isEmpty());
    f.button->adjustSize();
    EXPECT_GE(f.button->Button()->width(), f.button->LabelText()->sizeHint().width() + 16);
    test::saveEvidence(*f.button, QStringLiteral("scanner-button"));
}

TEST(WebViewExtensions, SafePostRefusesInvalidJsonAndSurvivesAFailedPost)
{
    MemoryLogger logger;
    FakeWebView web;
    EXPECT_FALSE(WebViewExtensions::SafePostWebMessageAsJson(web, QStringLiteral("{oops"), logger));
    EXPECT_TRUE(logger.contains(QStringLiteral("PostWebMessageAsJson failed as the json is not valid")));
    EXPECT_TRUE(web.posted.isEmpty());
    web.failPosting = true;
    EXPECT_FALSE(WebViewExtensions::SafePostWebMessageAsJson(web, kStart, logger));
    EXPECT_TRUE(logger.contains(QStringLiteral("PostWebMessageAsJson failed")));
    web.failPosting = false;
    EXPECT_TRUE(WebViewExtensions::SafePostWebMessageAsJson(web, kStart, logger));
    EXPECT_EQ(web.posted, QStringList{kStart});

    UnavailableWebView unavailable;
    EXPECT_TRUE(unavailable.WebViewCrashed());
    EXPECT_TRUE(WebViewExtensions::SafePostWebMessageAsJson(unavailable, kStart, logger));
}
