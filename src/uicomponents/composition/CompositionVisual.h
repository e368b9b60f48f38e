#pragma once

#include "uicomponents/composition/CompositionObject.h"

#include <QVector2D>

namespace vanrik {

class CompositionVisual : public CompositionObject
{
public:
    using CompositionObject::CompositionObject;

    QVector2D Size() const { return m_size; }
    void SetSize(QVector2D size) { ThrowIfClosed(); m_size = size; }

private:
    QVector2D m_size;
};

} // namespace vanrik
