#include "data/model/ElementModelTestSupport.h"
#include "data/service/ProjectModelFixture.h"
#include "data/viewmodel/projectproperties/ProjectPropertiesViewModel.h"
#include "data/viewmodel/ScriptedMessageBox.h"
#include "utility/Errors.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A new project with one smoke sensor; `individual` gives it a detector type of its own.
struct PropertiesFixture
{
    QTemporaryDir dir;
    ProjectModel model{dir.filePath(QStringLiteral("p.vanrik"))};
    std::shared_ptr<ScriptedMessageBox> boxes = std::make_shared<ScriptedMessageBox>();

    explicit PropertiesFixture(bool individual)
    {
        model.initialize(true);
        auto floor = model.restore(true);
        auto type = sensorType(QStringLiteral("RM"));
        runSync(model.types->InsertSensorType(type));
        auto sensor = std::make_shared<Sensor>(type);
        sensor->SetPosition(floor, QVector2D(1, 1), model.zones.get());
        if (individual)
            sensor->setDetectorType(DetectorType::GA);
        runSync(model.elements->AddElement(sensor, true, true));
        ProjectModel::settle();
    }

    std::shared_ptr<ProjectPropertiesViewModel> make()
    {
        return std::make_shared<ProjectPropertiesViewModel>(model.project, model.projectInfo, model.elements, boxes);
    }
    bool storedShowDetectorType()
    {
        ProjectModel::settle();
        ProjectDatabaseService reader(model.db);
        return runSync(reader.LoadProject())->ShowDetectorTypeForSensors();
    }
};

} // namespace

TEST(ProjectPropertiesViewModelTest, HidingDetectorTypesAsksOnlyWhileASensorHasItsOwn)
{
    struct Case
    {
        const char* name;
        bool individual;
        std::optional<MessageBoxResult> answer; // none: no question expected
        std::vector<bool> seen;                 // the values the project took, in order
    };
    const Case cases[] = {
        {"no individual sensor", false, std::nullopt, {false}},
        {"cancel", true, MessageBoxResult::Cancel, {false, true}},
        {"ok", true, MessageBoxResult::OK, {false}},
    };
    for (const auto& c : cases) {
        PropertiesFixture f(c.individual);
        const auto project = f.model.project->Project();
        project->setShowDetectorTypeForSensors(true);
        // Listening before the model does: the values in the order they were stored.
        std::vector<bool> seen;
        ScopedConnection listen = project->PropertyChanged.connect([&](const QString& name) {
            if (name == QLatin1String(Project::ShowDetectorTypeForSensorsProperty))
                seen.push_back(project->ShowDetectorTypeForSensors());
        });
        auto vm = f.make();
        vm->SetWindowId(1424553);
        if (c.answer)
            f.boxes->answers.push_back(*c.answer);
        project->setShowDetectorTypeForSensors(false);
        ProjectModel::settle();

        EXPECT_EQ(seen, c.seen) << c.name;
        ASSERT_EQ(f.boxes->boxes.size(), c.answer ? 1u : 0u) << c.name;
        if (c.answer) {
            EXPECT_EQ(f.boxes->boxes[0].title, QStringLiteral("Warnungen vorhanden"));
            EXPECT_TRUE(f.boxes->boxes[0].message.endsWith(
                QStringLiteral("festgelegt wurde.\n\nDiese Einstellung wird nicht empfohlen, bis diese Warnungen behoben sind.")));
            EXPECT_EQ(f.boxes->boxes[0].windowId, std::optional<qint64>(1424553));
        }
        EXPECT_EQ(f.storedShowDetectorType(), c.seen.back()) << c.name;
    }
}

TEST(ProjectPropertiesViewModelTest, ShowingDetectorTypesAgainNeverAsks)
{
    PropertiesFixture f(true);
    auto vm = f.make();
    vm->Project()->setShowDetectorTypeForSensors(true);
    vm->Project()->setObjectName(QStringLiteral("Halle 3"));
    EXPECT_TRUE(f.boxes->boxes.empty());
}

TEST(ProjectPropertiesViewModelTest, ViewerModeAndDisposal)
{
    PropertiesFixture f(true);
    EXPECT_TRUE(f.make()->Editable());
    f.model.projectInfo->SetInViewerMode(true);
    auto vm = f.make();
    EXPECT_FALSE(vm->Editable());
    vm->Project()->setShowDetectorTypeForSensors(true);
    vm->Dispose();
    vm->Dispose();
    vm->Project()->setShowDetectorTypeForSensors(false);
    EXPECT_TRUE(f.boxes->boxes.empty());
}

TEST(ProjectPropertiesViewModelTest, NoProjectNoModel)
{
    QTemporaryDir dir;
    ProjectModel model(dir.filePath(QStringLiteral("p.vanrik")));
    try {
        ProjectPropertiesViewModel vm(model.project, model.projectInfo, model.elements, nullptr);
        FAIL() << "made without a project";
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ProjectRepository must supply a valid project for this ViewModel"));
    }
}
