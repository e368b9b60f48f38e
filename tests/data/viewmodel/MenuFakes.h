#pragma once

#include "data/service/DudazaWindowsInFrames.h"
#include "data/service/IExplorerService.h"
#include "data/service/IMessageBoxService.h"

#include <QFile>
#include <vector>

namespace vanrik::test {

// Answers every question with the prepared answer and keeps what was asked.
class AnsweringMessages : public IMessageBoxService
{
public:
    MessageBoxResult answer = MessageBoxResult::OK;
    std::vector<QString> asked;
    QCoro::Task<void> Show(QString message, NText, QVariant, std::optional<qint64>, bool) override
    {
        asked.push_back(message);
        co_return;
    }
    QCoro::Task<MessageBoxResult> ShowOkCancel(QString message, NText title, NText primary, NText close, QVariant,
                                               std::optional<qint64>, std::optional<MessageBoxStyleOptions>, bool) override
    {
        asked.push_back(message + u'|' + title.value_or(QString()) + u'|' + primary.value_or(QString()) + u'|'
                        + close.value_or(QString()));
        co_return answer;
    }
    QCoro::Task<MessageBoxResult> ShowYesNo(QString message, NText, NText, NText, QVariant, std::optional<qint64>,
                                            std::optional<MessageBoxStyleOptions>, bool) override
    {
        asked.push_back(message);
        co_return answer;
    }
    QCoro::Task<MessageBoxResult> ShowYesNoCancel(QString message, NText, NText, NText, NText, QVariant,
                                                  std::optional<qint64>, std::optional<MessageBoxStyleOptions>,
                                                  bool) override
    {
        asked.push_back(message);
        co_return answer;
    }
};

class OpenedFolders : public IExplorerService
{
public:
    std::vector<QString> opened;
    // Whether the file was in its place when its folder was opened.
    std::vector<bool> existed;
    QCoro::Task<bool> OpenFolder(QString path) override
    {
        opened.push_back(path);
        existed.push_back(QFile::exists(path));
        co_return true;
    }
    QCoro::Task<void> AddPathToWindowsMostRecent(QString) override { co_return; }
};

// The real request service with its requests kept.
struct RaisedWindows
{
    std::shared_ptr<DudazaWindowsInFrames> service = std::make_shared<DudazaWindowsInFrames>(nullptr, nullptr, QUrl());
    std::vector<OpenWindowEventArgs> raised;
    ScopedConnection connection =
        service->OpeningWindow.connect([this](const OpenWindowEventArgs& e) { raised.push_back(e); });

    std::vector<WindowKind> kinds() const
    {
        std::vector<WindowKind> result;
        for (const auto& e : raised)
            result.push_back(e.Kind);
        return result;
    }
};

} // namespace vanrik::test
