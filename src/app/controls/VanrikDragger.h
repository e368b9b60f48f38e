#pragma once

#include <QVariant>
#include <functional>

class QPoint;
class QWidget;

namespace vanrik {

// Marks the widgets that accept a drop of the program's own pointer drag (sidebar, drawer) and what they do with
// it. Both travel as properties of the widget, so a child under the pointer finds its droppable ancestor.
class VanrikDragger
{
public:
    // The dragged item as the source hands it over, and the drop position in the target's coordinates.
    using DropCommand = std::function<void(const QVariant& item, const QPoint& position)>;

    static void SetVanrikCanDrop(QWidget* widget, bool canDrop);
    static bool GetVanrikCanDrop(const QWidget* widget);
    static void SetVanrikDropCommand(QWidget* widget, DropCommand command);
    static DropCommand GetVanrikDropCommand(const QWidget* widget);

    // The widget itself when it accepts drops, else its nearest ancestor that does; none at the top.
    static QWidget* GetFirstDroppableParent(QWidget* widget);
};

} // namespace vanrik
