#pragma once

#include "uicomponents/composition/CompositionGeometry.h"
#include "uicomponents/composition/CompositionPath.h"


namespace vanrik {

class CompositionPathGeometry final : public CompositionGeometry
{
public:
    CompositionPathGeometry(std::shared_ptr<Compositor> compositor, QPainterPath path)
        : CompositionGeometry(std::move(compositor)), m_path(std::move(path)) {}

    const QPainterPath& Path() const override { return m_path; }

private:
    QPainterPath m_path;
};

} // namespace vanrik
