#include "app/controls/DragAndDropHelper.h"
#include "app/controls/VanrikDragData.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/strings/Resources.h"

#include <QMimeData>
#include <gtest/gtest.h>

namespace vanrik {
namespace {

TEST(DragAndDropHelperTest, ReadsTheElementTypeAndFallsBackOnUnreadableData)
{
    const Guid type = Guid::parse(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
    VanrikDragData data;
    EXPECT_EQ(DragAndDropHelper::SafeGetGuid(&data), std::nullopt);
    data.SetPlanElementGuid(type);
    EXPECT_EQ(DragAndDropHelper::SafeGetGuid(&data), type);

    const Guid last = Guid::parse(QStringLiteral("11111111-2222-3333-4444-555555555555"));
    DragAndDropHelper::LastDraggedElementType = last;
    QMimeData foreign;
    foreign.setData(VanrikDragData::kPlanElementGuid, "not a guid");
    EXPECT_EQ(DragAndDropHelper::SafeGetGuid(&foreign), last);
    DragAndDropHelper::LastDraggedElementType.reset();
}

TEST(DragAndDropHelperTest, HandsOverSensorsAndActuatorsOnly)
{
    auto sensor = std::make_shared<Sensor>(test::sensorType());
    VanrikDragData data;
    data.SetPlanElement(std::shared_ptr<PlanElement>(sensor));
    EXPECT_EQ(DragAndDropHelper::SafeGetElement(&data), sensor);

    VanrikDragData zone;
    zone.SetPlanElement(std::make_shared<int>(7));
    EXPECT_EQ(DragAndDropHelper::SafeGetElement(&zone), nullptr);

    // Another process's element cannot be read: the last dragged one stands in.
    DragAndDropHelper::LastDraggedPlanElement = sensor;
    QMimeData foreign;
    foreign.setData(VanrikDragData::kPlanElement, QByteArray());
    EXPECT_EQ(DragAndDropHelper::SafeGetElement(&foreign), sensor);
    DragAndDropHelper::LastDraggedPlanElement.reset();
}

TEST(DragAndDropHelperTest, AnswersInsertBeforePositionChoiceBeforeMove)
{
    QPixmap icon(8, 8);
    VanrikDragData both;
    both.SetPlanElementGuid(Guid::parse(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e")));
    both.SetGetPlanLocationOperation();
    const auto insert = DragAndDropHelper::DragOverResponder(&both, icon, 2);
    EXPECT_EQ(insert.action, Qt::CopyAction);
    EXPECT_EQ(insert.caption, Resources::Text(u"DragAndDrop_Insert"));
    EXPECT_FALSE(insert.glyphHidden);

    VanrikDragData position;
    position.SetGetPlanLocationOperation();
    const auto choose = DragAndDropHelper::DragOverResponder(&position, icon, 2);
    EXPECT_EQ(choose.action, Qt::LinkAction);
    EXPECT_TRUE(choose.glyphHidden);
    EXPECT_EQ(choose.anchor, QPointF(30, 30));
    EXPECT_FALSE(choose.visual.isNull());
    EXPECT_TRUE(DragAndDropHelper::DragOverResponder(&position, QPixmap(), 2).visual.isNull());

    QMimeData other;
    EXPECT_EQ(DragAndDropHelper::DragOverResponder(&other, icon, 1).action, Qt::MoveAction);
}

} // namespace
} // namespace vanrik
