#pragma once

#include "data/model/Sensortype.h"

#include <QString>
#include <memory>
#include <vector>

namespace vanrik {

// One header of the sidebar's grid of sensor types: the category text and its types, filled once.
class SensortypeGroup
{
public:
    SensortypeGroup(QString key, std::vector<std::shared_ptr<Sensortype>> items)
        : m_key(std::move(key)), m_items(std::move(items))
    {
    }

    const QString& Key() const noexcept { return m_key; }
    const std::vector<std::shared_ptr<Sensortype>>& Items() const noexcept { return m_items; }

private:
    QString m_key;
    std::vector<std::shared_ptr<Sensortype>> m_items;
};

} // namespace vanrik
