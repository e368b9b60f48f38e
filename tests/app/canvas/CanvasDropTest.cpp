#include "app/canvas/CanvasFixture.h"

#include "app/controls/DragAndDropHelper.h"
#include "app/controls/VanrikDragData.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanElementType.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/service/IProjectInfo.h"

#include <QDropEvent>
#include <QMimeData>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Drops the data at a display point and waits until the canvas has handled it.
void drop(CanvasFixture& f, QMimeData& data, const QPointF& at)
{
    bool handled = false;
    auto c = QObject::connect(f.canvas.get(), &DrawingCanvas::DropHandled, [&] { handled = true; });
    QDropEvent event(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, {});
    f.canvas->NoBindingCanvas_Drop(&event);
    EXPECT_TRUE(waitUntil([&] { return handled; }));
    QObject::disconnect(c);
    settle();
}

} // namespace

TEST(CanvasDropTest, ATypeDropCreatesTheElementAtTheDropPoint)
{
    CanvasFixture f;
    f.model->SetScaleFactor(2.0f);
    f.model->SetDisplayOffset(QVector2D(10, 20));
    auto type = f.svc<IElementTypeRepository>()->Sensortypes().toVector().front();
    QMimeData data;
    data.setData(VanrikDragData::kPlanElementGuid, type->Identifier().toString().toUtf8());

    QMimeData over;
    over.setData(VanrikDragData::kPlanElementGuid, QByteArray());
    QDragMoveEvent move(QPoint(210, 220), Qt::CopyAction | Qt::MoveAction, &over, Qt::LeftButton, {});
    f.canvas->NoBindingCanvas_DragOver(&move);
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    EXPECT_FALSE(f.canvas->DragCaption().isEmpty());

    drop(f, data, {210, 220});
    const auto elements = f.svc<IElementRepository>()->GetList();
    ASSERT_EQ(elements.size(), 1u);
    const QVector2D expected = f.floor()->ScreenToStorage(QVector2D(100, 100));
    EXPECT_NEAR(elements.front()->GetPosition(f.floor().get()).x(), expected.x(), 0.01);
    EXPECT_NEAR(elements.front()->GetPosition(f.floor().get()).y(), expected.y(), 0.01);
    EXPECT_EQ(f.svc<IVanrikSelectionService>()->SelectedElement(), elements.front());
}

TEST(CanvasDropTest, ReadOnlyFilesAndMalformedDataTakeNoDrop)
{
    CanvasFixture f;
    DragAndDropHelper::LastDraggedElementType.reset();
    DragAndDropHelper::LastDraggedPlanElement.reset();
    auto type = f.svc<IElementTypeRepository>()->Sensortypes().toVector().front();
    struct Case
    {
        const char* name;
        QString format;
        QByteArray bytes;
        bool readOnly;
    };
    const Case cases[] = {
        {"read-only file", VanrikDragData::kPlanElementGuid, type->Identifier().toString().toUtf8(), true},
        {"no identifier", VanrikDragData::kPlanElementGuid, QByteArray("not-a-guid"), false},
        {"an element from another process", VanrikDragData::kPlanElement, QByteArray("{}"), false},
        {"plain text", QStringLiteral("text/plain"), QByteArray("S1"), false},
    };
    for (const Case& c : cases) {
        f.svc<ProjectInfo>()->SetFileIsReadOnly(c.readOnly);
        QMimeData data;
        data.setData(c.format, c.bytes);
        drop(f, data, {200, 200});
        EXPECT_TRUE(f.svc<IElementRepository>()->GetList().empty()) << c.name;
    }
    f.svc<ProjectInfo>()->SetFileIsReadOnly(false);

    // A position request is answered with the point, nothing is placed.
    DragAndDropHelper::DroppedPlanLocation.reset();
    QMimeData request;
    request.setData(VanrikDragData::kGetPlanLocationOperation, QByteArray("1"));
    drop(f, request, {200, 100});
    ASSERT_TRUE(DragAndDropHelper::DroppedPlanLocation.has_value());
    EXPECT_EQ(DragAndDropHelper::DroppedPlanLocation->ScreenCoordinate(), QVector2D(200, 100));
    EXPECT_TRUE(f.svc<IElementRepository>()->GetList().empty());
}

// The canvas, its view model and its two renderers each log under their own category.
TEST(CanvasDropTest, TheCanvasItsModelAndItsRenderersLogUnderTheirOwnCategories)
{
    CanvasFixture f;
    auto type = f.svc<IElementTypeRepository>()->Sensortypes().toVector().front();
    QMimeData data;
    data.setData(VanrikDragData::kPlanElementGuid, type->Identifier().toString().toUtf8());
    drop(f, data, {210, 220});
    const auto& loggers = *f.host.loggers;
    EXPECT_TRUE(loggers.loggedUnder(QStringLiteral("Vanrik.Data.ViewModel.DrawingCanvasVM"),
                                    QStringLiteral("Dropped on DrawingCanvas: new element")));
    EXPECT_TRUE(waitUntil([&] {
        return loggers.loggedUnder(QStringLiteral("Vanrik.Dudaza.View.PlanElementRenderer"), QStringLiteral("RepaintElements took"));
    }));
    EXPECT_TRUE(waitUntil([&] {
        return loggers.loggedUnder(QStringLiteral("Vanrik.Dudaza.View.PlanFlagRenderer"), QStringLiteral("RepaintFlags took"));
    }));
    EXPECT_FALSE(loggers.loggedUnder(QStringLiteral("Vanrik.Dudaza.View.DrawingCanvas"), QStringLiteral("Dropped on DrawingCanvas")));
}
