#pragma once

#include "utility/Guid.h"

#include <QMimeData>
#include <any>
#include <memory>

namespace vanrik {

class PlanElement;

// The data of a drag inside the program. Each key is a MIME type of our own; an object that is moved travels as
// itself beside its marker, since only this process can read it.
class VanrikDragData : public QMimeData
{
    Q_OBJECT
public:
    // An element type dragged in to create a new element; the GUID's "D" text.
    static inline const QString kPlanElementGuid = QStringLiteral("application/x-vanrik-planelementguid");
    // An existing element being moved.
    static inline const QString kPlanElement = QStringLiteral("application/x-vanrik-planelement");
    // The drag asks the user for a position on the plan.
    static inline const QString kGetPlanLocationOperation = QStringLiteral("application/x-vanrik-getplanlocationoperation");

    void SetPlanElementGuid(const Guid& type);
    void SetPlanElement(std::any element);
    void SetGetPlanLocationOperation();

    // The moved object as it was handed over (a plan element, or whatever else the source dragged).
    const std::any& Object() const noexcept { return m_object; }

private:
    std::any m_object;
};

} // namespace vanrik
