#include "app/canvas/CanvasFixture.h"
#include "app/canvas/PictureDifference.h"

#include "app/canvas/PlanElementControl.h"
#include "app/canvas/PlanElementRenderer.h"
#include "app/canvas/PlanElementSymbolLayer.h"
#include "data/model/Sensor.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The frame with every control painting its own symbol, as without a layer; the controls join it again after.
QImage frameWithoutLayer(CanvasFixture& f)
{
    const auto controls = f.canvas->ElementRenderer()->Controls();
    PlanElementSymbolLayer* layer = controls.front()->SymbolLayer();
    for (PlanElementControl* c : controls)
        c->SetSymbolLayer(nullptr);
    f.canvas->View()->SetBackingPictureEnabled(false);
    QImage frame = frameOf(f.viewport());
    f.canvas->View()->SetBackingPictureEnabled(true);
    for (PlanElementControl* c : controls)
        c->SetSymbolLayer(layer);
    settle();
    return frame;
}

} // namespace

TEST(PlanElementSymbolLayerTest, TheLayerPaintsWhatTheControlsPaintAndFollowsTheirChanges)
{
    CanvasFixture f;
    f.svc<IDrawingCanvasSettings>()->SetDisplayLabel(true);
    std::vector<std::shared_ptr<PlanElement>> sensors;
    for (int y = 40; y < 600; y += 90)
        for (int x = 30; x < 800; x += 120)
            sensors.push_back(f.placeSensor(QPointF(x, y)));
    ASSERT_TRUE(waitUntil([&] { return f.canvas->ElementRenderer()->Controls().size() == sensors.size(); }));
    settle();
    ASSERT_NE(f.canvas->ElementRenderer()->Controls().front()->SymbolLayer(), nullptr);

    // Selected, moved, hidden: each change reaches the frame where the symbol is and was.
    const std::function<void()> changes[] = {
        [] {},
        [&] { f.canvas->ElementRenderer()->ControlFor(sensors[3])->SetIsSelected(true); },
        [&] {
            auto* control = f.canvas->ElementRenderer()->ControlFor(sensors[8]);
            control->SetPosition(control->Position() + QVector2D(37, 21));
            control->UpdatePosition();
        },
        [&] { f.canvas->ElementRenderer()->ControlFor(sensors[10])->SetIsHidden(true); },
        [&] { f.canvas->ElementRenderer()->ControlFor(sensors[12])->setVisible(false); },
        [&] { f.canvas->ElementRenderer()->ControlFor(sensors[12])->setVisible(true); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        settle();
        // A pixel's pan draws only the edge afresh: the rest of the frame is what the screen got from the change.
        f.model->SetDisplayOffset(f.model->DisplayOffset() + QVector2D(1, 0));
        const QImage layered = frameOf(f.viewport());
        const QImage plain = frameWithoutLayer(f);
        EXPECT_LE(largestDifference(layered, plain), 2) << "change " << i;
    }

    // A released control leaves the layer and the picture.
    const size_t before = f.canvas->ElementRenderer()->Controls().front()->SymbolLayer()->Controls().size();
    f.canvas->ElementRenderer()->RemoveElement(sensors[5], true);
    settle();
    EXPECT_EQ(f.canvas->ElementRenderer()->Controls().front()->SymbolLayer()->Controls().size(), before - 1);
    EXPECT_LE(largestDifference(frameOf(f.viewport()), frameWithoutLayer(f)), 2);
}
