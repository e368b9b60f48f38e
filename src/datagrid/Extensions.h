#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace vanrik {

class DataGridStyle;

// Suspends the change handling of one property of one object while the grid writes that property itself
// (undoing a rejected value, coercing, mirroring internal state). Suspensions nest per object and property.
class Extensions
{
public:
    Extensions() = delete;

    static bool IsHandlerSuspended(const void* object, const QString& property);
    static void SuspendHandler(const void* object, const QString& property, bool suspend);
    // Runs write with the property's handling suspended, resumed also when write throws.
    static void SetValueNoCallback(const void* object, const QString& property, const std::function<void()>& write);
    // Gives an element a style: a style that names no target type is not taken; no style clears the element's.
    static void SetStyleWithType(std::shared_ptr<const DataGridStyle>& elementStyle,
                                 const std::shared_ptr<const DataGridStyle>& style);
};

} // namespace vanrik
