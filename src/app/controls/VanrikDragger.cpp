#include "app/controls/VanrikDragger.h"

#include <QPoint>
#include <QVariant>
#include <QWidget>

Q_DECLARE_METATYPE(vanrik::VanrikDragger::DropCommand)

namespace vanrik {

namespace {
constexpr const char* kCanDrop = "VanrikCanDrop";
constexpr const char* kDropCommand = "VanrikDropCommand";
} // namespace

void VanrikDragger::SetVanrikCanDrop(QWidget* widget, bool canDrop)
{
    if (widget)
        widget->setProperty(kCanDrop, canDrop);
}

bool VanrikDragger::GetVanrikCanDrop(const QWidget* widget)
{
    return widget && widget->property(kCanDrop).toBool();
}

void VanrikDragger::SetVanrikDropCommand(QWidget* widget, DropCommand command)
{
    if (widget)
        widget->setProperty(kDropCommand, QVariant::fromValue(std::move(command)));
}

VanrikDragger::DropCommand VanrikDragger::GetVanrikDropCommand(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    return widget->property(kDropCommand).value<DropCommand>();
}

QWidget* VanrikDragger::GetFirstDroppableParent(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (GetVanrikCanDrop(w))
            return w;
    return nullptr;
}

} // namespace vanrik
