// The documentation window's page and the help-site client against a stand-in site on 127.0.0.1.
#include "StandInHelpSite.h"

#include "app/AppServices.h"
#include "app/ProjectScopeSupport.h"
#include "app/controls/IVanrikWebView.h"
#include "app/controls/InfoBar.h"
#include "app/controls/VanrikWebViewFactory.h"
#include "app/devtools/DocumentationGenerationService.h"
#include "app/devtools/DocumentationServices.h"
#include "app/devtools/DudazaDocumentationViewer.h"
#include "app/devtools/MenuDocumentationRenderer.h"
#include "app/devtools/UpdateDocumentation.h"
#include "app/export/ExportPagesServices.h"
#include "app/navigation/Frame.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/WindowTestSupport.h"
#include "data/export/ElementDocumentationRendererHTML.h"
#include "data/service/DudazaWindowsInFrames.h"
#include "data/service/IHttpService.h"
#include "utility/ManualDelay.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QBuffer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Settings that keep what is put in, the help password among them.
class DocSettings : public FakeAppSettings
{
public:
    QHash<QString, std::any> values;
    QString password;
    int saves = 0;
    void Save() override { ++saves; }
    QString HelpPassword() override { return password; }
    void SetHelpPassword(const NText& value) override { password = value.value_or(QString()); }
    std::any GetValue(const QString& key, const SettingType&, std::any fallback) override
    {
        const auto it = values.constFind(key);
        return it == values.constEnd() ? fallback : *it;
    }
    void SetValue(const QString& key, const SettingType&, std::any value) override { values.insert(key, value); }
};

// The catalogue of two types the page shows and publishes.
class SmallCatalogue : public IElementConfigurationService
{
public:
    QString GetConfigurationPath(const NText&) const override { return {}; }
    QCoro::Task<std::optional<VanrikConfig>> LoadDefaultConfiguration(NText, bool, NText) override
    {
        VanrikConfig c;
        ConfigSensorType smoke;
        smoke.Name = QStringLiteral("Rauchmelder");
        smoke.Abbreviation = QStringLiteral("RM");
        smoke.IconPath = QStringLiteral("rm.png");
        smoke.InfoText = QStringLiteral("Optischer Melder");
        ConfigActorType damper;
        damper.Name = QStringLiteral("Brandschutzklappe");
        damper.Abbreviation = QStringLiteral("BSK");
        damper.IconPath = QStringLiteral("bsk.png");
        damper.DefaultAlarmState = QStringLiteral("zu");
        damper.Global = true;
        c.Sensortypes = std::vector<ConfigSensorType>{smoke};
        c.Actortypes = std::vector<ConfigActorType>{damper};
        co_return c;
    }
    QCoro::Task<void> LoadDefaultConfig(bool, NText, PreferredIcons) override { co_return; }
};

VanrikImagePtr redSquare(const NText&)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::make_shared<VanrikImage>(bytes);
}

// A web view that shows HTML as rich text, so the evidence shows the tables.
class TextWebView final : public IVanrikWebView
{
public:
    QPointer<QTextBrowser> view = new QTextBrowser();
    ~TextWebView() override
    {
        if (view && !view->parent())
            delete view;
    }
    QWidget* Widget() override { return view; }
    bool WebViewCrashed() const override { return false; }
    bool HasCore() const override { return true; }
    void Navigate(const QUrl&) override {}
    void PostWebMessageAsJson(const QString&) override {}
    void NavigateToString(const QString& html) override
    {
        if (view)
            view->setHtml(html);
    }
};

struct DocumentationHost
{
    TempXdg xdg;
    QTemporaryDir dir{QDir::current().filePath(QStringLiteral("documentation-XXXXXX"))};
    ScopedPages pages;
    bool pagesKept = (pages.add(PageType::Of<DudazaDocumentationViewer>()), true);
    std::shared_ptr<MemoryStateSaverFactory> states = std::make_shared<MemoryStateSaverFactory>();
    std::shared_ptr<DocSettings> settings = std::make_shared<DocSettings>();
    StandInHelpSite site;
    ProjectHost host{LogLevel::Debug, [this](ServiceCollection& s) {
                         ExportPagesServices::Register(s);
                         DocumentationServices::Register(s);
                         s.Add<IAppSettings>(ServiceLifetime::Singleton, [a = settings](ServiceResolver&) { return a; });
                         // The window service of the project page, which the menus bind their entries to.
                         s.Add<IOpenDudazaWindowService>(ServiceLifetime::Singleton, [](ServiceResolver&) {
                             return std::make_shared<DudazaWindowsInFrames>(nullptr, nullptr, QUrl());
                         });
                         s.Add<IDelay>(ServiceLifetime::Singleton, [](ServiceResolver&) { return std::make_shared<ManualDelay>(); });
                         s.Add<ElementDocumentationRendererHTML>(ServiceLifetime::Transient, [](ServiceResolver&) {
                             return std::make_shared<ElementDocumentationRendererHTML>(std::make_shared<SmallCatalogue>(),
                                                                                       &redSquare);
                         });
                     }};
    std::shared_ptr<ServiceScope> scope = host.root->CreateScope();
    IServiceProvider* previous = AppServices::Provider();
    std::unique_ptr<AuxWindow> window;

    DocumentationHost()
    {
        VanrikWebViewFactory::SetFactory([] { return std::make_unique<TextWebView>(); });
        openProject(*scope, dir.filePath(QStringLiteral("p.vanrik")), true);
        AppServices::SetProvider(scope.get());
        settings->values.insert(QStringLiteral("HelpUsername"), NText(QStringLiteral("anna")));
        settings->password = QStringLiteral("geheim");
        settings->values.insert(QStringLiteral("HelpSiteAddress"), NText(site.address()));
    }
    ~DocumentationHost()
    {
        window.reset();
        settle();
        VanrikWebViewFactory::SetFactory({});
        AppServices::SetProvider(previous);
        ProjectServices::CloseProject(*scope);
    }

    DudazaDocumentationViewer* open()
    {
        window = std::make_unique<AuxWindow>(PageType::Of<DudazaDocumentationViewer>(), std::any(), nullptr, false, 0,
                                             std::nullopt, testEnvironment(states));
        window->resize(1400, 700);
        window->Activate();
        settle();
        return qobject_cast<DudazaDocumentationViewer*>(window->ContentFrame()->Content());
    }

    QList<StandInHelpSite::Request> requestsTo(const QByteArray& method, const QByteArray& target) const
    {
        QList<StandInHelpSite::Request> found;
        for (const auto& r : site.requests)
            if (r.method == method && r.target == target)
                found.append(r);
        return found;
    }

    static void settle(int rounds = 10)
    {
        for (int i = 0; i < rounds; ++i)
            QCoreApplication::processEvents();
    }
};

// The one part named "content" of a multipart body.
QByteArray contentPart(const StandInHelpSite::Request& r)
{
    const QByteArray type = r.headers.value("content-type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return {};
    QByteArray boundary = "--" + type.mid(at + 9);
    boundary.replace("\"", "");
    const qsizetype start = r.body.indexOf("name=\"content\"");
    const qsizetype body = r.body.indexOf("\r\n\r\n", start) + 4;
    const qsizetype end = r.body.indexOf("\r\n" + boundary, body);
    return start < 0 || end < 0 ? QByteArray() : r.body.mid(body, end - body);
}

const QByteArray kEditablePage =
    "{\"id\":147,\"content\":{\"raw\":\"Von Hand\\n<!-- wp:vanrik-blocks/comment {\\\"comment\\\":\\\"a\\\"} /-->\\nMitte "
    "<!-- wp:vanrik-blocks/comment {\\\"comment\\\":\\\"b\\\"} /-->\\nalte Tabellen\",\"rendered\":\"\"}}";

} // namespace

TEST(UpdateDocumentationTest, RequestsCarryTheBasicLoginToTheSiteOnly)
{
    StandInHelpSite site;
    site.handler = [](const StandInHelpSite::Request& r) -> StandInHelpSite::Answer {
        if (r.target.startsWith("/wp-json/wp/v2/pages/147"))
            return {200, "{\"content\":{\"raw\":\"Seite \\u00fc\"}}"};
        if (r.target == "/wp-json/wp/v2/users/me")
            return {401, "{\"code\":\"rest_not_logged_in\",\"message\":\"Sie sind nicht angemeldet.\",\"data\":{\"status\":401}}"};
        return {200, "{}"};
    };
    UpdateDocumentation client(QStringLiteral("anna"), QStringLiteral("geheim"), QUrl(site.address()));
    EXPECT_EQ(runSync(client.LoadOriginalPageContent(147)), NText(QStringLiteral("Seite ü")));
    runSync(client.PublishPageContent(QStringLiteral("<p>Neu ü</p>"), 65));
    EXPECT_EQ(runSync(client.TestLogin()), (std::pair{QStringLiteral("Sie sind nicht angemeldet."), false}));

    ASSERT_EQ(site.requests.size(), 3);
    EXPECT_EQ(site.requests[0].method, "GET");
    EXPECT_EQ(site.requests[0].target, "/wp-json/wp/v2/pages/147?context=edit");
    for (const auto& r : site.requests)
        EXPECT_EQ(r.headers.value("authorization"), "Basic " + QByteArray("anna:geheim").toBase64());
    EXPECT_EQ(site.requests[1].method, "POST");
    EXPECT_EQ(site.requests[1].target, "/wp-json/wp/v2/pages/65");
    EXPECT_TRUE(site.requests[1].headers.value("content-type").startsWith("multipart/form-data; boundary="));
    EXPECT_EQ(contentPart(site.requests[1]), QStringLiteral("<p>Neu ü</p>").toUtf8());
    EXPECT_EQ(site.requests[2].target, "/wp-json/wp/v2/users/me");
}

TEST(UpdateDocumentationTest, AFailedStatusFailsAndAPlainAddressElsewhereSendsNothing)
{
    StandInHelpSite site;
    site.handler = [](const StandInHelpSite::Request&) { return StandInHelpSite::Answer{500, "{}"}; };
    UpdateDocumentation client(QStringLiteral("anna"), QStringLiteral("geheim"), QUrl(site.address()));
    EXPECT_THROW(runSync(client.PublishPageContent(QStringLiteral("x"), 65)), HttpRequestError);
    EXPECT_THROW(runSync(client.LoadOriginalPageContent(147)), HttpRequestError);

    // The same site by another name over plain http: refused before anything is sent.
    const QUrl elsewhere(QStringLiteral("http://localhost:%1/").arg(site.port()));
    UpdateDocumentation plain(QStringLiteral("anna"), QStringLiteral("geheim"), elsewhere);
    EXPECT_THROW(runSync(plain.TestLogin()), InvalidOperationError);
    EXPECT_THROW(runSync(plain.PublishPageContent(QStringLiteral("x"), 65)), InvalidOperationError);
    EXPECT_EQ(site.requests.size(), 2);
    EXPECT_TRUE(UpdateDocumentation::IsAllowedAddress(QUrl(QStringLiteral("https://help.vanrik.example/"))));
    EXPECT_FALSE(UpdateDocumentation::IsAllowedAddress(QUrl(QStringLiteral("http://help.vanrik.example/"))));
    EXPECT_FALSE(UpdateDocumentation::IsAllowedAddress(QUrl(QStringLiteral("https://user:pw@help.vanrik.example/"))));
}

TEST(DocumentationViewerTest, OutlineTablesLoginAndPublishingOfTheElementTypes)
{
    DocumentationHost h;
    h.site.handler = [](const StandInHelpSite::Request& r) -> StandInHelpSite::Answer {
        if (r.method == "GET" && r.target == "/wp-json/wp/v2/pages/147?context=edit")
            return {200, kEditablePage};
        return {200, "{}"};
    };
    DudazaDocumentationViewer* page = h.open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->SuccessfullyLoggedIn(); }, 10000));
    EXPECT_TRUE(page->PublishElementTypesButton()->isEnabled());
    EXPECT_EQ(page->UsernameBox()->text(), QStringLiteral("anna"));
    // The outline of the program's own menus, the backstage first.
    const auto& outline = get<IDocumentationGeneration>(*h.scope)->Paragraphs();
    ASSERT_GE(outline.size(), 2u) << page->Notification()->Message().toStdString();
    EXPECT_EQ(outline[0].Title, QStringLiteral("Projekt"));
    EXPECT_TRUE(page->Outline()->toPlainText().contains(QStringLiteral("1.   Projekt")));
    for (const auto& p : outline)
        EXPECT_NE(p.Title, DocumentationGenerationService::CleanTitle(qtTrId("MainMenu_Developer")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->ElementTablesHtml().isEmpty(); }, 10000));
    const QString tables = page->ElementTablesHtml();
    EXPECT_TRUE(tables.contains(QStringLiteral("<td>Rauchmelder (RM)</td>")));

    QTest::mouseClick(page->PublishElementTypesButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->Notification()->IsOpen(); }, 10000));
    EXPECT_EQ(page->Notification()->Message(), QStringLiteral("Fertig."));
    const auto posts = h.requestsTo("POST", "/wp-json/wp/v2/pages/147");
    ASSERT_EQ(posts.size(), 1);
    // Everything up to the last comment block stays; what followed it is replaced by the tables.
    EXPECT_EQ(QString::fromUtf8(contentPart(posts[0])),
              QStringLiteral("Von Hand\n<!-- wp:vanrik-blocks/comment {\"comment\":\"a\"} /-->\nMitte "
                             "<!-- wp:vanrik-blocks/comment {\"comment\":\"b\"} /-->\n")
                  + tables);
    QDir().mkpath(QStringLiteral("evidence"));
    EXPECT_TRUE(h.window->grab().save(QStringLiteral("evidence/documentation-viewer.png")));

    // The menus go to their own page, as rendered.
    runSync(page->PublishMenus());
    const auto menuPosts = h.requestsTo("POST", "/wp-json/wp/v2/pages/65");
    ASSERT_EQ(menuPosts.size(), 1);
    EXPECT_EQ(QString::fromUtf8(contentPart(menuPosts[0])), MenuDocumentationRenderer::RenderHTML(outline));
}

TEST(DocumentationViewerTest, APageWithoutCommentBlockIsNotOverwritten)
{
    DocumentationHost h;
    h.site.handler = [](const StandInHelpSite::Request& r) -> StandInHelpSite::Answer {
        if (r.method == "GET" && r.target.startsWith("/wp-json/wp/v2/pages/147"))
            return {200, "{\"content\":{\"raw\":\"Nur von Hand geschrieben\"}}"};
        return {200, "{}"};
    };
    DudazaDocumentationViewer* page = h.open();
    ASSERT_TRUE(page);
    runSync(page->PublishElementTypes());
    EXPECT_TRUE(h.requestsTo("POST", "/wp-json/wp/v2/pages/147").isEmpty());
    EXPECT_TRUE(page->Notification()->IsOpen());
    EXPECT_EQ(page->Notification()->Message(), QStringLiteral("Fehler beim Verbinden mit dem Server."));
    EXPECT_EQ(page->Notification()->GetSeverity(), InfoBar::Severity::Error);
}

TEST(DocumentationViewerTest, LoginTestShowsTheSitesRefusalAndABlankNameAsksNothing)
{
    DocumentationHost h;
    h.site.handler = [](const StandInHelpSite::Request&) {
        return StandInHelpSite::Answer{401, "{\"code\":\"invalid_username\",\"message\":\"Unbekannter Benutzername.\"}"};
    };
    DudazaDocumentationViewer* page = h.open();
    ASSERT_TRUE(page);
    runSync(page->SaveLogin());
    EXPECT_FALSE(page->SuccessfullyLoggedIn());
    EXPECT_FALSE(page->PublishMenusButton()->isEnabled());
    EXPECT_EQ(page->Notification()->Message(), QStringLiteral("Login nicht erfolgreich: Unbekannter Benutzername."));
    EXPECT_GE(h.settings->saves, 1);

    QTest::keyClick(page->UsernameBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(page->UsernameBox(), Qt::Key_Delete);
    EXPECT_EQ(page->Username(), QString());
    const auto before = h.site.requests.size();
    runSync(page->SaveLogin());
    EXPECT_EQ(h.site.requests.size(), before);
    EXPECT_EQ(page->Notification()->Message(), QStringLiteral("Logindaten gespeichert."));
}
