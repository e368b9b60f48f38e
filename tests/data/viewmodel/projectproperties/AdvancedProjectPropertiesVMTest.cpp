#include "data/model/ElementModelTestSupport.h"
#include "data/service/EditorFixture.h"
#include "data/viewmodel/projectproperties/AdvancedProjectPropertiesVM.h"
#include "sqlite/SQLiteException.h"
#include "utility/Errors.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

class FailingDelay final : public IDelay
{
public:
    QCoro::Task<void> delay(std::chrono::milliseconds, std::stop_token) override
    {
        throw IOError(QStringLiteral("disk gone"));
        co_return;
    }
};

struct AdvancedFixture
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("p.vanrik"))};
    std::shared_ptr<ManualDelay> delay = std::make_shared<ManualDelay>();

    std::shared_ptr<AdvancedProjectPropertiesVM> make(std::shared_ptr<IDelay> pause = nullptr)
    {
        return std::make_shared<AdvancedProjectPropertiesVM>(editor.model->elements, editor.selection, editor.visual,
                                                             pause ? pause : delay, [](int bound) { return bound - 1; });
    }
    template <typename Element, typename Type>
    std::shared_ptr<Element> place(const std::shared_ptr<Type>& type)
    {
        auto element = std::make_shared<Element>(type);
        element->SetPosition(editor.eg, QVector2D(1, 1), editor.model->zones.get());
        runSync(editor.model->elements->AddElement(element, true, true));
        return element;
    }
    // Runs an operation through its pause.
    void finish(QCoro::Task<void> task)
    {
        bool done = false;
        auto wrapped = [](QCoro::Task<void> t, bool& flag) -> QCoro::Task<void> {
            co_await std::move(t);
            flag = true;
        }(std::move(task), done);
        delay->advance(std::chrono::milliseconds(100));
        runSync(std::move(wrapped));
        ASSERT_TRUE(done);
    }
};

} // namespace

TEST(AdvancedProjectPropertiesVMTest, EachSectionWaitsForItsOwnBackupAndOneOperationAtATime)
{
    AdvancedFixture f;
    auto vm = f.make();
    EXPECT_FALSE(vm->CanDeleteAllConnections());
    EXPECT_FALSE(vm->CanResetAllConnections());
    vm->SetResetAllConnectionsReadyToExecute(true);
    EXPECT_TRUE(vm->CanResetAllConnections());
    EXPECT_FALSE(vm->CanDeleteAllConnections());
    vm->SetDeleteAllConnectionsReadyToExecute(true);

    auto running = vm->DeleteAllConnections();
    EXPECT_TRUE(vm->IsDeletingAllConnections());
    EXPECT_FALSE(vm->CanDeleteAllConnections());
    EXPECT_FALSE(vm->CanResetAllConnections());
    f.finish(std::move(running));
    EXPECT_TRUE(vm->CanDeleteAllConnections());
    EXPECT_TRUE(vm->CanResetAllConnections());
}

TEST(AdvancedProjectPropertiesVMTest, ResetConnectsAsANewSensorWouldBe)
{
    struct Case
    {
        const char* name;
        bool globalSensorType;
        bool globalActuatorType;
        bool connected;
    };
    for (const Case& c : {Case{"global target", false, true, true}, Case{"global source", true, true, false},
                          Case{"plain types", false, false, false}}) {
        AdvancedFixture f;
        auto sensorType_ = sensorType(QStringLiteral("HM"));
        sensorType_->setGlobal(c.globalSensorType);
        auto actuatorType = actorType(QStringLiteral("BMZ"));
        actuatorType->setGlobal(c.globalActuatorType);
        runSync(f.editor.model->types->InsertSensorType(sensorType_));
        runSync(f.editor.model->types->InsertActorType(actuatorType, std::nullopt));
        auto actuator = f.place<Actor>(actuatorType);
        auto other = f.place<Actor>(f.editor.damper);
        auto sensor = f.place<Sensor>(sensorType_);
        sensor->AddRelatedElement(other);
        auto vm = f.make();
        f.finish(vm->ResetAllConnectionsToDefault());
        EXPECT_FALSE(sensor->RelatedElements().Contains(other)) << c.name;
        EXPECT_EQ(sensor->RelatedElements().Contains(actuator), c.connected) << c.name;
    }
}

TEST(AdvancedProjectPropertiesVMTest, DeleteReachesChildSensorsAndGivesASample)
{
    AdvancedFixture f;
    auto actuator = f.place<Actor>(f.editor.damper);
    auto parent = f.place<Sensor>(f.editor.smoke);
    auto child = f.place<Sensor>(f.editor.smoke);
    runSync(f.editor.model->elements->ConvertElementToChildElement(child, parent, nullptr));
    ASSERT_EQ(parent->Children().Count(), 1);
    auto childSensor = std::static_pointer_cast<Sensor>(parent->Children().at(0));
    childSensor->AddRelatedElement(actuator);
    auto vm = f.make();
    const auto sample = vm->GetSampleConnection();
    ASSERT_TRUE(sample.Found);
    EXPECT_EQ(sample.SensorElement, childSensor);
    EXPECT_EQ(sample.Actuator, actuator);

    f.finish(vm->DeleteAllConnections());
    EXPECT_EQ(childSensor->RelatedElements().Count(), 0);
    EXPECT_FALSE(vm->GetSampleConnection().Found);
}

TEST(AdvancedProjectPropertiesVMTest, SelectionAndDrawerComeBackAlsoAfterAFailure)
{
    for (const bool fails : {false, true}) {
        AdvancedFixture f;
        auto sensor = f.place<Sensor>(f.editor.smoke);
        f.editor.selection->SetSelectedElement(sensor);
        f.editor.visual->SetShowDrawer(true);
        auto vm = fails ? f.make(std::make_shared<FailingDelay>()) : f.make();
        auto running = vm->DeleteAllConnections();
        if (fails) {
            EXPECT_THROW(runSync(std::move(running)), IOError);
        } else {
            EXPECT_FALSE(f.editor.visual->ShowDrawer());
            EXPECT_EQ(f.editor.selection->SelectedElement(), nullptr);
            f.finish(std::move(running));
        }
        EXPECT_EQ(f.editor.selection->SelectedElement(), sensor) << fails;
        EXPECT_TRUE(f.editor.visual->ShowDrawer()) << fails;
        EXPECT_FALSE(vm->IsDeletingAllConnections()) << fails;
    }
}

// Deleting or resetting all connections is one unit: when the file refuses a write halfway, no sensor is changed,
// neither in the file nor in memory, and the failure reaches the page.
TEST(AdvancedProjectPropertiesVMTest, AFailureHalfwayChangesNoSensor)
{
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "delete");
        AdvancedFixture f;
        auto actuator = f.place<Actor>(f.editor.damper);
        std::vector<std::shared_ptr<Sensor>> sensors;
        for (int i = 0; i < 3; ++i) {
            sensors.push_back(f.place<Sensor>(f.editor.smoke));
            sensors.back()->AddRelatedElement(actuator);
        }
        auto& db = *f.editor.model->db;
        const QString count = QStringLiteral("SELECT count(*) FROM Sensor_Actor_Connections;");
        ASSERT_EQ(db.ExecuteCountQuery(count), 3);
        // The file refuses to let the middle sensor go.
        db.ExecuteQueryRaw(QStringLiteral("CREATE TEMP TRIGGER Refuse BEFORE DELETE ON Sensor_Actor_Connections "
                                          "WHEN OLD.Sensor = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                               .arg(sensors[1]->SensorId()));

        auto vm = f.make();
        auto running = reset ? vm->ResetAllConnectionsToDefault() : vm->DeleteAllConnections();
        f.delay->advance(std::chrono::milliseconds(100));
        EXPECT_THROW(runSync(std::move(running)), SQLiteException);
        EXPECT_EQ(db.ExecuteCountQuery(count), 3);
        for (const auto& sensor : sensors) {
            EXPECT_EQ(sensor->RelatedElements().Count(), 1);
            EXPECT_TRUE(sensor->RelatedElements().Contains(actuator));
        }
        EXPECT_FALSE(vm->IsDeletingAllConnections());
        EXPECT_FALSE(vm->IsResettingAllConnections());

        // Without the refusal the same operation goes through, and later changes are written through again.
        db.ExecuteQueryRaw(QStringLiteral("DROP TRIGGER temp.Refuse;"));
        f.finish(reset ? vm->ResetAllConnectionsToDefault() : vm->DeleteAllConnections());
        EXPECT_EQ(db.ExecuteCountQuery(count), 0);
        sensors[0]->AddRelatedElement(actuator);
        EXPECT_EQ(db.ExecuteCountQuery(count), 1);
    }
}
