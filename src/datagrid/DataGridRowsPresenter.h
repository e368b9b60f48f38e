#pragma once

#include "datagrid/DataGridElement.h"

#include <QSizeF>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

// The panel of rows and group headers: its children are every realised element, displayed or waiting for
// reuse. It owns them.
class DataGridRowsPresenter
{
public:
    const std::vector<std::shared_ptr<DataGridElement>>& Children() const { return m_children; }
    bool Contains(const DataGridElement* element) const
    {
        return std::any_of(m_children.begin(), m_children.end(),
                           [element](const std::shared_ptr<DataGridElement>& e) { return e.get() == element; });
    }
    void Add(std::shared_ptr<DataGridElement> element) { m_children.push_back(std::move(element)); }
    std::shared_ptr<DataGridElement> Remove(const DataGridElement* element)
    {
        const auto it = std::find_if(m_children.begin(), m_children.end(),
                                     [element](const std::shared_ptr<DataGridElement>& e) { return e.get() == element; });
        if (it == m_children.end())
            return nullptr;
        std::shared_ptr<DataGridElement> removed = *it;
        m_children.erase(it);
        return removed;
    }
    std::vector<std::shared_ptr<DataGridElement>> Clear() { return std::exchange(m_children, {}); }
    std::shared_ptr<DataGridElement> Find(const DataGridElement* element) const
    {
        for (const auto& e : m_children) {
            if (e.get() == element)
                return e;
        }
        return nullptr;
    }

private:
    std::vector<std::shared_ptr<DataGridElement>> m_children;
};

} // namespace vanrik
