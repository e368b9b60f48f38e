#include "app/AppServices.h"
#include "app/controls/ColorPickerButton.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/services/HttpService.h"
#include "app/services/OpenProjectFakes.h"
#include "app/services/ServiceContainer.h"
#include "app/navigation/Frame.h"
#include "app/navigation/FrameExtensions.h"
#include "app/settings/About.h"
#include "app/ProgramPaths.h"
#include "app/settings/AboutDetail.h"
#include "app/settings/Apache2.h"
#include "app/settings/BSD3Clause.h"
#include "app/settings/Libraries.h"
#include "app/settings/LicenseTitle.h"
#include "app/settings/MITLicense.h"
#include "app/settings/ReleaseNotes.h"
#include "app/settings/SettingsNavigation.h"
#include "app/settings/SettingsPage.h"
#include "app/settings/Support.h"
#include "app/settings/SystemProxySettings.h"
#include "common/ProxyEnvironment.h"
#include "common/TestSupport.h"
#include "data/model/ColorSchema.h"
#include "data/service/IUpdaterService.h"
#include "data/service/SettingsPageParameter.h"
#include "data/settings/AppSettings.h"
#include "data/settings/UnpackagedAppSettingsEnvironment.h"
#include "platform/SecretStorage.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The settings window's services over a settings file of a temporary user.
struct SettingsHost
{
    TempXdg xdg;
    std::shared_ptr<AppSettings> settings =
        std::make_shared<AppSettings>(std::make_shared<SecretStorage>(), std::make_shared<UnpackagedAppSettingsEnvironment>());
    std::shared_ptr<FakeMessageBox> boxes = std::make_shared<FakeMessageBox>();
    std::unique_ptr<ServiceContainer> root;
    IServiceProvider* previous = AppServices::Provider();
    std::unique_ptr<Frame> frame = std::make_unique<Frame>();
    QStringList writes; // the keys written, in order

    explicit SettingsHost(std::function<void(ServiceCollection&)> more = {})
    {
        ServiceCollection s;
        if (more)
            more(s);
        s.Add<IAppSettings>(ServiceLifetime::Singleton, [a = settings](ServiceResolver&) { return a; });
        s.Add<IMessageBoxService>(ServiceLifetime::Singleton, [b = boxes](ServiceResolver&) { return b; });
        s.Add<IHttpService>(ServiceLifetime::Singleton, [a = settings](ServiceResolver&) {
            return std::make_shared<HttpService>(a, std::make_shared<SecretStorage>(), nullptr, nullptr,
                                                 QStringLiteral("4.0.0.0"));
        });
        root = std::make_unique<ServiceContainer>(s);
        AppServices::SetProvider(root.get());
        if (auto load = settings->InitializationTask(); load.valid())
            load.wait();
        m_writes = settings->PropertyChanged().connect([this](const QString& key) { writes << key; });
    }
    ~SettingsHost()
    {
        frame.reset();
        AppServices::SetProvider(previous);
    }
    SettingsPage* page()
    {
        if (!qobject_cast<SettingsPage*>(frame->Content())) {
            EXPECT_TRUE(FrameExtensions::Navigate<SettingsPage>(frame.get()));
        }
        return qobject_cast<SettingsPage*>(frame->Content());
    }

private:
    ScopedConnection m_writes;
};

// Answers every request with one fixed status line, as a proxy that wants credentials does.
struct LoopbackAnswer
{
    QTcpServer server;
    explicit LoopbackAnswer(QByteArray statusLine)
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, statusLine] {
            QTcpSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, statusLine] {
                socket->readAll();
                socket->write(statusLine + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }
};

} // namespace

TEST(SettingsPageTest, TheDefaultExportColourIsNotStored)
{
    SettingsHost h;
    SettingsPage* page = h.page();
    const VanrikColor blue(0, 0, 255, 255);
    page->SetExportColorScheme(blue);
    EXPECT_EQ(h.settings->ExportColorScheme(), std::optional<VanrikColor>(blue));
    // The reset link stores nothing, the same choice again writes nothing.
    QTest::mouseClick(qobject_cast<QPushButton*>(page->Control(QStringLiteral("ResetExportColor"))), Qt::LeftButton);
    EXPECT_EQ(h.settings->ExportColorScheme(), std::nullopt);
    h.writes.clear();
    page->SetExportColorScheme(SettingsPage::kDefaultExportColor);
    page->SetExportColorScheme(SettingsPage::kDefaultExportColor);
    EXPECT_TRUE(h.writes.isEmpty());
}

TEST(SettingsPageTest, SwatchesShowTheFamilyWithItsTextColours)
{
    SettingsHost h;
    SettingsPage* page = h.page();
    page->SetExportColorScheme(VanrikColor(20, 40, 120, 255));
    const auto family = VanrikColor(20, 40, 120, 255).GenerateColorFamily();
    EXPECT_EQ(page->ExportColorSchemeSub(), family.System);
    EXPECT_EQ(page->ExportColorSchemeSub2(), family.SubSystem);
    const std::pair<const char*, VanrikColor> swatches[] = {{"Swatch", VanrikColor(20, 40, 120, 255)},
                                                            {"SwatchSub", family.System},
                                                            {"SwatchSub2", family.SubSystem}};
    for (const auto& [name, colour] : swatches) {
        const QString style = page->Control(QLatin1String(name))->styleSheet();
        const VanrikColor text = colour.IdealTextColor();
        EXPECT_TRUE(style.contains(QStringLiteral("color: rgba(%1,%2,%3,%4)").arg(text.R).arg(text.G).arg(text.B).arg(text.A)))
            << name << " " << style.toStdString();
        EXPECT_TRUE(style.contains(QStringLiteral("background: rgba(%1,%2,%3,").arg(colour.R).arg(colour.G).arg(colour.B)))
            << name;
    }
}

TEST(SettingsPageTest, OwnColourOfNewZones)
{
    SettingsHost h;
    SettingsPage* page = h.page();
    auto* own = qobject_cast<QCheckBox*>(page->Control(QStringLiteral("UserSetOverrideNewZoneColor")));
    auto* picker = page->Control(QStringLiteral("NewZoneColorPicker"));
    EXPECT_FALSE(picker->isEnabled());
    own->setChecked(true);
    EXPECT_EQ(h.settings->OverrideNewZoneColor(), std::optional<VanrikColor>(VanrikColor(0xC1, 0xC1, 0xC1, 0xFF)));
    EXPECT_TRUE(picker->isEnabled());
    page->SetOverrideNewZoneColor(VanrikColor(0, 0, 0, 255)); // a picker's black is no choice
    EXPECT_EQ(h.settings->OverrideNewZoneColor(), std::optional<VanrikColor>(VanrikColor(0xC1, 0xC1, 0xC1, 0xFF)));
    own->setChecked(false);
    EXPECT_EQ(h.settings->OverrideNewZoneColor(), std::nullopt);
    EXPECT_FALSE(picker->isEnabled());
}

TEST(SettingsPageTest, ARetypedPasswordWritesNothingAndTheBoxesFollowTheSwitch)
{
    SettingsHost h;
    h.settings->SetProxyPassword(QStringLiteral("geheim"));
    SettingsPage* page = h.page();
    auto* password = qobject_cast<QLineEdit*>(page->Control(QStringLiteral("ProxyPassword")));
    EXPECT_FALSE(password->isEnabled());
    qobject_cast<QCheckBox*>(page->Control(QStringLiteral("ProxyServerNeedsAuthentication")))->setChecked(true);
    EXPECT_TRUE(password->isEnabled());
    h.writes.clear();
    page->SetProxyPassword(QStringLiteral("geheimer"));
    page->SetProxyPassword(QStringLiteral("geheim"));
    EXPECT_EQ(h.writes.count(QStringLiteral("ProxyPasswordEncrypted")), 2);
    h.writes.clear();
    page->SetProxyPassword(QStringLiteral("geheim"));
    EXPECT_TRUE(h.writes.isEmpty());
    EXPECT_EQ(h.settings->ProxyPassword(), QStringLiteral("geheim"));
}

TEST(SettingsPageTest, TheConnectionTestReportsWhatWentWrong)
{
    struct Case
    {
        const char* name;
        bool answering; // a proxy that answers 407, else one that is not there
    };
    for (const Case& c : {Case{"407", true}, Case{"unreachable", false}}) {
        SettingsHost h;
        LoopbackAnswer proxy("HTTP/1.1 407 Proxy Authentication Required");
        ProxyEnvironment environment(c.answering ? proxy.url() : QStringLiteral("http://127.0.0.1:1"));
        h.settings->Set(QStringLiteral("ApiEndpoint"), QStringLiteral("http://help.example.invalid"));
        SettingsPage* page = h.page();
        runSync(page->TestConnection());
        ASSERT_EQ(h.boxes->boxes.size(), 1u) << c.name;
        if (c.answering)
            EXPECT_EQ(h.boxes->boxes[0].message,
                      qtTrId("SettingsPage_ConnectionTestFailed") + QStringLiteral("Proxy Authentication Required"));
        else
            EXPECT_FALSE(h.boxes->boxes[0].message.isEmpty()) << c.name;
        EXPECT_FALSE(page->ConnectionTestSuccess()) << c.name;
        EXPECT_FALSE(page->ConnectionTestLoading()) << c.name;
        EXPECT_TRUE(page->Control(QStringLiteral("ConnectionTestSuccessMark"))->isHidden()) << c.name;
        EXPECT_TRUE(page->Control(QStringLiteral("TestConnection"))->isEnabled()) << c.name;
    }
}

TEST(SettingsWindowTest, OpensOnTheNamedSubPageAndNeverNavigatesTwice)
{
    struct Case
    {
        const char* tag;
        const char* page;
    };
    for (const Case& c : {Case{"About", "About"}, Case{"Support", "Support"}, Case{"nope", "SettingsPage"}}) {
        SettingsHost h;
        ASSERT_TRUE(FrameExtensions::NavigateWithParameter<SettingsNavigation>(
            h.frame.get(), SettingsPageParameter{QString::fromLatin1(c.tag)}));
        auto* window = qobject_cast<SettingsNavigation*>(h.frame->Content());
        EXPECT_EQ(window->ContentFrame()->CurrentSourcePageType().Name, QString::fromLatin1(c.page)) << c.tag;
        EXPECT_TRUE(window->BackButton()->isHidden());
        Page* shown = window->ContentFrame()->Content();
        EXPECT_TRUE(window->PageAlreadyShowing(SettingsPageParameter{QString::fromLatin1(c.tag)}) ||
                    QString::fromLatin1(c.tag) == u"nope");
        window->NavViewNavigate(window->Menu()->currentItem()->data(Qt::UserRole).toString(), NavigationTransition::Default);
        EXPECT_EQ(window->ContentFrame()->Content(), shown) << c.tag;
    }
}

TEST(SettingsWindowTest, ClosingOnTheReleaseNotesEmptiesThem)
{
    for (const bool onNotes : {true, false}) {
        SettingsHost h;
        ASSERT_TRUE(FrameExtensions::NavigateWithParameter<SettingsNavigation>(
            h.frame.get(), SettingsPageParameter{onNotes ? QStringLiteral("ReleaseNotes") : QStringLiteral("Support")}));
        auto* window = qobject_cast<SettingsNavigation*>(h.frame->Content());
        auto* notes = qobject_cast<ReleaseNotes*>(window->ContentFrame()->Content());
        EXPECT_EQ(notes != nullptr, onNotes);
        if (notes) {
            // Both refresh buttons carry the refresh glyph.
            const auto glyph = [](const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); };
            for (const char* name : {"RefreshButton", "RefreshButtonBottom"}) {
                auto* refresh = notes->findChild<QPushButton*>(QLatin1String(name));
                ASSERT_TRUE(refresh) << name;
                EXPECT_EQ(glyph(refresh->icon()), glyph(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Refresh))) << name;
                EXPECT_TRUE(refresh->toolTip().isEmpty()) << name;
            }
        }
        window->Dispose();
        if (notes) {
            EXPECT_TRUE(notes->RootPanel()->findChildren<QWidget*>().isEmpty());
        }
    }
}

TEST(AboutTest, PagesByTagAndTheLinesOfTheDetails)
{
    EXPECT_EQ(About::PageForTag(QStringLiteral("libraries")).Name, QStringLiteral("Libraries"));
    EXPECT_EQ(About::PageForTag(QStringLiteral("disclaimer")).Name, QStringLiteral("DisclaimerView"));
    EXPECT_EQ(About::PageForTag(QStringLiteral("firstrundisclaimer")).Name, QStringLiteral("AcceptFirstRunDisclaimer"));
    EXPECT_EQ(About::PageForTag(QStringLiteral("Libraries")).Name, QStringLiteral("AboutDetail"));

    const std::pair<Version, const char*> versions[] = {
        {Version(4, 2, 0, 0), "4.2"}, {Version(4, 2, 1, 0), "4.2.1"}, {Version(4, 2, 1, 7), "4.2.1.7"}};
    for (const auto& [version, text] : versions)
        EXPECT_EQ(AboutDetail::VersionLine(version), qtTrId("AboutDetail_Version") + QString::fromLatin1(text));
    // The year of the build, not of today.
    EXPECT_TRUE(AboutDetail::CopyrightLine(QDate(2019, 5, 4)).contains(QStringLiteral("2019")));
    EXPECT_TRUE(AboutDetail::ProcessorLine().endsWith(QStringLiteral(" (unpackaged)")));
    EXPECT_TRUE(AboutDetail::FrameworkLine().startsWith(QStringLiteral("Qt 6.")));
    EXPECT_TRUE(AboutDetail::RuntimeLine().contains(QStringLiteral("libstdc++")));

    SettingsHost h;
    ASSERT_TRUE(FrameExtensions::Navigate<About>(h.frame.get()));
    auto* about = qobject_cast<About*>(h.frame->Content());
    EXPECT_EQ(about->Menu()->currentRow(), 0);
    EXPECT_EQ(about->ContentFrame()->CurrentSourcePageType().Name, QStringLiteral("AboutDetail"));
}

namespace {

// A folder of stand-in settings programs: each writes its arguments to "<name>.args" beside itself.
struct ProgramFolder
{
    QTemporaryDir dir;
    void add(const QString& name, bool executable = true)
    {
        QFile script(dir.filePath(name));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$@\" > \"$0.args\"\n");
        script.close();
        script.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                         : QFile::ReadOwner | QFile::WriteOwner);
    }
    QString path() const { return dir.path(); }
};

// PATH and the running desktop for the test's lifetime.
struct ScopedDesktop
{
    QByteArray path = qgetenv("PATH");
    QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
    ScopedDesktop(const QString& searchPath, const QString& currentDesktop)
    {
        qputenv("PATH", searchPath.toLocal8Bit());
        qputenv("XDG_CURRENT_DESKTOP", currentDesktop.toLocal8Bit());
    }
    ~ScopedDesktop()
    {
        qputenv("PATH", path);
        qputenv("XDG_CURRENT_DESKTOP", desktop);
    }
};

} // namespace

TEST(SettingsPageTest, TheDesktopsOwnProxySettingsAreFoundOnThePath)
{
    struct Case
    {
        const char* name;
        QStringList installed;
        QStringList notExecutable;
        const char* desktop;
        const char* program; // none: nothing found
        const char* argument;
    };
    const Case cases[] = {
        {"nothing installed", {}, {}, "GNOME", nullptr, nullptr},
        {"GNOME", {"gnome-control-center"}, {}, "GNOME", "gnome-control-center", "network"},
        {"KDE", {"systemsettings"}, {}, "KDE", "systemsettings", "kcm_proxy"},
        {"older KDE", {"kcmshell5"}, {}, "", "kcmshell5", "proxy"},
        {"both, on KDE", {"gnome-control-center", "systemsettings"}, {}, "ubuntu:KDE", "systemsettings", "kcm_proxy"},
        {"both, elsewhere", {"gnome-control-center", "systemsettings"}, {}, "XFCE", "gnome-control-center", "network"},
        {"not executable", {}, {"gnome-control-center"}, "GNOME", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        for (const QString& name : c.installed)
            folder.add(name);
        for (const QString& name : c.notExecutable)
            folder.add(name, false);
        const auto found = SystemProxySettings::Find(folder.path(), QString::fromLatin1(c.desktop));
        if (!c.program) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Program, folder.dir.filePath(QString::fromLatin1(c.program)));
        EXPECT_EQ(found->Arguments, QStringList{QString::fromLatin1(c.argument)});
    }
    // A relative folder of the search path would find programs by the working folder: it is not searched.
    ProgramFolder folder;
    folder.add(QStringLiteral("gnome-control-center"));
    const QString relative = QDir::current().relativeFilePath(folder.path());
    EXPECT_FALSE(SystemProxySettings::Find(relative, QStringLiteral("GNOME")));
}

TEST(SettingsPageTest, TheProxyButtonOpensTheDesktopsSettingsAndIsHiddenWithoutThem)
{
    {
        ProgramFolder empty;
        ScopedDesktop desktop(empty.path(), QStringLiteral("GNOME"));
        SettingsHost h;
        EXPECT_TRUE(h.page()->Control(QStringLiteral("OpenSystemProxySettings"))->isHidden());
    }
    ProgramFolder folder;
    folder.add(QStringLiteral("gnome-control-center"));
    ScopedDesktop desktop(folder.path(), QStringLiteral("GNOME"));
    SettingsHost h;
    auto* button = qobject_cast<QPushButton*>(h.page()->Control(QStringLiteral("OpenSystemProxySettings")));
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->text(), qtTrId("SettingsPage_OpenSystemProxySettings"));
    QTest::mouseClick(button, Qt::LeftButton);
    QFile args(folder.dir.filePath(QStringLiteral("gnome-control-center.args")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return args.exists() && args.size() > 0; }, 10000));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), QByteArray("network\n"));
    EXPECT_TRUE(h.boxes->boxes.empty());
}

namespace {

struct NoUpdates final : IUpdaterService
{
    QCoro::Task<CheckUpdateResponse> CheckForUpdates() override { co_return CheckUpdateResponse{}; }
    QCoro::Task<bool> DoReinstall(std::shared_ptr<ProgressReporter>) override { co_return false; }
    bool CanInstallUpdates() const override { return false; }
};

} // namespace

// The details name the program's own updater as the road of updates, where there is one.
TEST(AboutTest, TheUpdaterLineNamesTheProgramsOwnUpdater)
{
    for (const bool updater : {true, false}) {
        SCOPED_TRACE(updater);
        SettingsHost h([updater](ServiceCollection& s) {
            if (updater)
                s.Add<IUpdaterService>(ServiceLifetime::Singleton,
                                       [](ServiceResolver&) { return std::make_shared<NoUpdates>(); });
        });
        ASSERT_TRUE(FrameExtensions::Navigate<AboutDetail>(h.frame.get()));
        auto* details = qobject_cast<AboutDetail*>(h.frame->Content());
        ASSERT_TRUE(details);
        EXPECT_EQ(details->Line(QStringLiteral("MSIXUpdaterStatus"))->text(),
                  updater ? qtTrId("AboutDetail_MSIXOnlyInApp") : QString());
    }
}

// The about pages' back button is on exactly while the frame that shows them has a page to go back to.
TEST(AboutTest, TheBackButtonFollowsTheFramesHistory)
{
    SettingsHost h;
    ASSERT_TRUE(FrameExtensions::Navigate<About>(h.frame.get()));
    auto* about = qobject_cast<About*>(h.frame->Content());
    ASSERT_TRUE(about);
    EXPECT_FALSE(about->BackButton()->isEnabled());
    EXPECT_FALSE(about->BackButton()->accessibleName().isEmpty());

    ASSERT_TRUE(FrameExtensions::Navigate<SettingsPage>(h.frame.get()));
    ASSERT_TRUE(FrameExtensions::Navigate<About>(h.frame.get()));
    about = qobject_cast<About*>(h.frame->Content());
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->BackButton()->isEnabled());
    QTest::mouseClick(about->BackButton(), Qt::LeftButton);
    EXPECT_EQ(h.frame->CurrentSourcePageType().Name, QStringLiteral("SettingsPage"));
}

// Each component shows its name with its link, then its licence: the MIT and BSD wording under the component's
// copyright line, the Apache licence in full.
TEST(AboutTest, TheNoticesShowEachComponentWithItsLicence)
{
    MITLicense mit(QStringLiteral("Copyright (c) 2016 Someone"));
    EXPECT_EQ(mit.CopyrightNotice(), QStringLiteral("Copyright (c) 2016 Someone"));
    EXPECT_TRUE(mit.LicenseText().startsWith(QStringLiteral("Permission is hereby granted, free of charge")));
    BSD3Clause bsd(QStringLiteral("Copyright (c) 2014 Others"));
    EXPECT_EQ(bsd.CopyrightNotice(), QStringLiteral("Copyright (c) 2014 Others"));
    EXPECT_TRUE(bsd.LicenseText().contains(QStringLiteral("3. Neither the name of the copyright holder")));
    Apache2 apache;
    EXPECT_TRUE(apache.LicenseText().contains(QStringLiteral("Version 2.0, January 2004")));
    EXPECT_TRUE(apache.LicenseText().trimmed().endsWith(QStringLiteral("limitations under the License.")));
    LicenseTitle title(QStringLiteral("QCoro"), QUrl(QStringLiteral("https://github.com/qcoro/qcoro")));
    EXPECT_EQ(title.Name()->text(), QStringLiteral("QCoro"));
    EXPECT_TRUE(title.Link()->text().contains(QStringLiteral("href=\"https://github.com/qcoro/qcoro\"")));

    SettingsHost h;
    ASSERT_TRUE(FrameExtensions::Navigate<Libraries>(h.frame.get()));
    auto* page = h.frame->Content();
    QStringList shown;
    for (auto* t : page->findChildren<LicenseTitle*>())
        shown << t->LibraryName();
    EXPECT_TRUE(shown.contains(QStringLiteral("QCoro")));
    EXPECT_TRUE(shown.contains(QStringLiteral("OpenSSL")));
    // Every component's licence follows its title: one notice control or the licence's name.
    EXPECT_EQ(page->findChildren<MITLicense*>().size(), 7);
    EXPECT_EQ(page->findChildren<Apache2*>().size(), 4);
    for (auto* m : page->findChildren<MITLicense*>())
        EXPECT_TRUE(m->CopyrightNotice().startsWith(QStringLiteral("Copyright"))) << m->CopyrightNotice().toStdString();
    h.frame->resize(800, 600);
    QDir().mkpath(QStringLiteral("evidence"));
    EXPECT_TRUE(h.frame->grab().save(QStringLiteral("evidence/about-libraries.png")));
}

// The notices name every library the built program links, and what the build puts beside it, on the page and in
// the notices file.
TEST(AboutTest, TheNoticesNameEveryLibraryTheProgramUses)
{
    // The first part of a library's file name, and the component of the notices it belongs to.
    const std::pair<const char*, const char*> owners[] = {
        {"libQt6", "Qt 6"}, {"libQCoro6", "QCoro"}, {"libspdlog", "spdlog"}, {"libfmt", "{fmt}"},
        {"libqpdf", "qpdf"}, {"libicu", "ICU"}, {"libsqlite3", "SQLite"}, {"liblz4", "LZ4"},
        {"libdeflate", "libdeflate"}, {"libcrypto", "OpenSSL"}, {"libssl", "OpenSSL"}, {"libpng16", "libpng"}, {"libjpeg", "libjpeg-turbo"},
        {"libz.", "zlib / minizip"}, {"libminizip", "zlib / minizip"}, {"libonnxruntime", "ONNX Runtime"},
        {"zxing", "ZXing"},
    };
    // The compiler's and the C library's runtime come with the system.
    const QStringList runtime = {QStringLiteral("libstdc++."), QStringLiteral("libm."), QStringLiteral("libc."),
                                 QStringLiteral("libgcc_s."), QStringLiteral("ld-linux")};

    // What the program itself links, as the loader lists it first, and what lies beside it.
    QProcess objdump;
    objdump.start(QStringLiteral("objdump"), {QStringLiteral("-p"), programPath()});
    ASSERT_TRUE(objdump.waitForFinished(60000));
    QStringList used;
    for (const QString& line : QString::fromUtf8(objdump.readAllStandardOutput()).split(u'\n')) {
        const QStringList words = line.simplified().split(u' ');
        if (words.size() == 2 && words[0] == u"NEEDED")
            used << words[1];
    }
    ASSERT_FALSE(used.isEmpty());
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {programPath()});
    ASSERT_TRUE(ldd.waitForFinished(60000));
    const QString resolved = QString::fromUtf8(ldd.readAllStandardOutput());
    const QDir folder = QFileInfo(programPath()).dir();
    for (const char* beside : {"libonnxruntime.so.1", "webclient/vendor/zxing.min.js"})
        if (folder.exists(QString::fromLatin1(beside)))
            used << QFileInfo(QString::fromLatin1(beside)).fileName();

    SettingsHost h;
    ASSERT_TRUE(FrameExtensions::Navigate<Libraries>(h.frame.get()));
    QStringList shown;
    for (auto* t : h.frame->Content()->findChildren<LicenseTitle*>())
        shown << t->LibraryName();
    QFile notices(folder.filePath(QStringLiteral("AboutPages/Libraries.txt")));
    ASSERT_TRUE(notices.open(QIODevice::ReadOnly));
    const QStringList titles = QString::fromUtf8(notices.readAll()).split(u'\n');

    for (const QString& library : used) {
        SCOPED_TRACE(library.toStdString());
        if (std::any_of(runtime.begin(), runtime.end(), [&](const QString& r) { return library.startsWith(r); }))
            continue;
        EXPECT_FALSE(resolved.contains(library + QStringLiteral(" => not found")));
        const auto owner = std::find_if(std::begin(owners), std::end(owners),
                                        [&](const auto& o) { return library.startsWith(QString::fromLatin1(o.first)); });
        ASSERT_NE(owner, std::end(owners)) << "a library no notice names";
        const QString component = QString::fromUtf8(owner->second);
        EXPECT_TRUE(shown.contains(component)) << component.toStdString();
        EXPECT_TRUE(std::any_of(titles.begin(), titles.end(), [&](const QString& t) { return t.startsWith(component); }))
            << component.toStdString();
    }
}
