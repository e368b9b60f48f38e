#pragma once

#include "data/service/EditorFixture.h"

#include "app/canvas/NoBindingCanvas.h"
#include "app/canvas/PlanElementRenderer.h"
#include "app/canvas/PlanElementServices.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/service/QuickConnectService.h"
#include "data/service/SystemHelperService.h"
#include "data/viewmodel/CanvasFakes.h"
#include "data/viewmodel/CanvasServices.h"
#include "data/viewmodel/canvas/DrawingCanvasVM.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QTest>

#include <bit>
#include <utility>


namespace vanrik::test {

// Counts the rows of one table of the file that get written, by triggers that live on the connection only.
struct TableWrites
{
    Database& db;
    TableWrites(Database& database, const char* table) : db(database)
    {
        db.ExecuteQuerySync(QStringLiteral("CREATE TEMP TABLE TableWrites (n INTEGER NOT NULL)"));
        db.ExecuteQuerySync(QStringLiteral("INSERT INTO temp.TableWrites VALUES (0)"));
        for (const char* kind : {"INSERT", "UPDATE", "DELETE"})
            db.ExecuteQuerySync(QStringLiteral("CREATE TEMP TRIGGER TableWrites%1 AFTER %1 ON main.%2 "
                                               "BEGIN UPDATE TableWrites SET n = n + 1; END")
                                    .arg(QLatin1String(kind), QLatin1String(table)));
    }
    int count() { return db.ExecuteCountQuery(QStringLiteral("SELECT n FROM temp.TableWrites")); }
};

// The bits of a position, to tell that it came back from the file as the very same floats.
inline std::pair<quint32, quint32> bitsOf(const QVector2D& v)
{
    return {std::bit_cast<quint32>(v.x()), std::bit_cast<quint32>(v.y())};
}

// A project file, the canvas view model, the plan scene in a bare view (no zoom, the paper 800 x 600 at the
// view's top left) and the element renderer on it.
struct Plan
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("Plan.vanrik"))};
    std::shared_ptr<ScriptedBoxes> boxes = std::make_shared<ScriptedBoxes>();
    std::shared_ptr<ScriptedChooser> chooser = std::make_shared<ScriptedChooser>();
    std::shared_ptr<DrawingCanvasVM> vm;
    PlanElementServices services;
    NoBindingCanvas scene;
    QGraphicsView view{&scene};
    std::unique_ptr<PlanElementRenderer> renderer;

    Plan()
    {
        chooser->echoElement = true;
        vm = std::make_shared<DrawingCanvasVM>(canvasServices(editor, boxes, chooser));
        vm->SetModel(editor.visual);

        services.elements = editor.model->elements;
        services.floors = editor.model->floors;
        services.zones = editor.model->zones;
        services.selection = editor.selection;
        services.pasteBoard = editor.pasteBoard;
        services.quickConnect = std::make_shared<QuickConnectService>(editor.selection, editor.model->projectInfo, chooser);
        services.windows = editor.windows;
        services.systemHelper = std::make_shared<SystemHelperService>(editor.selection);
        services.projectInfo = editor.model->projectInfo;
        services.messages = boxes;
        services.create = editor.create;
        services.comments = editor.model->comments;
        services.attachments = editor.attachments;
        services.canvasSettings = editor.canvas;
        services.alarmStates = chooser;
        services.canvasVM = vm;
        services.logger = editor.model->logger;

        editor.visual->SetPaperCanvasSize(QVector2D(800, 600));
        scene.setSceneRect(0, 0, 800, 600);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.setFrameShape(QFrame::NoFrame);
        view.resize(820, 620);
        view.show();

        renderer = std::make_unique<PlanElementRenderer>(services);
        renderer->SetContainer(&scene);
        renderer->SetModel(editor.visual);
        renderer->DropTargetAt = [](const QPoint&) -> QWidget* { return nullptr; };
    }

    ~Plan()
    {
        renderer->Dispose();
        renderer.reset();
        scene.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vm->Dispose();
    }

    void repaint() { runSync(renderer->RepaintElements()); }

    std::shared_ptr<Sensor> sensor(QVector2D at)
    {
        return std::dynamic_pointer_cast<Sensor>(editor.place(editor.smoke, at));
    }
    std::shared_ptr<Actor> actuator(QVector2D at)
    {
        return std::dynamic_pointer_cast<Actor>(editor.place(editor.damper, at));
    }

    QVector2D canvasPositionOf(const std::shared_ptr<PlanElement>& e, const std::shared_ptr<Floor>& floor = nullptr)
    {
        const auto& f = floor ? floor : editor.eg;
        return f->StorageToCanvasMatrix().Transform(e->GetPosition(f.get()));
    }

    QPoint at(QVector2D canvas) { return view.mapFromScene(QPointF(canvas.x(), canvas.y())); }

    void press(QVector2D p, Qt::KeyboardModifiers mods = {}) { QTest::mousePress(view.viewport(), Qt::LeftButton, mods, at(p)); }
    void move(QVector2D p) { QTest::mouseMove(view.viewport(), at(p)); }
    void release(QVector2D p) { QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at(p)); }
    void click(QVector2D p, Qt::KeyboardModifiers mods = {}) { QTest::mouseClick(view.viewport(), Qt::LeftButton, mods, at(p)); }
    // Pressed at one point, moved by way of the middle to another and released there.
    void drag(QVector2D from, QVector2D to)
    {
        press(from);
        move((from + to) / 2);
        move(to);
        release(to);
    }
};

} // namespace vanrik::test
