#include "app/AppServices.h"
#include "app/ProjectScopeSupport.h"
#include "app/controls/IVanrikWebView.h"
#include "app/controls/ScannerButton.h"
#include "app/controls/UnavailableWebView.h"
#include "app/controls/WebViewExtensions.h"
#include "app/services/ShellServices.h"
#include "WidgetEvidence.h"
#include "utility/MemoryLogger.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QScreen>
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

TEST(ScannerButton, TheProgramsButtonLogsThroughTheProgramsLogger)
{
    ServiceCollection services;
    ShellServices::Register(services);
    auto loggers = std::make_shared<test::MemoryLoggerFactory>();
    services.Add<ILoggerFactory>(ServiceLifetime::Singleton, [loggers](ServiceResolver&) { return loggers; });
    ServiceContainer root(services);
    IServiceProvider* previous = AppServices::Provider();
    AppServices::SetProvider(&root);
    {
        // The form the find bar and the element window make.
        ScannerButton button;
        button.WebView().WebMessageReceived.emit(
            QStringLiteral(R"({"target":"scanner","messageType":"error","message":null})"));
    }
    AppServices::SetProvider(previous);
    EXPECT_TRUE(loggers->log->contains(QStringLiteral("Scanner reported a startup error.")));
    root.Dispose();
}

TEST(ScannerButton, TheButtonIsNamedByItsLabelOrElseByWhatItDoes)
{
    ScannerFixture f;
    const auto name = [&] { return QAccessible::queryAccessibleInterface(f.button->Button())->text(QAccessible::Name); };
    EXPECT_EQ(name(), qtTrId("ScannerButton_Scan"));
    f.button->SetLabel(QStringLiteral("Kennzeichnung scannen"));
    EXPECT_EQ(name(), QStringLiteral("Kennzeichnung scannen"));
    f.button->SetLabel(QStringLiteral("  "));
    EXPECT_EQ(name(), qtTrId("ScannerButton_Scan"));
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(f.button->Flyout())->text(QAccessible::Name).isEmpty());
}

// A pop-up window is no child of the application to a reader: the open pop-up is found below its button.
TEST(ScannerButton, TheOpenPopUpIsTheButtonsLastChildToAReader)
{
    ScannerFixture f;
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(f.button.get());
    QAccessibleInterface* flyout = QAccessible::queryAccessibleInterface(f.button->Flyout());
    ASSERT_TRUE(button && flyout);
    const int closed = button->childCount();
    EXPECT_EQ(button->indexOfChild(flyout), -1);
    f.open();
    ASSERT_EQ(button->childCount(), closed + 1);
    EXPECT_EQ(button->child(closed), flyout);
    EXPECT_EQ(button->indexOfChild(flyout), closed);
    EXPECT_EQ(flyout->parent(), button);
    EXPECT_EQ(flyout->role(), QAccessible::Dialog);
    f.close();
    EXPECT_EQ(button->childCount(), closed);
}

TEST(ScannerButton, ThePopUpStaysOnTheScreenBesideItsButton)
{
    const QRect screen(0, 0, 1600, 900);
    const QSize size(420, 360);
    struct Case
    {
        const char* where;
        QRect button;
        QRect expected;
    };
    const Case cases[] = {
        {"room everywhere: below, left edges aligned", {400, 100, 120, 30}, {400, 130, 420, 360}},
        {"right edge: right edges aligned", {1222, 164, 120, 30}, {922, 194, 420, 360}},
        {"right edge, button past it: inside the screen", {1560, 164, 120, 30}, {1180, 194, 420, 360}},
        {"left edge, button past it", {-50, 100, 120, 30}, {0, 130, 420, 360}},
        {"bottom edge: above the button", {400, 800, 120, 30}, {400, 440, 420, 360}},
        {"bottom right corner", {1500, 860, 100, 40}, {1180, 500, 420, 360}},
        {"top edge: below", {400, 0, 120, 30}, {400, 30, 420, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(ScannerButton::FlyoutGeometry(c.button, size, screen), c.expected);
    }
    // Room neither below nor above: on the side with more room, as far as the screen goes.
    EXPECT_EQ(ScannerButton::FlyoutGeometry({400, 250, 120, 30}, size, {0, 0, 1600, 600}), QRect(400, 240, 420, 360));
    EXPECT_EQ(ScannerButton::FlyoutGeometry({400, 320, 120, 30}, size, {0, 0, 1600, 600}), QRect(400, 0, 420, 360));
    // A screen smaller than the pop-up: it shrinks to the screen.
    const QRect small(100, 50, 400, 300);
    EXPECT_EQ(ScannerButton::FlyoutGeometry({450, 300, 40, 30}, size, small), QRect(100, 50, 400, 300));
    // Every case on a screen with an offset stays inside it.
    const QRect second(1600, 200, 1280, 700);
    for (const Case& c : cases) {
        const QRect placed = ScannerButton::FlyoutGeometry(c.button.translated(1600, 200), size, second);
        EXPECT_TRUE(second.contains(placed)) << c.where;
    }

    // The control places its pop-up so: a button in the screen's lower right corner.
    ScannerFixture f;
    QScreen* shown = f.button->screen();
    ASSERT_TRUE(shown);
    const QRect available = shown->availableGeometry();
    f.button->move(available.right() - f.button->width() - 2, available.bottom() - f.button->height() - 2);
    f.open();
    ASSERT_TRUE(f.button->IsFlyoutOpen());
    const QRect placed = f.button->Flyout()->geometry();
    EXPECT_TRUE(available.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
    EXPECT_EQ(placed.bottom() + 1, f.button->Button()->mapToGlobal(QPoint(0, 0)).y());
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
