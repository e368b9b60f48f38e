#pragma once

#include <QPixmap>
#include <QPointF>
#include <QString>
#include <Qt>

namespace vanrik {

// How a drop target answers a drag passing over it. Qt draws no caption of its own; the target shows it where it
// can (a tool tip, a status line).
struct DragOverAnswer
{
    Qt::DropAction action = Qt::IgnoreAction;
    QString caption;
    // The platform's own drag glyph is hidden and `visual` (when not null) follows the pointer, held at `anchor`.
    bool glyphHidden = false;
    QPixmap visual;
    QPointF anchor;
};

} // namespace vanrik
