#pragma once

#include "data/service/IAlarmStateChooser.h"
#include "data/service/IMessageBoxService.h"

#include <QStringList>

#include <coroutine>
#include <deque>
#include <memory>
#include <utility>

namespace vanrik::test {

// Holds a coroutine until the test opens it: a question that stays open while the test acts.
struct Gate
{
    std::coroutine_handle<> waiting;
    bool open = false;
    void release()
    {
        open = true;
        if (auto h = std::exchange(waiting, {}))
            h.resume();
    }
    // The promise takes awaitables by value, so the awaiter only points at the gate.
    struct Awaiter
    {
        Gate* gate;
        bool await_ready() const noexcept { return gate->open; }
        void await_suspend(std::coroutine_handle<> h) noexcept { gate->waiting = h; }
        void await_resume() const noexcept {}
    };
    Awaiter wait() { return Awaiter{this}; }
};

// Records every message; OK/Cancel answers come from a queue (OK when empty), after the gate when one is set.
class ScriptedBoxes final : public IMessageBoxService
{
public:
    QStringList shown;
    std::deque<MessageBoxResult> answers;
    Gate* gate = nullptr;

    QCoro::Task<void> Show(QString message, NText, QVariant, std::optional<qint64>, bool) override
    {
        shown.append(message);
        co_return;
    }
    QCoro::Task<MessageBoxResult> ShowOkCancel(QString message, NText, NText, NText, QVariant, std::optional<qint64>,
                                               std::optional<MessageBoxStyleOptions>, bool) override
    {
        shown.append(message);
        if (gate)
            co_await gate->wait();
        MessageBoxResult answer = MessageBoxResult::OK;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        co_return answer;
    }
    QCoro::Task<MessageBoxResult> ShowYesNo(QString, NText, NText, NText, QVariant, std::optional<qint64>,
                                            std::optional<MessageBoxStyleOptions>, bool) override
    {
        co_return MessageBoxResult::No;
    }
    QCoro::Task<MessageBoxResult> ShowYesNoCancel(QString, NText, NText, NText, NText, QVariant, std::optional<qint64>,
                                                  std::optional<MessageBoxStyleOptions>, bool) override
    {
        co_return MessageBoxResult::Cancel;
    }
};

// Answers with the set alarm state; without one it cancels, or with echoElement picks the element itself.
class ScriptedChooser final : public IAlarmStateChooser
{
public:
    std::shared_ptr<PlanElement> answer;
    bool echoElement = false;
    int asked = 0;
    QCoro::Task<std::shared_ptr<PlanElement>> ChooseAlarmState(std::shared_ptr<PlanElement> element, QObject*,
                                                               std::shared_ptr<PlanElement>, AnswerKind) override
    {
        ++asked;
        co_return answer ? answer : (echoElement ? element : nullptr);
    }
};

} // namespace vanrik::test
