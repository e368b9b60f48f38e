#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/service/EditorFixture.h"
#include "data/service/IAlarmStateChooser.h"
#include "data/service/QuickConnectService.h"
#include "utility/Errors.h"

#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Answers from a script; what happens while the user looks at the choice runs before the answer.
class ScriptedStates final : public IAlarmStateChooser
{
public:
    std::vector<std::shared_ptr<PlanElement>> asked;
    std::deque<std::shared_ptr<PlanElement>> answers;
    std::function<void()> whileOpen;
    QCoro::Task<std::shared_ptr<PlanElement>> ChooseAlarmState(std::shared_ptr<PlanElement> element, QObject*,
                                                               std::shared_ptr<PlanElement>, AnswerKind) override
    {
        asked.push_back(element);
        if (whileOpen)
            whileOpen();
        auto answer = answers.empty() ? nullptr : answers.front();
        if (!answers.empty())
            answers.pop_front();
        co_return answer;
    }
};

struct QuickFixture
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("p.vanrik"))};
    std::shared_ptr<ScriptedStates> states = std::make_shared<ScriptedStates>();
    QuickConnectService service{editor.selection, editor.model->projectInfo, states, editor.model->elements};
    std::shared_ptr<Sensor> sensor = std::dynamic_pointer_cast<Sensor>(editor.place(editor.smoke, QVector2D(10, 10)));
    std::shared_ptr<Actor> actuator = std::dynamic_pointer_cast<Actor>(editor.place(editor.damper, QVector2D(50, 50)));

    int fileConnections()
    {
        runSync(editor.model->db->WhenWritten());
        return int(editor.model->db->ExecuteCountQuery(QStringLiteral("SELECT count(*) FROM Sensor_Actor_Connections;")));
    }
    std::shared_ptr<PlanElement> child(const std::shared_ptr<PlanElement>& parent, const QString& state)
    {
        return runSync(parent->AddChild(state, editor.model->elements.get(), editor.create.get()));
    }
};

} // namespace

TEST(QuickConnectServiceTest, APlainPairTogglesOnAndOffInTheFile)
{
    QuickFixture f;
    f.sensor->RelatedElements().Clear();
    const int before = f.fileConnections();
    f.editor.selection->SetSelectedElement(f.actuator);
    ASSERT_TRUE(f.service.CanQuickConnect(f.sensor));
    EXPECT_FALSE(f.service.CanQuickConnect(f.actuator));
    runSync(f.service.QuickConnect(f.sensor, nullptr));
    EXPECT_TRUE(f.sensor->RelatedElements().Contains(f.actuator));
    EXPECT_EQ(f.fileConnections(), before + 1);
    runSync(f.service.QuickConnect(f.sensor, nullptr));
    EXPECT_FALSE(f.sensor->RelatedElements().Contains(f.actuator));
    EXPECT_EQ(f.fileConnections(), before);
    EXPECT_TRUE(f.states->asked.empty());
    EXPECT_THROW(runSync(f.service.QuickConnect(f.actuator, nullptr)), InvalidOperationError);
}

TEST(QuickConnectServiceTest, TheSensorIsAskedFirstAndACancelAsksNothingMore)
{
    QuickFixture f;
    f.sensor->RelatedElements().Clear();
    auto pre = f.child(f.sensor, QStringLiteral("Voralarm"));
    auto stage = f.child(f.actuator, QStringLiteral("Stufe 2"));
    f.editor.selection->SetSelectedElement(f.actuator);
    f.states->answers = {pre, stage};
    runSync(f.service.QuickConnect(f.sensor, nullptr));
    ASSERT_EQ(f.states->asked.size(), 2u);
    EXPECT_EQ(f.states->asked[0], f.sensor);
    EXPECT_EQ(f.states->asked[1], f.actuator);
    EXPECT_TRUE(std::static_pointer_cast<Sensor>(pre)->RelatedElements().Contains(std::static_pointer_cast<Actor>(stage)));

    f.states->asked.clear();
    f.states->answers = {nullptr};
    runSync(f.service.QuickConnect(f.sensor, nullptr));
    EXPECT_EQ(f.states->asked.size(), 1u);
    EXPECT_EQ(std::static_pointer_cast<Sensor>(pre)->RelatedElements().Count(), 1);
}

TEST(QuickConnectServiceTest, AnElementDeletedOrViewerModeEnteredWhileChoosingGetsNoConnection)
{
    for (const bool viewer : {false, true}) {
        SCOPED_TRACE(viewer ? "viewer mode" : "deleted");
        QuickFixture f;
        f.sensor->RelatedElements().Clear();
        f.child(f.sensor, QStringLiteral("Voralarm"));
        f.editor.selection->SetSelectedElement(f.sensor);
        f.states->answers = {f.sensor};
        auto elements = f.editor.model->elements;
        auto actuator = f.actuator;
        auto info = f.editor.model->projectInfo;
        f.states->whileOpen = [&] {
            if (viewer)
                info->SetInViewerMode(true);
            else
                runSync(elements->DeleteElement(actuator));
        };
        runSync(f.service.QuickConnect(f.actuator, nullptr));
        EXPECT_EQ(f.sensor->RelatedElements().Count(), 0);
        EXPECT_EQ(f.fileConnections(), 0);
    }
}

TEST(QuickConnectServiceTest, ViewerModeDoesNothing)
{
    QuickFixture f;
    f.sensor->RelatedElements().Clear();
    f.editor.selection->SetSelectedElement(f.sensor);
    f.editor.model->projectInfo->SetInViewerMode(true);
    EXPECT_FALSE(f.service.CanQuickConnect(f.actuator));
    runSync(f.service.QuickConnect(f.actuator, nullptr));
    EXPECT_FALSE(f.sensor->RelatedElements().Contains(f.actuator));
}
