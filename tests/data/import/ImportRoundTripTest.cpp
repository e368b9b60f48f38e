// The lists and the connection matrix the CSV export writes read back through the import unchanged.
#include "data/export/GenerateCSV.h"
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

} // namespace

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
