#pragma once

#include "datagrid/IEnumerator.h"

#include <functional>
#include <memory>

namespace vanrik {

// Makes the content of an area (a template cell, row details) and shows a data item in it; the view decides
// what the content is. Content is made once and then handed the item of whichever row it belongs to.
class DataGridDataTemplate
{
public:
    using Factory = std::function<std::shared_ptr<void>()>;
    using Binder = std::function<void(const std::shared_ptr<void>& content, const DataItem& item)>;
    explicit DataGridDataTemplate(Factory factory, Binder binder = {})
        : m_factory(std::move(factory)), m_binder(std::move(binder)) {}
    std::shared_ptr<void> LoadContent() const { return m_factory ? m_factory() : nullptr; }
    // Gives the content its data context (null when the row lets go of its item).
    void Bind(const std::shared_ptr<void>& content, const DataItem& item) const
    {
        if (m_binder && content)
            m_binder(content, item);
    }

private:
    Factory m_factory;
    Binder m_binder;
};

} // namespace vanrik
