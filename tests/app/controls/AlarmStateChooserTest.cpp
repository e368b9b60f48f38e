#include "app/controls/AlarmStateChooser.h"
#include "app/controls/AsTypedCheck.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/model/Actortype.h"
#include "data/service/IMessageBoxService.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;

namespace {

class ScriptedBoxes : public IMessageBoxService
{
public:
    MessageBoxResult answer = MessageBoxResult::Cancel;
    QStringList asked;
    QCoro::Task<void> Show(QString, NText, QVariant, std::optional<qint64>, bool) override { co_return; }
    QCoro::Task<MessageBoxResult> ShowOkCancel(QString, NText, NText, NText, QVariant, std::optional<qint64>,
                                               std::optional<MessageBoxStyleOptions>, bool) override
    {
        co_return MessageBoxResult::Cancel;
    }
    QCoro::Task<MessageBoxResult> ShowYesNo(QString, NText, NText, NText, QVariant, std::optional<qint64>,
                                            std::optional<MessageBoxStyleOptions>, bool) override
    {
        co_return MessageBoxResult::No;
    }
    QCoro::Task<MessageBoxResult> ShowYesNoCancel(QString message, NText title, NText yes, NText no, NText cancel,
                                                  QVariant, std::optional<qint64>, std::optional<MessageBoxStyleOptions>,
                                                  bool) override
    {
        asked = {message, title.value_or(QString()), yes.value_or(QString()), no.value_or(QString()),
                 cancel.value_or(QString())};
        co_return answer;
    }
};

struct Outcome
{
    bool done = false;
    std::shared_ptr<PlanElement> value;
};

QCoro::Task<void> capture(QCoro::Task<std::shared_ptr<PlanElement>> task, std::shared_ptr<Outcome> outcome)
{
    outcome->value = co_await std::move(task);
    outcome->done = true;
}

std::shared_ptr<Sensor> sensorWith(int children)
{
    auto type = std::make_shared<Sensortype>(Guid::newGuid());
    auto sensor = std::make_shared<Sensor>(type, true);
    sensor->setAlarmStateColor(VanrikColor(255, 0, 0, 255));
    for (int i = 0; i < children; ++i) {
        auto child = std::make_shared<Sensor>(type, true);
        child->setParent(sensor);
        child->setAlarmStateColor(VanrikColor(255, 255, 0, 255));
        sensor->Children().Add(child);
    }
    return sensor;
}

// Lets queued resumptions of the awaiting questions run.
void settleQuestions()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

struct Chooser : ::testing::Test
{
    std::shared_ptr<ScriptedBoxes> boxes = std::make_shared<ScriptedBoxes>();
    AlarmStateChooser chooser{boxes};
    QWidget window;
    QPushButton* anchor = new QPushButton(QStringLiteral("Anker"), &window);
    std::vector<QCoro::Task<void>> running;

    std::shared_ptr<Outcome> ask(std::shared_ptr<PlanElement> e, QObject* at, std::shared_ptr<PlanElement> partner = {})
    {
        auto outcome = std::make_shared<Outcome>();
        running.push_back(capture(chooser.ChooseAlarmState(std::move(e), at, std::move(partner),
                                                           IAlarmStateChooser::AnswerKind::PlanElement),
                                  outcome));
        return outcome;
    }
    void SetUp() override
    {
        window.resize(400, 300);
        anchor->move(150, 200);
        window.show();
    }
};

} // namespace

TEST_F(Chooser, AnElementWithoutChildrenIsTheAnswerAtOnce)
{
    auto sensor = sensorWith(0);
    auto outcome = ask(sensor, anchor);
    ASSERT_TRUE(outcome->done);
    EXPECT_EQ(outcome->value, sensor);
    EXPECT_EQ(chooser.OpenFlyout(), nullptr);
    EXPECT_TRUE(boxes->asked.isEmpty());
}

TEST_F(Chooser, WithoutAnchorTheMessageBoxOffersFirstChildMainAndCancel)
{
    auto sensor = sensorWith(2);
    struct Case
    {
        MessageBoxResult result;
        std::shared_ptr<PlanElement> expected;
    };
    for (const Case& c : {Case{MessageBoxResult::Yes, sensor->Children().items().front()}, Case{MessageBoxResult::No, sensor},
                          Case{MessageBoxResult::Cancel, nullptr}}) {
        boxes->answer = c.result;
        auto outcome = ask(sensor, nullptr);
        ASSERT_TRUE(outcome->done);
        EXPECT_EQ(outcome->value, c.expected);
    }
    EXPECT_EQ(boxes->asked, (QStringList{QStringLiteral("Welchen Alarmzustand dieser Quelle möchten Sie verknüpfen?"),
                                         QStringLiteral("Was soll verknüpft werden?"), QStringLiteral("Voralarm"),
                                         QStringLiteral("Hauptalarm"), QStringLiteral("Abbrechen")}));
    // An anchor that is not shown anywhere counts as none.
    QObject plain;
    boxes->answer = MessageBoxResult::No;
    EXPECT_EQ(ask(sensor, &plain)->value, sensor);
}

TEST_F(Chooser, ButtonsInARowForThreeAColumnForFourColouredAndMarked)
{
    auto three = sensorWith(2);
    auto damper = std::make_shared<Actor>(std::make_shared<Actortype>(Guid::newGuid()), true);
    three->Children().items()[0]->setAlarmState(QStringLiteral("Stufe 1"));
    std::dynamic_pointer_cast<Sensor>(three->Children().items()[1])->AddRelatedElement(damper);
    auto outcome = ask(three, anchor, damper);
    ASSERT_NE(chooser.OpenFlyout(), nullptr);
    const auto buttons = chooser.AnswerButtons();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[0]->text(), u"Hauptalarm");
    EXPECT_EQ(buttons[1]->text(), u"Stufe 1");
    EXPECT_EQ(buttons[2]->text(), u"Voralarm");
    EXPECT_EQ(buttons[0]->y(), buttons[1]->y());
    EXPECT_TRUE(buttons[0]->styleSheet().contains(u"#ffff0000"));
    EXPECT_TRUE(buttons[0]->styleSheet().contains(u"color: #ffffffff"));
    EXPECT_FALSE(buttons[0]->styleSheet().contains(u"border"));
    EXPECT_TRUE(buttons[2]->styleSheet().contains(u"border: 2px solid black"));
    // The fly-out opens above its anchor.
    EXPECT_LE(chooser.OpenFlyout()->geometry().bottom(), anchor->mapToGlobal(QPoint(0, 0)).y());

    buttons[1]->click(); settleQuestions();
    ASSERT_TRUE(outcome->done);
    EXPECT_EQ(outcome->value, three->Children().items()[0]);
    EXPECT_EQ(chooser.OpenFlyout(), nullptr);

    auto four = sensorWith(3);
    auto second = ask(four, anchor);
    const auto column = chooser.AnswerButtons();
    ASSERT_EQ(column.size(), 4);
    EXPECT_EQ(column[0]->x(), column[1]->x());
    EXPECT_LT(column[0]->y(), column[1]->y());
    chooser.CancelChoice(); settleQuestions();
    EXPECT_TRUE(second->done);
}

// An alarm state is typed in the element types: its answer button shows it as typed, mnemonic mark included.
TEST_F(Chooser, AnAlarmStateShowsOnItsButtonAsTyped)
{
    const QString typed = QStringLiteral("<b>Qx7 &lt; & B");
    auto sensor = sensorWith(1);
    sensor->Children().items()[0]->setAlarmState(typed);
    auto outcome = ask(sensor, anchor);
    ASSERT_NE(chooser.OpenFlyout(), nullptr);
    vanrik::test::AsTypedCheck check(typed, QStringLiteral("Qx7"));
    check.Walk(*chooser.OpenFlyout());
    EXPECT_EQ(check.problems.join(u'\n').toStdString(), "");
    EXPECT_EQ(check.places, 1);
    chooser.CancelChoice();
}

TEST_F(Chooser, CancelAndClosingAnswerNoneOnce)
{
    auto sensor = sensorWith(1);
    auto cancelled = ask(sensor, anchor);
    chooser.CancelButton()->click(); settleQuestions();
    ASSERT_TRUE(cancelled->done);
    EXPECT_EQ(cancelled->value, nullptr);
    EXPECT_EQ(chooser.OpenFlyout(), nullptr);

    auto closed = ask(sensor, anchor);
    ASSERT_NE(chooser.OpenFlyout(), nullptr);
    chooser.OpenFlyout()->close(); settleQuestions();
    ASSERT_TRUE(closed->done);
    EXPECT_EQ(closed->value, nullptr);

    auto escaped = ask(sensor, anchor);
    QTest::keyClick(chooser.OpenFlyout(), Qt::Key_Escape);
    settleQuestions();
    ASSERT_TRUE(escaped->done);
    EXPECT_EQ(escaped->value, nullptr);

    // A second question ends the first one unanswered.
    auto first = ask(sensor, anchor);
    auto second = ask(sensor, anchor);
    settleQuestions();
    EXPECT_TRUE(first->done);
    EXPECT_EQ(first->value, nullptr);
    EXPECT_FALSE(second->done);
    chooser.AnswerButtons().front()->click(); settleQuestions();
    EXPECT_EQ(second->value, sensor);
}
