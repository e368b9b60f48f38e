#include "ExportTestSupport.h"
#include "PdfClients.h"

#include "common/HeldThreadPool.h"
#include "common/TestSupport.h"
#include "data/export/PdfElementTypeIndex.h"
#include "data/export/PdfZoneIndex.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/service/ProjectModelFixture.h"
#include "utility/Errors.h"

#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vanrik::test {
namespace {

struct LegendPdf : ::testing::Test
{
    LanguageScope german{QLocale::German};
    QTemporaryDir dir;
    ProjectModel model{dir.filePath(QStringLiteral("Legend.vanrik"))};
    std::shared_ptr<Floor> floor;
    std::shared_ptr<MapSettings> settings = std::make_shared<MapSettings>();
    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(DateTime(2024, 3, 5, 9, 30, 0, 0, DateTimeKind::Utc));

    LegendPdf()
    {
        model.initialize(true);
        floor = model.restore(true);
        floor->SetShortName(QStringLiteral("EG"));
    }

    int nextType = 0;

    std::shared_ptr<PdfElementTypeIndex> legend()
    {
        auto zones = std::make_shared<PdfZoneIndex>(settings, model.project, clock, model.zones, model.floors);
        return std::make_shared<PdfElementTypeIndex>(settings, model.project, clock, zones, model.elements,
                                                     model.projectInfo);
    }

    QString render(const QString& name = QStringLiteral("legend.pdf"))
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(runSync(legend()->RenderIndex(&file)));
        file.close();
        PdfClients::check(path);
        return path;
    }

    std::shared_ptr<Sensortype> addTypes(int count, const QString& info = QString())
    {
        std::shared_ptr<Sensortype> last;
        for (int n = 0; n < count; ++n) {
            const int i = nextType++;
            auto type = sensorType(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')));
            type->setName(QStringLiteral("Typ %1").arg(i, 2, 10, QLatin1Char('0')));
            if (!info.isEmpty())
                type->setInfoText(info);
            runSync(model.types->InsertSensorType(type));
            auto sensor = std::make_shared<Sensor>(type);
            sensor->setNumber(QString::number(i));
            sensor->SetPosition(floor, QVector2D(10, 10), model.zones.get());
            runSync(model.elements->AddElement(sensor, true, true));
            last = type;
        }
        return last;
    }
};

TEST_F(LegendPdf, PageCountAndNumbersFollowTheTypes)
{
    struct Case
    {
        int types; // added to those before
        int pages;
        bool zonesOnNextPage;
    };
    int written = 0;
    // Ten types leave room for the zone section; 44 fill the first page, so the zones follow on a second; the 45th
    // type opens a second page of types.
    for (const Case c : {Case {10, 1, false}, Case {34, 2, true}, Case {1, 2, false}}) {
        addTypes(c.types);
        const QString path = render(QStringLiteral("legend%1.pdf").arg(++written));
        EXPECT_EQ(PdfClients::info(path, QStringLiteral("Pages")), QString::number(c.pages));
        EXPECT_EQ(PdfClients::info(path, QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));
        EXPECT_EQ(PdfClients::info(path, QStringLiteral("PDF version")), QStringLiteral("1.7"));
        const auto words = PdfClients::words(path);
        const QString first = PdfClients::text(words, 1);
        const QString second = PdfClients::text(words, 2);
        EXPECT_TRUE(first.contains(QStringLiteral("Erstellt: 05.03.2024")));
        if (c.pages == 1) {
            EXPECT_FALSE(first.contains(QStringLiteral("Seite"))) << first.toStdString();
            EXPECT_TRUE(first.contains(QStringLiteral("Auslösebereiche")));
            continue;
        }
        EXPECT_TRUE(first.contains(QStringLiteral("Seite 1 von 2")));
        EXPECT_TRUE(second.contains(QStringLiteral("Seite 2 von 2")));
        EXPECT_TRUE(first.contains(QStringLiteral("Typ 43 (T43)"))) << first.toStdString();
        if (c.zonesOnNextPage) {
            EXPECT_FALSE(second.contains(QStringLiteral("Typ")));
            EXPECT_TRUE(second.contains(QStringLiteral("Fortsetzung: Legende der Auslösebereiche")));
        } else {
            EXPECT_TRUE(second.contains(QStringLiteral("Fortsetzung: Legende Senken(Aktoren) und Quellen(Sensoren)")));
            EXPECT_TRUE(second.contains(QStringLiteral("Typ 44 (T44)")));
        }
        EXPECT_TRUE(second.contains(QStringLiteral("Auslösebereiche EG")));
    }
}

TEST_F(LegendPdf, WithoutElementsSaysNoneThenTheZoneSection)
{
    runSync(model.zones->AddZone(squareZone(floor, QStringLiteral("Z1"), 0, 0, 100)));
    const auto words = PdfClients::words(render());
    const auto none = PdfClients::find(words, QStringLiteral("Keine"));
    ASSERT_TRUE(none);
    EXPECT_NEAR(none->xMin, 30, 0.5);
    EXPECT_NEAR(none->yMin, 150, 2);
    const auto zones = PdfClients::find(words, QStringLiteral("Auslösebereiche"));
    ASSERT_TRUE(zones);
    EXPECT_NEAR(zones->yMin, 150 + 60 + 30, 2);
    const auto floorName = PdfClients::find(words, QStringLiteral("EG"));
    ASSERT_TRUE(floorName);
    EXPECT_NEAR(floorName->yMin, 150 + 60 + 50, 2);
    EXPECT_TRUE(PdfClients::find(words, QStringLiteral("Z1")));
}

TEST_F(LegendPdf, ZoneSectionBreaksBeforeTheBottomMargins)
{
    // Twelve floors of five zones each run over several pages.
    std::vector<std::shared_ptr<Floor>> floors {floor};
    for (int f = 1; f < 12; ++f) {
        auto next = runSync(model.floors->CreateFloorBelow(QStringLiteral("F%1").arg(f)));
        next->SetShortName(QStringLiteral("F%1").arg(f));
        floors.push_back(next);
    }
    for (const auto& fl : floors)
        for (int z = 0; z < 5; ++z)
            runSync(model.zones->AddZone(squareZone(fl, QStringLiteral("Zone%1").arg(z), 0, 0, 100)));
    const QString path = render();
    EXPECT_GE(PdfClients::info(path, QStringLiteral("Pages")).toInt(), 2);
    const auto words = PdfClients::words(path);
    int floorsSeen = 0;
    for (const auto& w : words) {
        if (w.text == u"EG" || (w.text.startsWith(u'F') && w.text.size() <= 3)) {
            ++floorsSeen;
            EXPECT_LE(w.yMin, 842 - 150 + 1) << w.text.toStdString();
        }
        if (w.text.startsWith(QStringLiteral("Zone"))) {
            EXPECT_LE(w.yMin, 842 - 95 + 12) << w.text.toStdString();
        }
    }
    EXPECT_EQ(floorsSeen, 12);
    EXPECT_TRUE(PdfClients::text(words, 2).contains(QStringLiteral("Fortsetzung: Legende der Auslösebereiche")));
}

// A legend of a large building takes a while: it is laid out on a worker from a copy of the model taken when
// asked, so what the user renames meanwhile keeps its old name in this legend.
TEST_F(LegendPdf, IsLaidOutFromTheModelAsItWasWhenAsked)
{
    const auto type = addTypes(1);
    const auto zone = squareZone(floor, QStringLiteral("Halle"), 0, 0, 100);
    runSync(model.zones->AddZone(zone));
    model.projectInfo->SetInQuilletMode(true);
    const QString path = dir.filePath(QStringLiteral("legend.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The worker waits until the renames are made, however busy the machine: the legend cannot be laid out before.
    HeldThreadPool held;
    auto rendering = legend()->RenderIndex(&file);
    // Still on the worker when the call returns: the UI thread is free meanwhile.
    EXPECT_FALSE(rendering.isReady());
    type->setName(QStringLiteral("Umbenannt"));
    zone->SetName(QStringLiteral("Umbenannt"));
    floor->SetShortName(QStringLiteral("Umbenannt"));
    model.projectInfo->SetInQuilletMode(false);
    held.Release();
    EXPECT_TRUE(runSync(std::move(rendering)));
    file.close();
    const QString text = PdfClients::text(PdfClients::words(path));
    EXPECT_TRUE(text.contains(QStringLiteral("Typ 00 (T00)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Halle")));
    EXPECT_TRUE(text.contains(QStringLiteral("Anlagen und Quellen(Sensoren)")));
    EXPECT_FALSE(text.contains(QStringLiteral("Umbenannt")));
}

TEST_F(LegendPdf, AWordWiderThanTheLineStaysWhole)
{
    const QString word(300, u'x');
    addTypes(1, word + QStringLiteral(" kurz"));
    // The word runs past the page's edge; what is on the page is one unbroken run.
    const auto words = PdfClients::words(render());
    bool whole = false;
    for (const auto& w : words)
        whole = whole || (w.text.size() > 50 && w.text.count(u'x') == w.text.size());
    EXPECT_TRUE(whole);
    EXPECT_TRUE(PdfClients::find(words, QStringLiteral("kurz")));
}

TEST_F(LegendPdf, SplitIntoTwoLinesAndNames)
{
    QPdfWriter writer(dir.filePath(QStringLiteral("scratch.pdf")));
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(7);
    const auto fits = PdfIndex::SplitIntoTwoLines(font, painter, QStringLiteral("kurz"), 220);
    EXPECT_EQ(fits, std::make_pair(QStringLiteral("kurz"), QString()));
    const QString longText = QStringLiteral("ein ") + QString(60, u'a') + QStringLiteral(" zwei drei vier fünf sechs");
    const auto [first, second] = PdfIndex::SplitIntoTwoLines(font, painter, longText, 220);
    EXPECT_EQ(first + u' ' + second, longText);
    EXPECT_FALSE(second.isEmpty());
    EXPECT_EQ(PdfIndex::SplitIntoTwoLines(font, painter, QString(300, u'x'), 220).first, QString(300, u'x'));
    painter.end();

    auto type = sensorType(QStringLiteral("RM"));
    type->setName(QStringLiteral("Rauchmelder"));
    EXPECT_EQ(PdfElementTypeIndex::GetNamePlusAbb(*type), QStringLiteral("Rauchmelder (RM)"));
    type->setAbbreviation(QString());
    EXPECT_EQ(PdfElementTypeIndex::GetNamePlusAbb(*type), QStringLiteral("Rauchmelder"));
    EXPECT_THROW(runSync(legend()->RenderIndex(nullptr)), ArgumentNullError);
}

} // namespace
} // namespace vanrik::test
