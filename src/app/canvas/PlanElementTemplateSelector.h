#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <memory>

namespace vanrik {

class ISelectable;

// Chooses the item delegate of a list of plan elements: sensors have theirs, actuators theirs; any other item
// gets the list's default.
class PlanElementTemplateSelector
{
public:
    QPointer<QAbstractItemDelegate> SensorTemplate;
    QPointer<QAbstractItemDelegate> ActuatorTemplate;
    // What items of any other kind get.
    QPointer<QAbstractItemDelegate> DefaultTemplate;

    QAbstractItemDelegate* SelectTemplateCore(const std::shared_ptr<ISelectable>& item) const;
};

} // namespace vanrik
