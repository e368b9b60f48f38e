#pragma once

#include <memory>
#include <vector>

namespace vanrik {

class CompositionShape;

// The shapes of a container or a shape visual, drawn in order: later ones over earlier ones.
class CompositionShapeCollection
{
public:
    void Append(std::shared_ptr<CompositionShape> shape) { m_shapes.push_back(std::move(shape)); }
    int Count() const { return int(m_shapes.size()); }
    const std::shared_ptr<CompositionShape>& At(int index) const { return m_shapes.at(std::size_t(index)); }
    auto begin() const { return m_shapes.begin(); }
    auto end() const { return m_shapes.end(); }

private:
    std::vector<std::shared_ptr<CompositionShape>> m_shapes;
};

} // namespace vanrik
