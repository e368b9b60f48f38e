#pragma once

#include <memory>
#include <vector>

namespace vanrik {

class CompositionVisual;

// Children of a container visual, bottom first.
class VisualCollection
{
public:
    void InsertAtTop(std::shared_ptr<CompositionVisual> visual) { m_visuals.push_back(std::move(visual)); }
    void InsertAtBottom(std::shared_ptr<CompositionVisual> visual)
    {
        m_visuals.insert(m_visuals.begin(), std::move(visual));
    }
    int Count() const { return int(m_visuals.size()); }
    auto begin() const { return m_visuals.begin(); }
    auto end() const { return m_visuals.end(); }

private:
    std::vector<std::shared_ptr<CompositionVisual>> m_visuals;
};

} // namespace vanrik
