#pragma once

#include <QGraphicsScene>

namespace vanrik {

// The plan's drawing layer: a scene in canvas units holding zones, elements, flags and their adorners.
// Its BSP index answers hit tests; the view's transform does pan and zoom, so no item moves for them.
class NoBindingCanvas : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit NoBindingCanvas(QObject* parent = nullptr);
};

} // namespace vanrik
