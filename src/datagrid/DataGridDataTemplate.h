#pragma once

#include <functional>
#include <memory>

namespace vanrik {

// Makes the content of an area (row details) for a data item; the view decides what the content is.
class DataGridDataTemplate
{
public:
    using Factory = std::function<std::shared_ptr<void>()>;
    explicit DataGridDataTemplate(Factory factory) : m_factory(std::move(factory)) {}
    std::shared_ptr<void> LoadContent() const { return m_factory ? m_factory() : nullptr; }

private:
    Factory m_factory;
};

} // namespace vanrik
