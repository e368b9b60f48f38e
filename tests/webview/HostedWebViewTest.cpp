#include "app/AppServices.h"
#include "app/services/ServiceContainer.h"
#include "app/windows/AppTheme.h"
#include "common/RecordingLoggerFactory.h"
#include "data/service/IThemeSelectionService.h"
#include "webview/VanrikWebEngineView.h"
#include "webview/VanrikWebProfile.h"
#include "webview/WebViewTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Closes any dialog a page opened, so that a failing check does not leave the test waiting on it.
int closePageDialogs()
{
    int closed = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) {
            dialog->reject();
            ++closed;
        }
    }
    return closed;
}

class ChosenTheme final : public IThemeSelectionService
{
public:
    int theme = FollowSystem;
    int CurrentRequestedTheme() const override { return theme; }
    void SetCurrentRequestedTheme(int value) override { theme = value; }
};

} // namespace

// The view shows the window's grey until the page paints, and every page it shows is told the chosen scheme.
TEST(VanrikWebEngineView, TheThemeReachesTheViewsBackgroundAndThePagesColourScheme)
{
    auto chosen = std::make_shared<ChosenTheme>();
    auto loggers = std::make_shared<RecordingLoggerFactory>();
    ServiceCollection services;
    services.Add<IThemeSelectionService>(ServiceLifetime::Singleton, [chosen](ServiceResolver&) { return chosen; });
    services.Add<ILoggerFactory>(ServiceLifetime::Singleton, [loggers](ServiceResolver&) { return loggers; });
    ServiceContainer root(services);
    IServiceProvider* previous = AppServices::Provider();
    AppServices::SetProvider(&root);
    const QPalette before = QApplication::palette();
    const struct
    {
        int theme;
        QPalette palette;
        QColor background;
        const char* scheme;
    } cases[] = {
        {IThemeSelectionService::Light, AppTheme::LightPalette(), QColor(243, 243, 243), "light"},
        {IThemeSelectionService::Dark, AppTheme::DarkPalette(), QColor(32, 32, 32), "dark"},
        {IThemeSelectionService::FollowSystem, AppTheme::DarkPalette(), QColor(32, 32, 32), "light dark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        chosen->theme = c.theme;
        QApplication::setPalette(c.palette);
        VanrikWebEngineView view;
        QWebEngineView* web = view.View();
        EXPECT_EQ(web->page()->backgroundColor(), c.background);
        web->resize(300, 200);
        web->show();
        bool loaded = false;
        QObject::connect(web, &QWebEngineView::loadFinished, web, [&] { loaded = true; });
        view.NavigateToString(QStringLiteral("<html><head></head><body>page</body></html>"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 30000));
        EXPECT_EQ(evaluate(web->page(), QStringLiteral("getComputedStyle(document.documentElement).getPropertyValue('color-scheme')"))
                      .toString(),
                  QString::fromLatin1(c.scheme));
    }
    QApplication::setPalette(before);
    AppServices::SetProvider(previous);
    // A hosted page's view logs under its own category.
    EXPECT_TRUE(loggers->categories.contains(QStringLiteral("Vanrik.Dudaza.View.VanrikWebView")));
}

TEST(VanrikWebEngineView, AHostedPageOpensNoWindowsNorDialogsAndHasNoBrowserMenu)
{
    for (const bool developerTools : {false, true}) {
        SCOPED_TRACE(developerTools ? "developer tools" : "plain");
        VanrikWebProfile::SetDeveloperTools([developerTools] { return developerTools; });
        VanrikWebEngineView view;
        QWebEngineView* web = view.View();
        const QWebEngineSettings* settings = web->page()->settings();
        EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::JavascriptCanOpenWindows));
        EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::ErrorPageEnabled));
        EXPECT_EQ(web->contextMenuPolicy(), developerTools ? Qt::DefaultContextMenu : Qt::NoContextMenu);
        if (developerTools)
            continue;

        web->resize(400, 300);
        web->show();
        bool loaded = false;
        QObject::connect(web, &QWebEngineView::loadFinished, web, [&] { loaded = true; });
        view.NavigateToString(QStringLiteral("<html><body>page</body></html>"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 30000));
        int dialogs = 0;
        QVariant answer;
        bool answered = false;
        web->page()->runJavaScript(QStringLiteral("alert('a'); [confirm('c'), prompt('p', 'x'), window.open('about:blank') === null].join(',')"),
                                   [&](const QVariant& v) {
                                       answer = v;
                                       answered = true;
                                   });
        ASSERT_TRUE(QTest::qWaitFor([&] {
            dialogs += closePageDialogs();
            return answered;
        }, 30000));
        EXPECT_EQ(dialogs, 0);
        EXPECT_EQ(answer.toString(), QStringLiteral("false,,true"));
    }
    VanrikWebProfile::SetDeveloperTools({});
}

// Run as root, the engine refuses to start with its sandbox on (and would end the program): it is started only where
// the sandbox was switched off; any other user always starts it.
TEST(VanrikWebProfile, RunAsRootTheEngineStartsOnlyWithItsSandboxSwitchedOff)
{
    const QStringList program{QStringLiteral("vanrik")};
    struct Case
    {
        bool root;
        bool disableSandboxSet;
        QByteArray chromiumFlags;
        QStringList arguments;
        bool starts;
    } cases[] = {
        {false, false, {}, program, true},
        {true, false, {}, program, false},
        {true, true, {}, program, true},
        {true, false, "--use-fake-device-for-media-stream --no-sandbox", program, true},
        {true, false, "--no-sandboxing", program, false},
        {true, false, {}, program + QStringList{QStringLiteral("--webEngineArgs"), QStringLiteral("--no-sandbox")}, true},
        // Before the marker the switch is the program's own argument, which the engine does not read.
        {true, false, {}, program + QStringList{QStringLiteral("--no-sandbox"), QStringLiteral("--webEngineArgs")}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VanrikWebProfile::EngineCanStart(c.root, c.disableSandboxSet, c.chromiumFlags, c.arguments), c.starts)
            << c.root << c.disableSandboxSet << c.chromiumFlags.constData() << c.arguments.join(u' ').toStdString();
}
