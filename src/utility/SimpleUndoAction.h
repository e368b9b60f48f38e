#pragma once

#include "utility/IUndoableAction.h"

#include <functional>
#include <utility>

namespace vanrik {

// Sets a property back to its old value on undo and to its new value on redo.
template <typename T>
class SimpleUndoAction final : public IUndoableAction
{
public:
    SimpleUndoAction(std::function<void(const T&)> setter, T oldValue, T newValue, QString description)
        : m_setter(std::move(setter)), m_old(std::move(oldValue)), m_new(std::move(newValue)),
          m_description(std::move(description)) {}

    void Undo() override { m_setter(m_old); }
    void Redo() override { m_setter(m_new); }
    QString Description() const override { return m_description; }
    const T& OldValue() const noexcept { return m_old; }
    const T& NewValue() const noexcept { return m_new; }

private:
    std::function<void(const T&)> m_setter;
    T m_old;
    T m_new;
    QString m_description;
};

} // namespace vanrik
