#pragma once

#include "app/controls/DragOverAnswer.h"
#include "data/model/PlanLocation.h"
#include "utility/Guid.h"

#include <QString>
#include <memory>
#include <optional>

class QMimeData;

namespace vanrik {

class PlanElement;

// Reads the data of a drag without failing on data it cannot convert, and answers the drag-over of a target.
class DragAndDropHelper
{
public:
    // The dragged element type; the last one dragged when the data cannot be read as a GUID.
    static std::optional<Guid> SafeGetGuid(const QMimeData* data);
    // The moved sensor or actuator; none for any other object, the last one dragged when the object cannot be read.
    static std::shared_ptr<PlanElement> SafeGetElement(const QMimeData* data);
    // The first local file of dragged data; empty when there is none.
    static QString FirstLocalFile(const QMimeData* data);
    // Insert (Copy) before position choice (Link) before move.
    static DragOverAnswer DragOverResponder(const QMimeData* data, const QPixmap& icon, double scale);

    // Fallbacks for data that cannot be read; the drag sources set them when a drag starts.
    static inline std::optional<Guid> LastDraggedElementType;
    static inline std::shared_ptr<PlanElement> LastDraggedPlanElement;
    // Where the last position request was dropped on a plan; whoever asked reads it.
    static inline std::optional<PlanLocation> DroppedPlanLocation;
};

} // namespace vanrik
