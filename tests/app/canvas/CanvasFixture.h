#pragma once

// A drawing canvas on a real project file: the project scope as the application opens it, the canvas shown
// offscreen at a fixed size, and mouse input sent to its viewport in canvas or display units.

#include "app/ProjectScopeSupport.h"
#include "app/canvas/DrawingCanvas.h"
#include "app/canvas/DrawingCanvasView.h"
#include "app/canvas/ZoneRenderer.h"
#include "common/WaitUntil.h"
#include "data/model/Floor.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/service/CreateZoneService.h"
#include "data/service/DudazaWindowsInFrames.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/QtContext.h"

#include <QApplication>
#include <QMouseEvent>
#include <functional>
#include <map>
#include <gtest/gtest.h>

namespace vanrik::test {

// Settings that keep what is set, by key.
class CanvasSettingsStore : public FakeAppSettings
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

struct CanvasFixture
{
    TempXdg xdg;
    QString path = xdg.file(QStringLiteral("Plan.vanrik"));
    QObject contextTarget;
    ProjectHost host{LogLevel::Debug, [this](ServiceCollection& s) {
                         s.Add<IContext>(ServiceLifetime::Singleton, [this](ServiceResolver&) {
                             return std::make_shared<QtContext>(&contextTarget);
                         });
                         s.Add<IAppSettings>(ServiceLifetime::Singleton, [](ServiceResolver&) {
                             return std::make_shared<CanvasSettingsStore>();
                         });
                         // Requests for windows are only raised: a test listens to OpeningWindow.
                         s.Add<IOpenDudazaWindowService>(ServiceLifetime::Singleton, [](ServiceResolver&) {
                             return std::make_shared<DudazaWindowsInFrames>(nullptr, nullptr, QUrl());
                         });
                     }};
    std::shared_ptr<ServiceScope> scope;
    std::shared_ptr<VisualModel> model;
    std::unique_ptr<DrawingCanvas> canvas;

    explicit CanvasFixture(bool createNew = true) { open(createNew); }
    ~CanvasFixture() { close(); }

    void open(bool createNew)
    {
        scope = host.root->CreateScope();
        EXPECT_EQ(openProject(*scope, path, createNew), DirectlyOpenProjectResult::Opened());
        model = get<VisualModel>(*scope);
        canvas = std::make_unique<DrawingCanvas>(scope.get());
        canvas->resize(800, 600);
        canvas->SetModel(model);
        canvas->show();
        settle();
        // A known view: scale 1, the paper's origin at the canvas's top left.
        model->SetScaleFactor(1.0f);
        model->SetDisplayOffset(QVector2D(0, 0));
        settle();
    }

    void close()
    {
        if (!scope)
            return;
        canvas.reset();
        settle();
        ProjectServices::CloseProject(*scope);
        model.reset();
        scope.reset();
    }

    // Closes the file and opens it again in a new scope.
    void reopen()
    {
        close();
        open(false);
    }

    template <typename T>
    std::shared_ptr<T> svc() { return get<T>(*scope); }
    std::shared_ptr<Floor> floor() const { return model->SelectedFloor(); }
    QWidget* viewport() const { return canvas->View()->viewport(); }
    ZoneRenderer* zones() const { return canvas->ZoneRenderer(); }

    // A canvas point in the viewport's pixels.
    QPointF toDisplay(const QPointF& canvasPoint) const { return canvas->View()->viewportTransform().map(canvasPoint); }

    void mouse(QEvent::Type type, const QPointF& display, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {})
    {
        static Qt::MouseButtons held;
        if (type == QEvent::MouseButtonPress)
            held |= button;
        Qt::MouseButtons buttons = held;
        if (type == QEvent::MouseButtonRelease)
            held &= ~button;
        if (type == QEvent::MouseButtonRelease)
            buttons = held;
        const Qt::MouseButton which = type == QEvent::MouseMove ? Qt::NoButton : button;
        QMouseEvent event(type, display, viewport()->mapToGlobal(display), which, buttons, modifiers);
        QApplication::sendEvent(viewport(), &event);
    }
    void press(const QPointF& d, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) { mouse(QEvent::MouseButtonPress, d, b, m); }
    void move(const QPointF& d, Qt::KeyboardModifiers m = {}) { mouse(QEvent::MouseMove, d, Qt::NoButton, m); }
    void release(const QPointF& d, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) { mouse(QEvent::MouseButtonRelease, d, b, m); }
    void click(const QPointF& d, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        press(d, b, m);
        settle();
        release(d, b, m);
        settle();
    }
    void clickCanvas(const QPointF& c, Qt::KeyboardModifiers m = {}) { click(toDisplay(c), Qt::LeftButton, m); }

    // Draws a zone corner by corner (canvas units); closes it on the first corner when asked.
    std::shared_ptr<Zone> drawZone(const QList<QPointF>& corners, bool close = true)
    {
        model->SetInputState(ViewInputState::AddingZone);
        clickCanvas(corners.front());
        EXPECT_TRUE(waitUntil([&] { return model->InputState() == ViewInputState::AddingZoneCorners; }));
        for (qsizetype i = 1; i < corners.size(); ++i)
            clickCanvas(corners[i]);
        if (close)
            clickCanvas(corners.front());
        settle();
        return svc<IVanrikSelectionService>()->SelectedZone();
    }

    // A sensor of the first sensor type, placed at a canvas point.
    std::shared_ptr<PlanElement> placeSensor(const QPointF& at)
    {
        auto type = svc<IElementTypeRepository>()->Sensortypes().toVector().front();
        return runSync(svc<ICreateElementService>()->AddElement(QVector2D(at), type, floor()));
    }

    std::shared_ptr<Zone> zoneNamed(const QString& name)
    {
        for (const auto& zone : svc<IZoneRepository>()->GetList(nullptr))
            if (zone->Name() == name)
                return zone;
        return nullptr;
    }
};

// Points to two decimals, so that float arithmetic does not hide the comparison.
inline QList<QPointF> rounded(const QList<QPointF>& points)
{
    QList<QPointF> r;
    for (const QPointF& p : points)
        r << QPointF(std::round(p.x() * 100) / 100, std::round(p.y() * 100) / 100);
    return r;
}

// The corners of an area in canvas units, absolute.
inline QList<QPointF> absoluteCorners(const ZoneArea& area)
{
    QList<QPointF> points;
    for (const QVector2D& p : area.GetPoints())
        points << (area.Origin() + p).toPointF();
    return points;
}

} // namespace vanrik::test
