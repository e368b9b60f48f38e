// The lists and the connection matrix the CSV export writes read back through the import unchanged.
#include "data/export/CsvFormulaGuard.h"
#include "data/export/GenerateCSV.h"
#include "data/export/SpreadsheetProgramSupport.h"
#include "data/import/Importer.h"
#include "data/service/EditorFixture.h"
#include "data/viewmodel/import/ImportViewModel.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QByteArray written(const std::function<void(QIODevice&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return buffer.data();
}

void read(ImportViewModel& vm, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    runSync(vm.ImportFile(buffer));
    vm.ValidateFile();
}

// Values a spreadsheet program would run, or that look like its guard, and plain ones beside them.
const QStringList kTrickyValues = {
    QStringLiteral("-"),        QStringLiteral("+1 Stufe"), QStringLiteral("=2+3"),
    QStringLiteral("@SUM(A1)"), QStringLiteral("'=x"),      QStringLiteral("'"),
    QStringLiteral("-5"),       QStringLiteral("+49 30 1234"), QStringLiteral(u"Ab;\"cd\" ä"),
};

// The text values of the list's columns of every sensor, in the repository's order.
std::vector<QStringList> textValues(IElementRepository& elements)
{
    std::vector<QStringList> values;
    for (const auto& s : elements.GetListOfSensors()) {
        QStringList v;
        for (const NText& text : {s->Number(), s->ProductName(), s->LocationInRoom(), s->SpecialVerificationProperties(),
                                  s->AlarmState(), s->LocationKoppler(), s->Koppelpunkt(), s->KopplerISP(),
                                  s->KopplerSteuergruppe()})
            v.append(text.value_or(QString()));
        values.push_back(v);
    }
    return values;
}

struct TrickyProject
{
    QTemporaryDir dir;
    std::unique_ptr<Editor> e = std::make_unique<Editor>(dir.filePath(QStringLiteral("tricky.vanrik")));
    std::vector<std::shared_ptr<PlanElement>> sensors;
    std::vector<std::shared_ptr<PlanElement>> actuators;

    // One sensor and one actuator per value, every text of the list holding it; each sensor triggers the actuator
    // of its value.
    TrickyProject()
    {
        for (qsizetype i = 0; i < kTrickyValues.size(); ++i) {
            const QString& v = kTrickyValues[i];
            auto s = e->place(e->smoke, QVector2D(float(i), 1));
            s->setNumber(v);
            s->setProductName(v);
            s->setLocationInRoom(v);
            s->setSpecialVerificationProperties(v);
            s->setAlarmState(v);
            s->setLocationKoppler(v);
            s->setKoppelpunkt(v);
            s->setKopplerISP(v);
            s->setKopplerSteuergruppe(v);
            auto a = e->place(e->damper, QVector2D(float(i), 2));
            a->setNumber(v);
            std::static_pointer_cast<Sensor>(s)->AddRelatedElements({a});
            sensors.push_back(s);
            actuators.push_back(a);
        }
        ProjectModel::settle();
    }

    std::shared_ptr<Importer> importer()
    {
        return std::make_shared<Importer>(e->create, e->model->elements, e->model->floors, e->model->types,
                                          e->model->tags);
    }
};

} // namespace

// The formula guard of the export is taken off by the import: every value comes back as it was, in the model
// and in the file.
TEST(ImportRoundTripTest, GuardedValuesOfTheSensorListComeBackExactly)
{
    TrickyProject p;
    auto& e = *p.e;
    const auto before = textValues(*e.model->elements);
    ImportViewModel vm(e.model->types, p.importer(), e.model->elements);
    vm.setIsSensorsSelected(true);
    vm.setIsActuatorsSelected(false);
    read(vm, written([&](QIODevice& d) { GenerateCSV::ExportSensorList(e.model->elements.get(), d); }));
    ASSERT_TRUE(vm.ReadyToImport());
    EXPECT_TRUE(runSync(vm.DoImport()));
    EXPECT_EQ(e.model->elements->GetList().size(), 2 * std::size_t(kTrickyValues.size()));
    EXPECT_EQ(textValues(*e.model->elements), before);
    ProjectModel::settle();
    e.open(false);
    EXPECT_EQ(textValues(*e.model->elements), before);
}

TEST(ImportRoundTripTest, TheMatrixOfGuardedNamesImportsBack)
{
    TrickyProject p;
    auto& e = *p.e;
    const QByteArray matrix =
        written([&](QIODevice& d) { GenerateCSV::ExportConnectionList(e.model->elements.get(), d); });
    for (const auto& s : p.sensors)
        std::static_pointer_cast<Sensor>(s)->RelatedElements().Clear();
    ImportViewModel vm(e.model->types, p.importer(), e.model->elements);
    vm.setIsConnectionsSelected(true);
    vm.setIsActuatorsSelected(false);
    read(vm, matrix);
    const auto problems = runSync(vm.ValidateConnections());
    EXPECT_EQ(problems.Sensors.Missing, QStringList());
    EXPECT_EQ(problems.Actuators.Missing, QStringList());
    ASSERT_TRUE(vm.ReadyToImport());
    EXPECT_TRUE(runSync(vm.DoImport()));
    for (std::size_t i = 0; i < p.sensors.size(); ++i)
        EXPECT_EQ(std::static_pointer_cast<Sensor>(p.sensors[i])->RelatedElements().toVector(),
                  std::vector<std::shared_ptr<Actor>>{std::static_pointer_cast<Actor>(p.actuators[i])})
            << kTrickyValues[qsizetype(i)].toStdString();
}

class GuardedListInSpreadsheetTest : public SpreadsheetProgramTest
{
};

// The spreadsheet program, reading formulas, still takes every guarded field of the list for text.
TEST_F(GuardedListInSpreadsheetTest, EveryGuardedFieldIsText)
{
    TrickyProject p;
    const QString csv = dir.filePath(QStringLiteral("sensoren.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(written([&](QIODevice& d) { GenerateCSV::ExportSensorList(p.e->model->elements.get(), d); }));
    file.close();
    convert({csv}, QStringLiteral("fods"), dir.path(),
            QStringLiteral("Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,false,false,false,-1,true"));
    const auto rows = readFlatSheet(dir.filePath(QStringLiteral("sensoren.fods")));
    ASSERT_GT(rows.size(), std::size_t(kTrickyValues.size()));
    int guarded = 0;
    for (qsizetype i = 0; i < kTrickyValues.size(); ++i) {
        const QString& value = kTrickyValues[i];
        const auto& row = rows[std::size_t(i) + 1];
        ASSERT_GE(row.size(), 1u);
        // The name column; the other text columns hold the same value.
        const auto& name = row[0];
        EXPECT_TRUE(name.formula.isEmpty()) << value.toStdString() << " became " << name.formula.toStdString();
        if (!CsvFormulaGuard::Needs(value))
            continue;
        ++guarded;
        EXPECT_EQ(name.valueType, QStringLiteral("string")) << value.toStdString();
        EXPECT_EQ(name.text, CsvFormulaGuard::Apply(value));
    }
    EXPECT_EQ(guarded, 6);
}

TEST(ImportRoundTripTest, TheExportedListsAndMatrixImportBack)
{
    QTemporaryDir dir;
    Editor e(dir.filePath(QStringLiteral("roundtrip.vanrik")));
    auto importer = std::make_shared<Importer>(e.create, e.model->elements, e.model->floors, e.model->types,
                                               e.model->tags);
    ImportViewModel vm(e.model->types, importer, e.model->elements);
    auto s1 = e.place(e.smoke, QVector2D(1, 1));
    s1->setLocationInRoom(QStringLiteral(u"Büro; 1"));
    s1->setPositionInRoom(PositionInRoom::InWall);
    s1->setConnectedByWiringTyp(WiringType::UEW2);
    s1->setConnectedBy(ConnectionType::KOPPLER);
    s1->setProductName(QStringLiteral("\"Alpha\" 2"));
    auto s2 = e.place(e.smoke, QVector2D(2, 2));
    auto a1 = e.place(e.damper, QVector2D(3, 3));
    auto a2 = e.place(e.damper, QVector2D(4, 4));
    std::static_pointer_cast<Sensor>(s1)->AddRelatedElements({a2});
    std::static_pointer_cast<Sensor>(s2)->AddRelatedElements({a1, a2});
    ProjectModel::settle();

    // The sensor list: every column but the floor finds its target, and the rows find their sensors again.
    vm.setIsSensorsSelected(true);
    vm.setIsActuatorsSelected(false);
    read(vm, written([&](QIODevice& d) { GenerateCSV::ExportSensorList(e.model->elements.get(), d); }));
    int ignored = 0;
    for (int i = 0; i < vm.ColumnCards().Count(); ++i) {
        const auto m = vm.ColumnCards()[i]->SelectedMapping();
        if (!m || m->Ignore()) {
            ++ignored;
            EXPECT_EQ(vm.ColumnCards()[i]->ColumnHeader(), QStringLiteral("Geschoss 1"));
        }
    }
    EXPECT_EQ(ignored, 1);
    ASSERT_TRUE(vm.ReadyToImport());
    s1->setLocationInRoom(QStringLiteral("anders"));
    s1->setPositionInRoom(PositionInRoom::InRoom);
    EXPECT_TRUE(runSync(vm.DoImport()));
    EXPECT_EQ(e.model->elements->GetList().size(), 4u);
    EXPECT_EQ(s1->LocationInRoom(), QStringLiteral(u"Büro; 1"));
    EXPECT_EQ(s1->PositionInRoom(), PositionInRoom::InWall);
    EXPECT_EQ(s1->ConnectedByWiringTyp(), WiringType::UEW2);
    EXPECT_EQ(s1->ConnectedBy(), ConnectionType::KOPPLER);
    EXPECT_EQ(s1->ProductName(), QStringLiteral("\"Alpha\" 2"));

    // The matrix: "S\A", the actuator numbers across, the sensor numbers down, "X" where connected.
    const QByteArray matrix =
        written([&](QIODevice& d) { GenerateCSV::ExportConnectionList(e.model->elements.get(), d); });
    std::static_pointer_cast<Sensor>(s1)->RelatedElements().Clear();
    std::static_pointer_cast<Sensor>(s2)->RelatedElements().Clear();
    vm.setIsConnectionsSelected(true);
    vm.setIsSensorsSelected(false);
    read(vm, matrix);
    EXPECT_FALSE(runSync(vm.ValidateConnections()).HasProblems());
    EXPECT_TRUE(runSync(vm.DoImport()));
    EXPECT_EQ(std::static_pointer_cast<Sensor>(s1)->RelatedElements().toVector(),
              std::vector<std::shared_ptr<Actor>>{std::static_pointer_cast<Actor>(a2)});
    EXPECT_EQ(std::static_pointer_cast<Sensor>(s2)->RelatedElements().Count(), 2);
}
