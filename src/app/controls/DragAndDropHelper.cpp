#include "app/controls/DragAndDropHelper.h"

#include "app/controls/VanrikDragData.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/strings/Resources.h"

#include <QMimeData>
#include <QUrl>
#include <QtDebug>

namespace vanrik {

std::optional<Guid> DragAndDropHelper::SafeGetGuid(const QMimeData* data)
{
    if (!data || !data->hasFormat(VanrikDragData::kPlanElementGuid))
        return std::nullopt;
    if (auto guid = Guid::tryParse(QString::fromUtf8(data->data(VanrikDragData::kPlanElementGuid))))
        return guid;
    qDebug() << "Drag data holds no element type id; using the last dragged type";
    return LastDraggedElementType;
}

std::shared_ptr<PlanElement> DragAndDropHelper::SafeGetElement(const QMimeData* data)
{
    if (!data || !data->hasFormat(VanrikDragData::kPlanElement))
        return nullptr;
    const auto* ours = qobject_cast<const VanrikDragData*>(data);
    if (!ours) {
        qDebug() << "Drag data holds an element this process cannot read; using the last dragged element";
        return LastDraggedPlanElement;
    }
    std::shared_ptr<PlanElement> element;
    if (const auto* p = std::any_cast<std::shared_ptr<PlanElement>>(&ours->Object()))
        element = *p;
    else if (const auto* s = std::any_cast<std::shared_ptr<Sensor>>(&ours->Object()))
        element = *s;
    else if (const auto* a = std::any_cast<std::shared_ptr<Actor>>(&ours->Object()))
        element = *a;
    if (std::dynamic_pointer_cast<Sensor>(element) || std::dynamic_pointer_cast<Actor>(element))
        return element;
    return nullptr;
}

QString DragAndDropHelper::FirstLocalFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return QString();
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

DragOverAnswer DragAndDropHelper::DragOverResponder(const QMimeData* data, const QPixmap& icon, double scale)
{
    DragOverAnswer answer;
    if (data && data->hasFormat(VanrikDragData::kPlanElementGuid)) {
        answer.action = Qt::CopyAction;
        answer.caption = Resources::Text(u"DragAndDrop_Insert");
    } else if (data && data->hasFormat(VanrikDragData::kGetPlanLocationOperation)) {
        answer.action = Qt::LinkAction;
        answer.caption = Resources::Text(u"DragAndDrop_SelectPosition");
        answer.glyphHidden = true;
        if (!icon.isNull()) {
            answer.visual = icon;
            answer.anchor = QPointF(15 * scale, 15 * scale);
        }
    } else {
        answer.action = Qt::MoveAction;
        answer.caption = Resources::Text(u"DragAndDrop_Move");
    }
    return answer;
}

} // namespace vanrik
