#include "ExportTestSupport.h"
#include "common/SourcePaths.h"

#include "common/TestSupport.h"
#include "data/export/ElementDocumentationRendererHTML.h"
#include "data/service/IElementConfigurationService.h"
#include "utility/Errors.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

class FakeConfiguration : public IElementConfigurationService
{
public:
    std::optional<VanrikConfig> config;
    QString GetConfigurationPath(const NText&) const override { return {}; }
    QCoro::Task<std::optional<VanrikConfig>> LoadDefaultConfiguration(NText, bool, NText) override { co_return config; }
    QCoro::Task<void> LoadDefaultConfig(bool, NText, PreferredIcons) override { co_return; }
};

QByteArray png(QColor color)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

template <typename Entry>
Entry entry(const QString& name, const QString& abbreviation, const QString& icon, bool global = false)
{
    Entry e;
    e.Name = name;
    e.Abbreviation = abbreviation;
    e.IconPath = icon.isEmpty() ? NText() : NText(icon);
    e.Global = global;
    return e;
}

// Two sensor types and two actuator types shown; a hidden type and one without icon path left out.
VanrikConfig smallConfiguration()
{
    VanrikConfig c;
    auto smoke = entry<ConfigSensorType>(QStringLiteral("Rauchmelder"), QStringLiteral("RM"), QStringLiteral("rm.png"));
    smoke.InfoText = QStringLiteral("Optisch <Streulicht> & Wärme");
    auto button = entry<ConfigSensorType>(QStringLiteral("Druckknopf"), QStringLiteral("Druckknopf"),
                                          QStringLiteral("dkm.png"), true);
    button.DetectorTyp = DetectorType::NAM;
    auto hidden = entry<ConfigSensorType>(QStringLiteral("Alt"), QStringLiteral("A"), QStringLiteral("rm.png"));
    hidden.Hidden = true;
    auto noIcon = entry<ConfigSensorType>(QStringLiteral("Ohne Bild"), QStringLiteral("OB"), QString());
    c.Sensortypes = std::vector<ConfigSensorType>{smoke, hidden, button, noIcon};
    auto damper = entry<ConfigActorType>(QStringLiteral("Brandschutzklappe"), QStringLiteral("BSK"),
                                         QStringLiteral("bsk.png"), true);
    damper.DefaultAlarmState = QStringLiteral("zu");
    // Its picture cannot be made smaller: the row goes without an icon cell.
    auto lift = entry<ConfigActorType>(QStringLiteral("Aufzug"), QString(), QStringLiteral("broken.png"));
    lift.DefaultAlarmState = QStringLiteral("Evakuierung");
    c.Actortypes = std::vector<ConfigActorType>{damper, lift};
    return c;
}

VanrikImagePtr images(const NText& name)
{
    if (name == u"broken.png")
        return std::make_shared<VanrikImage>(QByteArray("not a picture"));
    if (name == u"missing.png")
        return nullptr;
    return std::make_shared<VanrikImage>(png(name == u"bsk.png" ? QColor(200, 0, 0) : QColor(0, 0, 200)));
}

QString render(std::optional<VanrikConfig> config)
{
    auto fake = std::make_shared<FakeConfiguration>();
    fake->config = std::move(config);
    ElementDocumentationRendererHTML renderer(fake, &images);
    return runSync(renderer.RenderElementeHTML());
}

} // namespace

TEST(ElementDocumentationRendererHTMLTest, SmallConfigurationMatchesThePinnedPage)
{
    const QString html = render(smallConfiguration());
    const QString pinned = vanrik::test::sourceRoot() + QStringLiteral("/tests/data/export/golden/element-types.html");
    QFile f(pinned);
    if (qEnvironmentVariableIsSet("VANRIK_UPDATE_FIXTURES")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(html.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(html.toUtf8(), f.readAll());
}

TEST(ElementDocumentationRendererHTMLTest, RowsFollowTheirEntries)
{
    const QString html = render(smallConfiguration());
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!-- wp:spacer {\"height\":\"50px\"} -->\r\n")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</tbody></table></figure>\r\n<!-- /wp:table -->\r\n")));
    EXPECT_FALSE(html.contains(QStringLiteral("Alt")));
    EXPECT_FALSE(html.contains(QStringLiteral("Ohne Bild")));
    // Sorted by name; the name alone when it equals the abbreviation.
    EXPECT_LT(html.indexOf(QStringLiteral("<td>Druckknopf</td>")), html.indexOf(QStringLiteral("<td>Rauchmelder (RM)</td>")));
    // A global sensor type has no mark, a global actuator type has one.
    EXPECT_TRUE(html.contains(QStringLiteral("<td><p title=\"")));
    EXPECT_TRUE(html.contains(QStringLiteral(">NAM</p></td><td class=\"has-text-align-center\" data-align=\"center\"></td>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">AM</p></td><td class=\"has-text-align-center\" data-align=\"center\">X</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<td>Brandschutzklappe (BSK)</td><td class=\"has-text-align-center\" data-align=\"center\">X</td><td>zu</td>")));
    // No picture to shrink: no icon cell; no abbreviation: the name once.
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<tr><td>Aufzug</td><td class=\"has-text-align-center\" data-align=\"center\"></td><td>Evakuierung</td><td></td></tr>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Optisch &lt;Streulicht&gt; &amp; Wärme</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"data:image/png;base64,")));
}

TEST(ElementDocumentationRendererHTMLTest, MissingCatalogueOrIconFails)
{
    try {
        render(std::nullopt);
        ADD_FAILURE();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Config not initialized correctly"));
    }
    VanrikConfig noActuators = smallConfiguration();
    noActuators.Actortypes.reset();
    EXPECT_THROW(render(noActuators), InvalidOperationError);
    VanrikConfig missingIcon = smallConfiguration();
    missingIcon.Sensortypes->at(0).IconPath = QStringLiteral("missing.png");
    try {
        render(missingIcon);
        ADD_FAILURE();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("IconPath invalid"));
    }
}
