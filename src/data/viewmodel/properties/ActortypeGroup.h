#pragma once

#include "data/model/Actortype.h"

#include <QString>
#include <memory>
#include <vector>

namespace vanrik {

// One header of the sidebar's grid of actuator types: the category name ("" for types without one) and its types, filled once.
class ActortypeGroup
{
public:
    ActortypeGroup(QString key, std::vector<std::shared_ptr<Actortype>> items)
        : m_key(std::move(key)), m_items(std::move(items))
    {
    }

    const QString& Key() const noexcept { return m_key; }
    const std::vector<std::shared_ptr<Actortype>>& Items() const noexcept { return m_items; }

private:
    QString m_key;
    std::vector<std::shared_ptr<Actortype>> m_items;
};

} // namespace vanrik
