#pragma once

#include "data/service/IMessageBoxService.h"

#include <deque>
#include <vector>

namespace vanrik::test {

// Records every box and answers the questions from a script (OK, or Yes, when the script is empty).
class ScriptedMessageBox : public IMessageBoxService
{
public:
    struct Box
    {
        QString message;
        QString title;
        QString primary;
        std::optional<qint64> windowId;
    };
    std::vector<Box> boxes;
    std::deque<MessageBoxResult> answers;

    QCoro::Task<void> Show(QString message, NText title, QVariant, std::optional<qint64> windowId, bool) override
    {
        boxes.push_back({message, title.value_or(QString()), QString(), windowId});
        co_return;
    }
    QCoro::Task<MessageBoxResult> ShowOkCancel(QString message, NText title, NText primary, NText, QVariant,
                                               std::optional<qint64> windowId, std::optional<MessageBoxStyleOptions>,
                                               bool) override
    {
        boxes.push_back({message, title.value_or(QString()), primary.value_or(QString()), windowId});
        co_return next(MessageBoxResult::OK);
    }
    QCoro::Task<MessageBoxResult> ShowYesNo(QString message, NText title, NText primary, NText, QVariant,
                                            std::optional<qint64> windowId, std::optional<MessageBoxStyleOptions>,
                                            bool) override
    {
        boxes.push_back({message, title.value_or(QString()), primary.value_or(QString()), windowId});
        co_return next(MessageBoxResult::Yes);
    }
    QCoro::Task<MessageBoxResult> ShowYesNoCancel(QString message, NText title, NText primary, NText, NText, QVariant,
                                                  std::optional<qint64> windowId,
                                                  std::optional<MessageBoxStyleOptions>, bool) override
    {
        boxes.push_back({message, title.value_or(QString()), primary.value_or(QString()), windowId});
        co_return next(MessageBoxResult::Yes);
    }

private:
    MessageBoxResult next(MessageBoxResult fallback)
    {
        if (answers.empty())
            return fallback;
        const MessageBoxResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace vanrik::test
