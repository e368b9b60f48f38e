#pragma once

#include "data/service/EditorFixture.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IPDFImportService.h"
#include "data/service/IThumbnailCache.h"
#include "data/viewmodel/floors/FloorSelectorViewModel.h"
#include "utility/ManualContext.h"

#include <QHash>

namespace vanrik::test {

// Answers from memory what it was given; counts the pictures asked for.
class MemoryThumbnails : public IThumbnailCache
{
public:
    QHash<QString, VanrikImagePtr> held;
    int added = 0;
    bool initialized = false;
    QCoro::Task<bool> AddAsync(QString key, VanrikImagePtr image) override
    {
        ++added;
        initialized = true;
        held.insert(key, image);
        co_return true;
    }
    VanrikImagePtr GetThumbnailImmediately(const QString& key) const override { return held.value(key); }
    bool IsInitialized() const override { return initialized; }
    bool Contains(const QString& key) const override { return held.contains(key); }
    QCoro::Task<void> Initialize() override { co_return; }
    void Dispose() override {}
};

// Records every dialog; questions get the answer set beforehand.
class ScriptedMessages : public IMessageBoxService
{
public:
    struct Dialog
    {
        QString message;
        NText title;
        std::optional<qint64> window;
    };
    std::vector<Dialog> shown;
    MessageBoxResult answer = MessageBoxResult::No;

    QCoro::Task<void> Show(QString message, NText title, QVariant, std::optional<qint64> window, bool) override
    {
        shown.push_back({message, title, window});
        co_return;
    }
    QCoro::Task<MessageBoxResult> ShowOkCancel(QString message, NText title, NText, NText, QVariant,
                                               std::optional<qint64> window, std::optional<MessageBoxStyleOptions>,
                                               bool) override
    {
        shown.push_back({message, title, window});
        co_return answer;
    }
    QCoro::Task<MessageBoxResult> ShowYesNo(QString message, NText title, NText, NText, QVariant,
                                            std::optional<qint64> window, std::optional<MessageBoxStyleOptions>,
                                            bool) override
    {
        shown.push_back({message, title, window});
        co_return answer;
    }
    QCoro::Task<MessageBoxResult> ShowYesNoCancel(QString message, NText title, NText, NText, NText, QVariant,
                                                  std::optional<qint64> window, std::optional<MessageBoxStyleOptions>,
                                                  bool) override
    {
        shown.push_back({message, title, window});
        co_return answer;
    }
};

// The editor of a new project file (floors "EG" and "OG") with the floor selector over it.
struct FloorSelector
{
    QTemporaryDir dir;
    std::unique_ptr<Editor> editor;
    std::shared_ptr<ScriptedMessages> messages = std::make_shared<ScriptedMessages>();
    std::shared_ptr<ManualContext> context = std::make_shared<ManualContext>(true);
    std::shared_ptr<FloorSelectorViewModel> vm;

    explicit FloorSelector(std::shared_ptr<IPDFImportService> pdf = nullptr,
                           std::shared_ptr<IThumbnailCache> thumbnails = nullptr)
    {
        editor = std::make_unique<Editor>(dir.filePath(QStringLiteral("floors.vanrik")));
        vm = std::make_shared<FloorSelectorViewModel>(services(editor->visual, std::move(pdf), std::move(thumbnails)));
    }

    ~FloorSelector()
    {
        finishPreload();
        vm.reset();
    }

    // The repository's tile preload waits on the manual clock; it runs to its end here, so no preload wakes up
    // after its project closed (a stop while it waits leaves it running into freed state).
    void finishPreload()
    {
        if (!editor)
            return;
        for (int i = 0; i < 3; ++i) {
            editor->model->delay->advance(std::chrono::minutes(1));
            ProjectModel::settle();
        }
    }

    FloorSelectorViewModel::Services services(std::shared_ptr<VisualModel> visual,
                                              std::shared_ptr<IPDFImportService> pdf,
                                              std::shared_ptr<IThumbnailCache> thumbnails)
    {
        FloorSelectorViewModel::Services s;
        s.visual = std::move(visual);
        s.selection = editor->selection;
        s.focus = editor->focus;
        s.createElement = editor->create;
        s.floors = editor->model->floors;
        s.floorData = std::make_shared<FloorDatabaseService>(editor->model->db, editor->model->logger);
        s.elements = editor->model->elements;
        s.zones = editor->model->zones;
        s.project = editor->model->project;
        s.thumbnails = std::move(thumbnails);
        s.context = context;
        s.policies = editor->policies;
        s.projectInfo = editor->model->projectInfo;
        s.messageBox = messages;
        s.pdfImport = std::move(pdf);
        s.analytics = editor->model->analytics;
        s.clock = editor->model->clock;
        s.logger = editor->model->logger;
        s.db = editor->model->db;
        return s;
    }

    QStringList names() const
    {
        QStringList result;
        for (const auto& floor : editor->model->floors->AllFloors())
            result.append(floor->ShortName());
        return result;
    }

    QList<int> sortIndexes() const
    {
        QList<int> result;
        for (const auto& floor : editor->model->floors->AllFloors())
            result.append(floor->SortIndex());
        return result;
    }

    std::shared_ptr<Floor> floorNamed(const QString& name) const
    {
        for (const auto& floor : editor->model->floors->AllFloors())
            if (floor->ShortName() == name)
                return floor;
        return nullptr;
    }

    // The pages as the file holds them, in their stored order.
    QStringList reopenedNames()
    {
        finishPreload();
        vm.reset();
        const QString path = editor->path;
        editor.reset();
        editor = std::make_unique<Editor>(path, false);
        return names();
    }
};

} // namespace vanrik::test
