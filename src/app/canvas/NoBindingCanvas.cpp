#include "app/canvas/NoBindingCanvas.h"

namespace vanrik {

NoBindingCanvas::NoBindingCanvas(QObject* parent)
    : QGraphicsScene(parent)
{
    setItemIndexMethod(QGraphicsScene::BspTreeIndex);
}

} // namespace vanrik
