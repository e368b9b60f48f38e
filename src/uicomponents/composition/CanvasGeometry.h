#pragma once

#include <QPainterPath>

namespace vanrik {

class CanvasPathBuilder;

// An outline made by a CanvasPathBuilder; immutable once made.
class CanvasGeometry
{
public:
    explicit CanvasGeometry(QPainterPath path) : m_path(std::move(path)) {}
    static std::shared_ptr<CanvasGeometry> CreatePath(const CanvasPathBuilder& builder);

    const QPainterPath& Path() const { return m_path; }

private:
    QPainterPath m_path;
};

} // namespace vanrik
