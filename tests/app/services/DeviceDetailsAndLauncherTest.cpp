#include "app/services/BrandLauncher.h"
#include "app/services/DefaultBrowserInfo.h"
#include "app/services/WindowsDeviceDetailsProvider.h"
#include "common/TestSupport.h"
#include "common/TestFiles.h"
#include "utility/Errors.h"
#include "utility/MemoryLogger.h"
#include "utility/QtContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace vanrik;
using namespace vanrik::test;

namespace {

bool logged(const MemoryLogger& log, LogLevel level, const QString& part)
{
    for (const auto& e : log.entries())
        if (e.level == level && e.message.contains(part))
            return true;
    return false;
}

// A launcher whose desktop opens what it is told to, or refuses all.
struct LauncherHost
{
    std::shared_ptr<MemoryLogger> log = std::make_shared<MemoryLogger>();
    QStringList opened;
    bool desktopAgrees = true;
    BrandLauncher launcher{log, [this](const QUrl& uri) {
                               opened.append(uri.toString(QUrl::FullyEncoded));
                               return desktopAgrees;
                           }};
};

} // namespace

TEST(WindowsDeviceDetailsProviderTest, ResolutionsAreCutAndRoundedAsTheStatisticsExpect)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double width, height;
        const char* text;
    };
    for (const Case& c : {Case{1919.9, 1079.5, "1919x1080"}, Case{1536.8, 864.5, "1536x864"}, Case{2.5, 3.5, "2x4"},
                          Case{nan, 3e9, "0x2147483647"}, Case{2147483648.0, nan, "2147483647x0"}})
        EXPECT_EQ(WindowsDeviceDetailsProvider::FormatResolution(c.width, c.height), QString::fromLatin1(c.text)) << c.text;
}

TEST(WindowsDeviceDetailsProviderTest, TheScreenIsKnownOnlyOnceTheContextRead)
{
    int reads = 0;
    std::optional<VanrikDisplayInformation> screen = VanrikDisplayInformation{1536.8, 864.5, 144.f, 150, 1.5};
    WindowsDeviceDetailsProvider provider([&]() {
        ++reads;
        return screen;
    });
    EXPECT_FALSE(provider.HasContext());
    EXPECT_EQ(provider.GetDeviceResolution(), QStringLiteral("MainWindow not set"));
    EXPECT_EQ(provider.DisplayScalingPercentage(), 0);
    try {
        runSync(provider.SetContext(nullptr));
        ADD_FAILURE() << "no failure without a context";
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Context not set"));
    }

    runSync(provider.SetContext(std::make_shared<QtContext>(QCoreApplication::instance())));
    EXPECT_TRUE(provider.HasContext());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(provider.GetDeviceResolution(), QStringLiteral("1536x864"));
    EXPECT_EQ(provider.DisplayScalingPercentage(), 150);

    WindowsDeviceDetailsProvider withoutWindow([] { return std::optional<VanrikDisplayInformation>(); });
    runSync(withoutWindow.SetContext(std::make_shared<QtContext>(QCoreApplication::instance())));
    EXPECT_EQ(withoutWindow.GetDeviceResolution(), QStringLiteral("MainWindow not set"));
    EXPECT_EQ(withoutWindow.DisplayScalingPercentage(), 0);
}

TEST(WindowsDeviceDetailsProviderTest, TheEditionIsTheSystemsPrettyNameReadOnce)
{
    QTemporaryDir dir;
    const QString osRelease = dir.filePath(QStringLiteral("os-release"));
    writeFile(osRelease, "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n");
    WindowsDeviceDetailsProvider provider({}, osRelease);
    EXPECT_EQ(provider.GetWindowsEdition(), QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    writeFile(osRelease, "PRETTY_NAME=Other\n");
    EXPECT_EQ(provider.GetWindowsEdition(), QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    EXPECT_EQ(provider.FetchWindowsEdition(), QStringLiteral("Other"));

    writeFile(osRelease, "NAME=Debian\n");
    EXPECT_EQ(WindowsDeviceDetailsProvider({}, osRelease).GetWindowsEdition(), QStringLiteral("UnknownEdition"));
    EXPECT_EQ(WindowsDeviceDetailsProvider({}, dir.filePath(QStringLiteral("missing"))).GetWindowsEdition(),
              QStringLiteral("UnknownEdition"));
}

TEST(DefaultBrowserInfoTest, TheDefaultBrowserIsNamedFromItsDesktopEntry)
{
    QTemporaryDir applications;
    writeFile(applications.filePath(QStringLiteral("vivaldi-stable.desktop")),
              "[Desktop Entry]\nName=Vivaldi\nName[de]=Vivaldi DE\nExec=vivaldi %U\n");
    writeFile(applications.filePath(QStringLiteral("odd.desktop")), "[Desktop Action new]\nName=Neues Fenster\n");
    struct Case
    {
        NText answer;
        const char* name;
        std::optional<LogLevel> level; // the entry logged, if any
    };
    const QList<Case> cases = {
        {QStringLiteral("firefox.desktop"), "Firefox", std::nullopt},
        {QStringLiteral("FIREFOX-esr.desktop"), "Firefox", std::nullopt},
        {QStringLiteral("org.mozilla.firefox.desktop"), "Firefox", std::nullopt},
        {QStringLiteral("google-chrome.desktop"), "Chrome", std::nullopt},
        {QStringLiteral("microsoft-edge.desktop"), "Edge", std::nullopt},
        {QStringLiteral("brave-browser.desktop"), "Brave", std::nullopt},
        {QStringLiteral("opera.desktop"), "Opera", std::nullopt},
        {QStringLiteral("vivaldi-stable.desktop"), "Vivaldi", std::nullopt},
        {QStringLiteral("Google-Chrome.desktop"), "Browser", LogLevel::Information},
        {QStringLiteral("odd.desktop"), "Browser", LogLevel::Information},
        {QStringLiteral(""), "Browser", LogLevel::Warning},
        {std::nullopt, "Browser", LogLevel::Warning},
    };
    for (const Case& c : cases) {
        auto log = std::make_shared<MemoryLogger>();
        int asked = 0;
        DefaultBrowserInfo info(log, [&] { ++asked; return c.answer; }, {applications.path()});
        EXPECT_EQ(info.BrowserName(), QString::fromLatin1(c.name)) << c.name;
        EXPECT_EQ(info.BrowserName(), QString::fromLatin1(c.name)) << c.name;
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(log->entries().size(), c.level ? 1u : 0u) << c.answer.value_or(QStringLiteral("(none)")).toStdString();
        if (c.level && !log->entries().empty()) {
            EXPECT_EQ(log->entries()[0].level, *c.level);
        }
    }
    auto log = std::make_shared<MemoryLogger>();
    DefaultBrowserInfo failing(log, []() -> NText { throw IOError(QStringLiteral("no xdg-settings")); });
    EXPECT_EQ(failing.BrowserName(), QStringLiteral("Browser"));
    EXPECT_TRUE(logged(*log, LogLevel::Warning, QStringLiteral("Failed to read default browser association")));
    try {
        DefaultBrowserInfo none(nullptr);
        ADD_FAILURE() << "no failure without a logger";
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.paramName(), QStringLiteral("logger"));
    }
}

TEST(BrandLauncherTest, MailAddressesCarryEscapedSubjectAndBody)
{
    LauncherHost h;
    runSync(h.launcher.OpenMail(QStringLiteral("a@b.example"), std::nullopt, std::nullopt));
    runSync(h.launcher.OpenMail(QStringLiteral("a@b.example"), QStringLiteral("A&B"), std::nullopt));
    runSync(h.launcher.OpenMail(QStringLiteral("a@b.example"), QStringLiteral("A&B"), QStringLiteral("x y=ü")));
    EXPECT_EQ(h.opened, (QStringList{QStringLiteral("mailto:a@b.example"), QStringLiteral("mailto:a@b.example?subject=A%26B"),
                                     QStringLiteral("mailto:a@b.example?subject=A%26B&body=x%20y%3D%C3%BC")}));
}

TEST(BrandLauncherTest, OnlyWebAndMailAddressesAreOpened)
{
    LauncherHost h;
    for (const char* address : {"https://x.example/a", "HTTP://x.example/b", "mailto:a@b.example"})
        runSync(h.launcher.OpenWebsiteStatic(QUrl(QString::fromLatin1(address))));
    EXPECT_EQ(h.opened.size(), 3);
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "vanrik-oauth-login://vanrik-callback?code=1",
                                "ftp://x.example/", "relative/path"}) {
        h.opened.clear();
        runSync(h.launcher.OpenWebsiteStatic(QUrl(QString::fromLatin1(address))));
        EXPECT_TRUE(h.opened.isEmpty()) << address;
    }
    EXPECT_TRUE(logged(*h.log, LogLevel::Warning, QStringLiteral("javascript")));
    for (const auto& e : h.log->entries())
        EXPECT_FALSE(e.message.contains(QStringLiteral("code=1")) || e.message.contains(QStringLiteral("passwd")))
            << e.message.toStdString();
}

TEST(BrandLauncherTest, AMailAddressReachesTheDesktopWithTheFieldsOfItsMessageOnly)
{
    LauncherHost h;
    runSync(h.launcher.OpenWebsiteStatic(QUrl(QStringLiteral("mailto:a@b.c?attach=/etc/passwd&body=Hallo&cc=d@e.f"))));
    EXPECT_EQ(h.opened, QStringList{QStringLiteral("mailto:a@b.c?body=Hallo&cc=d@e.f")});
}

TEST(BrandLauncherTest, ARefusedLaunchIsTracedWithoutQueryOrFragment)
{
    LauncherHost h;
    h.desktopAgrees = false;
    runSync(h.launcher.OpenWebsiteStatic(QUrl(QStringLiteral("https://x/l?token=s#part"))));
    ASSERT_EQ(h.log->entries().size(), 1u);
    EXPECT_EQ(h.log->entries()[0].level, LogLevel::Trace);
    EXPECT_EQ(h.log->entries()[0].message, QStringLiteral("Open website not successful: https://x/l"));
    EXPECT_FALSE(h.log->contains(QStringLiteral("token")));
}

TEST(BrandLauncherTest, FilesOpenWithTheirApplication)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Matrix.ods"));
    writeFile(path, "x");
    LauncherHost h;
    EXPECT_TRUE(runSync(h.launcher.OpenWithDefaultApplication(path)));
    EXPECT_EQ(h.opened, QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)});
    h.desktopAgrees = false;
    EXPECT_FALSE(runSync(h.launcher.OpenWithDefaultApplication(path)));
    EXPECT_FALSE(runSync(h.launcher.OpenWithDefaultApplication(dir.path())));
    EXPECT_THROW(runSync(h.launcher.OpenWithDefaultApplication(dir.filePath(QStringLiteral("gone.ods")))), FileNotFoundError);
}
