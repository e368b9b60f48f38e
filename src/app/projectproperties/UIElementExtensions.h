#pragma once

#include <QGraphicsItem>
#include <QGraphicsObject>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QList>
#include <QVector2D>
#include <QWidget>

namespace vanrik {

// Walks of the widget tree and of the plan's graphics items. Upwards a widget goes to its parent widget, an item
// to its parent item and, at the top of a scene shown in a proxy, to the proxy.
class UIElementExtensions
{
public:
    // The object itself when it is a T, else its nearest ancestor that is one; none at the top.
    template <typename T>
    static T* GetParentOfType(QObject* element)
    {
        for (QObject* current = element; current; current = parentOf(current))
            if (auto* match = qobject_cast<T*>(current))
                return match;
        return nullptr;
    }

    // Every T below the widget, in order; a match is not searched further.
    template <typename T>
    static QList<T*> GetAllChildren(QWidget* element)
    {
        QList<T*> found;
        if (!element)
            return found;
        for (QObject* child : element->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget)
                continue;
            if (auto* match = qobject_cast<T*>(widget))
                found.append(match);
            else
                found.append(GetAllChildren<T>(widget));
        }
        return found;
    }

    // Places an item on the canvas: top first, then left.
    static void SetPosition(QGraphicsItem* element, const QVector2D& position)
    {
        element->setY(double(position.y()));
        element->setX(double(position.x()));
    }
    static void SetPosition(QWidget* element, const QVector2D& position)
    {
        element->move(int(position.x()), int(position.y()));
    }

    // Whether the element is the ancestor or lies below it.
    static bool IsChild(const QObject* ancestor, QObject* element)
    {
        for (QObject* current = element; current; current = parentOf(current))
            if (current == ancestor)
                return true;
        return false;
    }

    static QObject* parentOf(QObject* object)
    {
        if (auto* item = qobject_cast<QGraphicsObject*>(object)) {
            if (QGraphicsObject* parent = item->parentObject())
                return parent;
            if (item->scene() && !item->scene()->views().isEmpty())
                return item->scene()->views().first();
            return nullptr;
        }
        if (auto* widget = qobject_cast<QWidget*>(object)) {
            if (QWidget* parent = widget->parentWidget())
                return parent;
            if (QGraphicsProxyWidget* proxy = widget->graphicsProxyWidget())
                return proxy;
            return nullptr;
        }
        return object ? object->parent() : nullptr;
    }
};

} // namespace vanrik
