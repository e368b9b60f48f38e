#pragma once

#include "data/service/ProjectModelFixture.h"
#include "data/database/AttachmentDatabaseService.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/repositories/AttachmentRepository.h"
#include "data/service/CreateElementService.h"
#include "data/service/CreateZoneService.h"
#include "data/service/FocusService.h"
#include "data/model/PlanFlag.h"
#include "data/model/VanrikSystem.h"
#include "data/service/DudazaWindowsInFrames.h"
#include "data/service/PasteBoardService.h"
#include "data/service/SelectionService.h"
#include "data/viewmodel/canvas/DrawingCanvasSettings.h"
#include "data/viewmodel/project/VisualModel.h"
#include "common/FakeAppSettings.h"
#include "common/FakePolicies.h"

#include <QTemporaryDir>

namespace vanrik::test {

// Records the windows asked for.
class RecordingWindows : public DudazaWindowsInFrames
{
public:
    RecordingWindows() : DudazaWindowsInFrames(nullptr, nullptr, QUrl()) {}
    struct Request
    {
        QString kind;
        std::shared_ptr<ISelectable> item;
        NText tab;
        CommentPtr comment;
    };
    std::vector<Request> requests;

    QCoro::Task<void> OpenElementPropertiesPage(std::shared_ptr<PlanElement> e, NText tab, CommentPtr c) override
    {
        requests.push_back({QStringLiteral("element"), e, tab, c});
        co_return;
    }
    QCoro::Task<void> OpenZonePropertiesPage(std::shared_ptr<Zone> z, NText tab, CommentPtr c) override
    {
        requests.push_back({QStringLiteral("zone"), z, tab, c});
        co_return;
    }
    QCoro::Task<void> OpenSystemProperties(std::shared_ptr<VanrikSystem> s, NText tab, CommentPtr c) override
    {
        requests.push_back({QStringLiteral("system"), s, tab, c});
        co_return;
    }
    QCoro::Task<void> OpenFlagPropertiesPage(std::shared_ptr<PlanFlag> f, CommentPtr c) override
    {
        requests.push_back({QStringLiteral("flag"), f, std::nullopt, c});
        co_return;
    }
    QCoro::Task<void> OpenAllCommentsPage(CommentPtr c, std::any) override
    {
        requests.push_back({QStringLiteral("comments"), nullptr, std::nullopt, c});
        co_return;
    }
};

// Settings that keep what is set, by key.
class MemorySettings : public FakeAppSettings
{
public:
    std::map<QString, std::any> values;
    std::any GetValue(const QString& key, const SettingType&, std::any d) override
    {
        const auto it = values.find(key);
        return it == values.end() ? d : it->second;
    }
    void SetValue(const QString& key, const SettingType&, std::any value) override
    {
        values[key] = std::move(value);
        changed.emit(key);
    }
};

// A project file with the real repositories and the editor's services over them, wired as a project window
// wires them. A new project has the floors "EG" (first) and one more, a smoke-detector and a damper type.
struct Editor
{
    QString path;
    std::unique_ptr<ProjectModel> model;
    std::shared_ptr<AttachmentRepository> attachments;
    std::shared_ptr<SelectionService> selection;
    std::shared_ptr<RecordingWindows> windows;
    std::shared_ptr<FocusService> focus;
    std::shared_ptr<PasteBoardService> pasteBoard;
    std::shared_ptr<CreateElementService> create;
    std::shared_ptr<CreateZoneService> createZone;
    std::shared_ptr<MemorySettings> settings;
    std::shared_ptr<FakePolicies> policies;
    std::shared_ptr<DrawingCanvasSettings> canvas;
    std::shared_ptr<VisualModel> visual;
    std::shared_ptr<Floor> eg;
    std::shared_ptr<Floor> og;
    std::shared_ptr<Sensortype> smoke;
    std::shared_ptr<Actortype> damper;

    explicit Editor(const QString& file, bool isNew = true)
    {
        path = file;
        open(isNew);
    }

    ~Editor() { close(); }

    void close()
    {
        if (!model)
            return;
        ProjectModel::settle();
        visual.reset();
        pasteBoard.reset();
        create.reset();
        createZone.reset();
        focus.reset();
        attachments.reset();
        model.reset();
    }

    void open(bool isNew)
    {
        close();
        model = std::make_unique<ProjectModel>(path, isNew ? ProjectOpenOptions{} : ProjectOpenOptions{.createNew = false});
        model->initialize(isNew);
        eg = model->restore(isNew);
        if (isNew) {
            smoke = sensorType(QStringLiteral("RM"));
            damper = actorType(QStringLiteral("BSK"));
            runSync(model->types->InsertSensorType(smoke));
            runSync(model->types->InsertActorType(damper, std::nullopt));
            og = runSync(model->floors->CreateFloorBelow(QStringLiteral("OG")));
        } else {
            smoke = std::dynamic_pointer_cast<Sensortype>(model->types->GetTypeByName(QStringLiteral("RM"), true, false));
            damper = std::dynamic_pointer_cast<Actortype>(model->types->GetTypeByName(QStringLiteral("BSK"), false, true));
            const auto floors = model->floors->AllFloors();
            eg = floors.value(0);
            og = floors.value(1);
        }
        attachments = std::make_shared<AttachmentRepository>(
            std::make_shared<AttachmentDatabaseService>(model->db, model->logger, model->clock), model->zones,
            model->elements, model->tags, model->flags, model->logger, model->telemetry, model->analytics);
        selection = std::make_shared<SelectionService>();
        windows = std::make_shared<RecordingWindows>();
        focus = std::make_shared<FocusService>(selection, windows, model->floors);
        policies = std::make_shared<FakePolicies>();
        pasteBoard = std::make_shared<PasteBoardService>(model->elements, model->zones, model->comments,
                                                         model->projectInfo, model->tags, selection, model->analytics,
                                                         attachments, policies);
        create = std::make_shared<CreateElementService>(model->types, model->floors, model->elements, model->zones,
                                                        model->tags, model->projectInfo, model->analytics, policies);
        settings = std::make_shared<MemorySettings>();
        createZone = std::make_shared<CreateZoneService>(model->elements, model->zones, model->projectInfo, settings,
                                                         model->comments);
        canvas = std::make_shared<DrawingCanvasSettings>(settings);
        VisualModel::Services v;
        v.modelInitialization = model->service;
        v.projectInfo = model->projectInfo;
        v.floors = model->floors;
        v.zones = model->zones;
        v.flags = model->flags;
        v.elements = model->elements;
        v.tags = model->tags;
        v.windows = windows;
        v.settings = settings;
        v.policies = policies;
        v.selection = selection;
        v.focus = focus;
        v.pasteBoard = pasteBoard;
        v.canvasSettings = canvas;
        v.analytics = model->analytics;
        v.logger = model->logger;
        visual = std::make_shared<VisualModel>(std::move(v));
        visual->SetSelectedFloor(eg);
    }

    std::shared_ptr<PlanElement> place(const std::shared_ptr<PlanElementType>& type, QVector2D point,
                                       const std::shared_ptr<Floor>& floor = nullptr)
    {
        return runSync(create->AddElement(point, type, floor ? floor : eg));
    }

    std::shared_ptr<Zone> square(QVector2D origin, float side = 100, const std::shared_ptr<Floor>& floor = nullptr)
    {
        auto zone = runSync(createZone->CreateZone(origin, floor ? floor : eg));
        auto area = zone->GetFirstZoneArea(nullptr);
        area->UpdatePoints({QVector2D(0, 0), QVector2D(side, 0), QVector2D(side, side), QVector2D(0, side)});
        ProjectModel::settle();
        return zone;
    }

    CommentPtr comment(const QString& text, CommentType type, qint64 ownerId, std::shared_ptr<ISelectable> target)
    {
        auto c = std::make_shared<Comment>(text, *model->clock);
        c->setType(type);
        c->setElementId(ownerId);
        c->setTarget(std::move(target));
        return runSync(model->comments->AddComment(c));
    }

    AttachmentPtr image(AttachmentType type, qint64 ownerId, const QByteArray& bytes)
    {
        auto a = std::make_shared<Attachment>(type, ownerId, std::nullopt, QStringLiteral("Foto"));
        a->setMimeType(QStringLiteral("image/png"));
        a->setFileName(QStringLiteral("foto.png"));
        a = runSync(attachments->AddAttachment(a));
        runSync(a->SetAttachmentData(*attachments, bytes, QStringLiteral("image/png")));
        return a;
    }
};

} // namespace vanrik::test
