#include "data/model/ElementModelTestSupport.h"
#include "data/service/ProjectModelFixture.h"
#include "data/viewmodel/projectproperties/ProjectOverviewVM.h"
#include "utility/IContext.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A context the tests place on another thread or on this one; queued work runs when the test says so.
class SwitchableContext final : public IContext
{
public:
    bool onContextThread = true;
    std::vector<std::function<void()>> queue;
    bool Invoke(std::function<void()> action) override
    {
        queue.push_back(std::move(action));
        return true;
    }
    QCoro::Task<void> InvokeAsync(std::function<void()> action) override
    {
        action();
        co_return;
    }
    bool isContextThread() const override { return onContextThread; }
    void runAll()
    {
        auto pending = std::exchange(queue, {});
        for (auto& action : pending)
            action();
    }
};

struct OverviewFixture
{
    QTemporaryDir dir;
    ProjectModel model{dir.filePath(QStringLiteral("p.vanrik"))};
    std::shared_ptr<Floor> floor;
    std::shared_ptr<Sensortype> smoke = sensorType(QStringLiteral("RM"));
    std::shared_ptr<Sensortype> heat = sensorType(QStringLiteral("WM"));
    std::shared_ptr<Actortype> damper = actorType(QStringLiteral("BSK"));
    std::shared_ptr<SwitchableContext> context = std::make_shared<SwitchableContext>();

    OverviewFixture()
    {
        model.initialize(true);
        floor = model.restore(true);
        runSync(model.types->InsertSensorType(smoke));
        runSync(model.types->InsertSensorType(heat));
        runSync(model.types->InsertActorType(damper, std::nullopt));
    }
    template <typename Element, typename Type>
    std::shared_ptr<Element> place(const std::shared_ptr<Type>& type)
    {
        auto element = std::make_shared<Element>(type);
        element->SetPosition(floor, QVector2D(1, 1), model.zones.get());
        runSync(model.elements->AddElement(element, true, true));
        return element;
    }
    std::shared_ptr<ProjectOverviewVM> make() { return ProjectOverviewVM::Create(model.logger, model.elements, context); }
};

QStringList rows(ObservableCollection<ProjectOverviewVM::Row>& list)
{
    QStringList out;
    for (const auto& row : list)
        out << QStringLiteral("%1 %2").arg(row->ElementType()->Abbreviation().value_or(QString())).arg(row->Number());
    return out;
}

} // namespace

TEST(ProjectOverviewVMTest, RowsInFirstOccurrenceOrderWithoutChildren)
{
    OverviewFixture f;
    EXPECT_TRUE(rows(f.make()->SensorViewModels()).isEmpty());
    f.place<Sensor>(f.heat);
    f.place<Sensor>(f.smoke);
    f.place<Sensor>(f.heat);
    f.place<Sensor>(f.heat);
    auto parent = f.place<Actor>(f.damper);
    auto child = f.place<Actor>(f.damper);
    runSync(f.model.elements->ConvertElementToChildElement(child, parent, nullptr));

    auto vm = f.make();
    EXPECT_EQ(rows(vm->SensorViewModels()), (QStringList{"WM 3", "RM 1"}));
    EXPECT_EQ(rows(vm->ActuatorViewModels()), QStringList{"BSK 1"});
    EXPECT_TRUE(f.model.logger->contains(QStringLiteral("Refreshed ProjectOverviewVM")));
}

TEST(ProjectOverviewVMTest, RowsFollowAddsAndRemoves)
{
    OverviewFixture f;
    auto smoke = f.place<Sensor>(f.smoke);
    auto vm = f.make();
    auto heat = f.place<Sensor>(f.heat);
    EXPECT_EQ(rows(vm->SensorViewModels()), (QStringList{"RM 1", "WM 1"}));
    runSync(f.model.elements->DeleteElement(smoke));
    EXPECT_EQ(rows(vm->SensorViewModels()), QStringList{"WM 1"});
}

TEST(ProjectOverviewVMTest, AChangeRaisedOffTheInterfaceThreadIsHandedToIt)
{
    OverviewFixture f;
    auto vm = f.make();
    f.context->onContextThread = false;
    f.place<Sensor>(f.smoke);
    EXPECT_TRUE(rows(vm->SensorViewModels()).isEmpty());
    f.context->runAll();
    EXPECT_EQ(rows(vm->SensorViewModels()), QStringList{"RM 1"});

    // Queued work of a model that is gone does nothing.
    f.place<Sensor>(f.smoke);
    vm.reset();
    f.context->runAll();
}
