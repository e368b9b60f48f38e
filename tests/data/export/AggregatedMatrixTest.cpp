// The condensed matrices: the keys that merge elements, the sheets of a small project pinned as dumps, and the
// written files opened by the real spreadsheet program.
#include "SpreadsheetProgramSupport.h"

#include "data/export/AggregatedPruefbuchExporter.h"
#include "data/export/ElementAggregation.h"
#include "data/export/MinimalPruefmatrix.h"
#include "data/export/OverviewMatrixExporter.h"
#include "data/export/ZoneMatrixExporter.h"
#include "data/repositories/FloorRepository.h"

#include <set>

using namespace vanrik;
using namespace vanrik::opendocument;
using namespace vanrik::test;

namespace {

struct CondensedProject : MatrixProject
{
    std::shared_ptr<Zone> corridor;

    // Two smoke detectors 1-1 and 1-2 wired alike in the corridor, a third one outside every zone wired otherwise;
    // dampers 1 and 3 triggered alike, damper 2 by the third detector only.
    CondensedProject()
    {
        corridor = zone(QStringLiteral("Flur"), 0, VanrikColor(0x33, 0x66, 0x99, 0xFF));
        zone(QStringLiteral("Keller"), 200, VanrikColor(0xAC, 0xE6, 0xB5, 0xFF));
        auto smoke = sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
        auto damper = actuatorKind(QStringLiteral("BSK"), QStringLiteral("Brandschutzklappe"), QStringLiteral("Lüftung"));
        auto door = actuatorKind(QStringLiteral("FST"), QStringLiteral("Feststellanlage"), QStringLiteral("Türen"));
        auto s11 = place<Sensor>(smoke, QStringLiteral("1-1"), 10, QStringLiteral("Alarm"));
        auto s12 = place<Sensor>(smoke, QStringLiteral("1-2"), 30, QStringLiteral("Alarm"));
        auto s2 = place<Sensor>(smoke, QStringLiteral("2"), 350, QStringLiteral("Alarm"));
        auto a1 = place<Actor>(damper, QStringLiteral("1"), 20, QStringLiteral("zu"));
        auto a2 = place<Actor>(damper, QStringLiteral("2"), 360, QStringLiteral("zu"));
        auto a3 = place<Actor>(damper, QStringLiteral("3"), 40, QStringLiteral("zu"));
        auto d1 = place<Actor>(door, QStringLiteral("1"), 50, QStringLiteral("schließen"));
        for (const auto& s : {s11, s12}) {
            s->AddRelatedElement(a1);
            s->AddRelatedElement(a3);
            s->AddRelatedElement(d1);
        }
        s2->AddRelatedElement(a2);
    }

    template <typename Exporter>
    std::unique_ptr<Exporter> condensed()
    {
        return std::make_unique<Exporter>(categories, design(), model.tags.get(), model.elements.get(),
                                          model.zones.get(), &settings, model.project.get(), clock);
    }

    std::unique_ptr<AggregatedPruefbuchExporter> aggregatedBook(std::shared_ptr<Zone> selected)
    {
        return std::make_unique<AggregatedPruefbuchExporter>(categories, design(), model.tags.get(),
                                                             model.elements.get(), model.zones.get(), &settings,
                                                             model.project.get(), std::move(selected),
                                                             ExportSortOrder::Standard, clock);
    }
};

// ---- keys

struct KeyCase
{
    const char* name;
    // Builds two elements in the project and returns their keys.
    std::function<std::pair<EqualElementsHolder, EqualElementsHolder>(MatrixProject&)> keys;
    bool equal;
};

class ElementAggregationTest : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(ElementAggregationTest, KeysMergeOnlyAlikeElements)
{
    MatrixProject p;
    const auto [a, b] = GetParam().keys(p);
    EXPECT_EQ(a == b, GetParam().equal);
    if (GetParam().equal) {
        EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ElementAggregationTest,
    ::testing::Values(
        KeyCase{"NoConnectionsAlike",
                [](MatrixProject& p) {
                    auto t = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
                    auto s1 = p.place<Sensor>(t, QStringLiteral("1"), 10, QStringLiteral("Alarm"));
                    auto s2 = p.place<Sensor>(t, QStringLiteral("2"), 20, QStringLiteral("Alarm"));
                    return std::pair{ElementAggregation::GroupSensorsBySameTypeSameAlarmStateSameRelatedElements(s1),
                                     ElementAggregation::GroupSensorsBySameTypeSameAlarmStateSameRelatedElements(s2)};
                },
                true},
        KeyCase{"OtherAbbreviationDiffers",
                [](MatrixProject& p) {
                    auto t = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
                    auto s1 = p.place<Sensor>(t, QStringLiteral("1"), 10, QStringLiteral("Alarm"));
                    auto s2 = p.place<Sensor>(t, QStringLiteral("2"), 20, QStringLiteral("Alarm"));
                    s2->setAlarmStateAbbreviation(QStringLiteral("A"));
                    return std::pair{ElementAggregation::GroupSensorsBySameTypeSameAlarmStateSameRelatedElements(s1),
                                     ElementAggregation::GroupSensorsBySameTypeSameAlarmStateSameRelatedElements(s2)};
                },
                false},
        KeyCase{"TwoFloorsAgainstOne",
                [](MatrixProject& p) {
                    auto upper = runSync(p.model.floors->CreateFloor(QStringLiteral("OG")));
                    auto t = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
                    auto s1 = p.place<Sensor>(t, QStringLiteral("1"), 10, QStringLiteral("Alarm"));
                    auto s2 = p.place<Sensor>(t, QStringLiteral("2"), 20, QStringLiteral("Alarm"));
                    s1->SetPosition(upper, QVector2D(10, 50), p.model.zones.get());
                    return std::pair{
                        ElementAggregation::GroupSensorsBySameElementTypeSameAlarmStateSameRelatedElementsSameFloor(s1),
                        ElementAggregation::GroupSensorsBySameElementTypeSameAlarmStateSameRelatedElementsSameFloor(s2)};
                },
                false},
        KeyCase{"OtherZoneDiffers",
                [](MatrixProject& p) {
                    p.zone(QStringLiteral("Flur"), 0, VanrikColor(0, 0, 0, 255));
                    auto t = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
                    auto s1 = p.place<Sensor>(t, QStringLiteral("1"), 10, QStringLiteral("Alarm"));
                    auto s2 = p.place<Sensor>(t, QStringLiteral("2"), 300, QStringLiteral("Alarm"));
                    return std::pair{
                        ElementAggregation::GroupSensorBySameTypeSameZoneSameAlarmStateSameRelatedElements(s1),
                        ElementAggregation::GroupSensorBySameTypeSameZoneSameAlarmStateSameRelatedElements(s2)};
                },
                false},
        KeyCase{"ActuatorTriggeredByChildDiffers",
                [](MatrixProject& p) {
                    auto t = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
                    auto d = p.actuatorKind(QStringLiteral("BSK"), QStringLiteral("Brandschutzklappe"), std::nullopt);
                    auto s = p.place<Sensor>(t, QStringLiteral("1"), 10, QStringLiteral("Voralarm"));
                    auto child = p.child<Sensor>(s, QStringLiteral("Hauptalarm"), 10);
                    auto a1 = p.place<Actor>(d, QStringLiteral("1"), 20, QStringLiteral("zu"));
                    auto a2 = p.place<Actor>(d, QStringLiteral("2"), 30, QStringLiteral("zu"));
                    child->AddRelatedElement(a1);
                    s->AddRelatedElement(a2);
                    const auto sensors = p.model.elements->GetListOfSensors();
                    const auto k1 =
                        ElementAggregation::GroupActuatorsBySameTypeSameAlarmStateSameRelatedElements(a1, sensors);
                    EXPECT_TRUE(k1.RelatedElements().contains(child->PlanElementId()));
                    EXPECT_FALSE(k1.RelatedElements().contains(s->PlanElementId()));
                    return std::pair{
                        k1, ElementAggregation::GroupActuatorsBySameTypeSameAlarmStateSameRelatedElements(a2, sensors)};
                },
                false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// ---- sheets

// The cells of the first sheet that read `text`.
int cellsReading(const opendocument::OpenDocumentSpreadsheet& document, const QString& text)
{
    int count = 0;
    for (const auto& row : MatrixProject::sheet(document, 0)->Rows)
        for (const auto& run : row.Runs())
            if (run.Cell().Text == text)
                count += int(run.Count);
    return count;
}

TEST(AggregatedMatrixTest, GroupNameJoinsNumbersWithUnbreakableHyphens)
{
    CondensedProject p;
    auto exporter = p.condensed<MinimalMatrixExporter>();
    exporter->CreateDocument();
    const auto grouping =
        exporter->GroupElements(p.model.elements->GetListOfSensors(), p.model.elements->GetListOfActuators());
    ASSERT_EQ(grouping.Sensors.size(), 2u);
    EXPECT_EQ(AggregatedMatrixExporter::SensorGroupName(grouping.Sensors[0]),
              QStringLiteral("Rauchmelder 1\u20111, 1\u20112"));
    EXPECT_EQ(AggregatedMatrixExporter::SensorGroupName(grouping.Sensors[1]), QStringLiteral("Rauchmelder 2"));
    // Dampers 1 and 3 share a row; damper 2 and the door stay alone.
    ASSERT_EQ(grouping.Actuators.size(), 3u);
    EXPECT_EQ(grouping.Actuators[0].Actuators.size(), 2u);
}

TEST(AggregatedMatrixTest, NullDocumentFails)
{
    CondensedProject p;
    auto exporter = p.condensed<MinimalMatrixExporter>();
    auto document = exporter->CreateDocument();
    EXPECT_THROW(exporter->CreateDocumentContent(nullptr), ArgumentNullError);
}

TEST(AggregatedMatrixTest, ZoneSheetsAreUniqueAndProjectsWithoutSensorsSaySo)
{
    LanguageScope german(QLocale::German);
    CondensedProject p;
    p.zone(QStringLiteral("Flur"), 400, VanrikColor(0, 0, 0, 255));
    const auto book = MatrixProject::build(*p.aggregatedBook(nullptr));
    QStringList names;
    for (const auto& t : book->Tables)
        names << t->Name().value_or(QString());
    // The sensors outside every zone first, then the zones; the second "Flur" gets a numbered name.
    ASSERT_EQ(names.size(), 4);
    EXPECT_EQ(names.front(), QStringLiteral("Weitere_Quellen_(Sensoren)"));
    QStringList zones = names.mid(1);
    zones.sort();
    EXPECT_EQ(zones, (QStringList{"Bereich_Flur", "Bereich_Flur_1", "Bereich_Keller"}));
    // A zone without sensors: a sheet without content.
    const auto keller = MatrixProject::sheet(*book, std::size_t(names.indexOf(QStringLiteral("Bereich_Keller"))));
    for (const auto& row : keller->Rows)
        for (const auto& cell : row)
            EXPECT_FALSE(cell.Text && !cell.Text->isEmpty()) << cell.Text->toStdString();

    MatrixProject empty;
    empty.actuatorKind(QStringLiteral("BSK"), QStringLiteral("Brandschutzklappe"), std::nullopt);
    auto exporter = std::make_unique<MinimalMatrixExporter>(std::nullopt, empty.design(), empty.model.tags.get(),
                                                            empty.model.elements.get(), empty.model.zones.get(),
                                                            &empty.settings, empty.model.project.get(), empty.clock);
    const auto document = MatrixProject::build(*exporter);
    ASSERT_EQ(document->Tables.size(), 1u);
    EXPECT_EQ(MatrixProject::sheet(*document, 0)->CellAt(0, 0).Text, NText(QStringLiteral("keine Quellen (Sensoren)")));
}

// A body row looks up the columns that trigger its actuator (and each actuator child) once, not once per column:
// a matrix of many sensor groups costs by its marks.
TEST(AggregatedMatrixTest, BodyRowsLookUpTheirMarksOncePerActuator)
{
    MatrixProject p;
    auto smoke = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
    auto damper = p.actuatorKind(QStringLiteral("BSK"), QStringLiteral("Brandschutzklappe"), QStringLiteral("Lüftung"));
    auto single = p.place<Actor>(damper, QStringLiteral("1"), 20, QStringLiteral("zu"));
    auto withChild = p.place<Actor>(damper, QStringLiteral("2"), 30, QStringLiteral("zu"));
    auto on = p.child<Actor>(withChild, QStringLiteral("auf"), 30);
    constexpr int kSensors = 12;
    for (int i = 0; i < kSensors; ++i) {
        // Alarm states of their own: a group each.
        auto s = p.place<Sensor>(smoke, QString::number(i + 1), float(10 + i), QStringLiteral("Alarm %1").arg(i));
        if (i % 3 == 0)
            s->AddRelatedElement(single);
        if (i % 4 == 0)
            s->AddRelatedElement(on);
    }
    ZoneMatrixExporter exporter(std::nullopt, p.design(), p.model.tags.get(), p.model.elements.get(),
                                p.model.zones.get(), &p.settings, p.model.project.get(), p.clock);
    const auto document = MatrixProject::build(exporter);
    // One row for the damper alone, one for the damper with its child (itself and the child).
    EXPECT_EQ(exporter.ConnectionLookups(), 1u + 2u);
    // The marks are where the connections are.
    EXPECT_EQ(cellsReading(*document, QStringLiteral("X")), 4);
    EXPECT_EQ(cellsReading(*document, QStringLiteral("auf")), 3);
}

// A body row finds the stretches of one colour between its marks without asking each column for its colour: a row
// of a matrix of many sensor groups costs by its marks, not by its columns.
TEST(AggregatedMatrixTest, BodyRowsAskTheirColumnsColourOncePerStretch)
{
    MatrixProject p;
    auto smoke = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
    auto water = p.sensorKind(QStringLiteral("SPR"), QStringLiteral("Sprinkler"), true);
    auto damper = p.actuatorKind(QStringLiteral("BSK"), QStringLiteral("Brandschutzklappe"), QStringLiteral("Lüftung"));
    auto marked = p.place<Actor>(damper, QStringLiteral("1"), 20, QStringLiteral("zu"));
    p.place<Actor>(damper, QStringLiteral("2"), 30, QStringLiteral("auf"));
    constexpr int kSensors = 60;
    for (int i = 0; i < kSensors; ++i) {
        // Groups of their own; the water sensors' columns make a second stretch of colour after the first.
        auto s = p.place<Sensor>(i < kSensors / 2 ? smoke : water, QString::number(i + 1), float(10 + i),
                                 QStringLiteral("Alarm %1").arg(i));
        if (i == 10)
            s->AddRelatedElement(marked);
    }
    ZoneMatrixExporter exporter(std::nullopt, p.design(), p.model.tags.get(), p.model.elements.get(),
                                p.model.zones.get(), &p.settings, p.model.project.get(), p.clock);
    const auto document = MatrixProject::build(exporter);
    // The marked row: before the mark, the mark, after it up to the water columns, the water columns; the other
    // row: the two stretches.
    EXPECT_EQ(exporter.ColumnColourLookups(), 4u + 2u);
    EXPECT_EQ(cellsReading(*document, QStringLiteral("X")), 1);
}

// Keys of one type hash by their connections and alarm states too: thousands of sensors of a few types do not
// share a few buckets.
TEST(AggregatedMatrixTest, KeysOfOneTypeHashApartByTheirConnections)
{
    MatrixProject p;
    auto smoke = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
    auto damper = p.actuatorKind(QStringLiteral("BSK"), QStringLiteral("Brandschutzklappe"), QStringLiteral("Lüftung"));
    std::vector<std::shared_ptr<Actor>> actuators;
    for (int i = 0; i < 10; ++i)
        actuators.push_back(p.place<Actor>(damper, QString::number(i + 1), float(10 * i), QStringLiteral("zu")));
    std::set<std::size_t> hashes;
    constexpr int kSensors = 40;
    for (int i = 0; i < kSensors; ++i) {
        // Each sensor triggers an actuator of its own choice or has an alarm state of its own.
        auto s = p.place<Sensor>(smoke, QString::number(i + 1), float(i), QStringLiteral("Alarm %1").arg(i / 10));
        s->AddRelatedElement(actuators[std::size_t(i % 10)]);
        hashes.insert(ElementAggregation::GroupSensorsBySameTypeSameAlarmStateSameRelatedElements(s).GetHashCode());
    }
    EXPECT_EQ(hashes.size(), std::size_t(kSensors));
}

class CondensedLibreOfficeTest : public SpreadsheetProgramTest
{
};

// One conversion of all files: each start of the program costs seconds.
TEST_F(CondensedLibreOfficeTest, CondensedMatricesPinnedAndOpened)
{
    LanguageScope german(QLocale::German);
    struct Saved
    {
        QString path;
        std::shared_ptr<OpenDocumentSpreadsheet> document;
    };
    std::vector<Saved> saved;
    const auto pin = [&](MatrixExporter& exporter, const QString& name) {
        auto document = MatrixProject::build(exporter);
        expectGolden(name, dumpAll(*document));
        saved.push_back({save(exporter, *document, name), document});
        return document;
    };
    CondensedProject p;
    pin(*p.condensed<MinimalMatrixExporter>(), QStringLiteral("e-minimal"));
    pin(*p.condensed<OverviewMatrixExporter>(), QStringLiteral("e-overview"));
    pin(*p.condensed<ZoneMatrixExporter>(), QStringLiteral("e-zone"));
    pin(*p.condensed<MinimalPruefmatrix>(), QStringLiteral("e-minimal-inspection"));
    const auto book = pin(*p.aggregatedBook(p.corridor), QStringLiteral("e-aggregated-book"));
    ASSERT_EQ(book->Tables.size(), 2u);
    EXPECT_EQ(book->Tables[0]->Name(), NText(QStringLiteral("Weitere_Quellen_(Sensoren)")));
    EXPECT_EQ(book->Tables[1]->Name(), NText(QStringLiteral("Bereich_Flur")));

    QStringList files;
    for (const auto& s : saved)
        files << s.path;
    expectTextsBack(files, saved);
}

} // namespace
