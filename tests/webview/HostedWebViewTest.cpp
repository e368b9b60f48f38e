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

} // namespace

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
