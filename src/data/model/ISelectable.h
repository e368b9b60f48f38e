#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace vanrik {

class Floor;

// What can be selected, focused, found and listed: plan elements, zones, systems, plan flags,
// floors and comments.
class ISelectable
{
public:
    virtual ~ISelectable() = default;
    // Display name.
    virtual QString Name() const = 0;
    // Sort key of the display name.
    virtual QString OrderableName() const = 0;
    // The floors the item lies on, in order; empty for items without a floor.
    virtual QList<std::shared_ptr<Floor>> GetFloors() const = 0;
    virtual bool IsOnFloor(const Floor* floor) const = 0;
};

} // namespace vanrik
