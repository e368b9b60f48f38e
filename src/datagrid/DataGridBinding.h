#pragma once

#include "datagrid/DataGridValueConverter.h"
#include "datagrid/IEnumerator.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace vanrik {

enum class DataGridBindingMode : std::int32_t { OneWay = 0, TwoWay = 1 };
enum class DataGridUpdateSourceTrigger : std::int32_t { Default = 0, Explicit = 1 };

// How a column reads a value from an item and writes it back: the path names the property, the getter and
// setter reach it. With an explicit trigger a change reaches the item only through UpdateSource (the grid's
// commit).
class DataGridBinding
{
public:
    using Getter = std::function<QVariant(const DataItem&)>;
    using Setter = std::function<void(const DataItem&, const QVariant&)>;

    DataGridBinding() = default;
    DataGridBinding(QString path, Getter getter, Setter setter = {})
        : Path(std::move(path)), Get(std::move(getter)), Set(std::move(setter)) {}

    QString Path;
    Getter Get;
    Setter Set;
    std::shared_ptr<const DataGridValueConverter> Converter;
    DataGridBindingMode Mode = DataGridBindingMode::OneWay;
    DataGridUpdateSourceTrigger UpdateSourceTrigger = DataGridUpdateSourceTrigger::Default;
    // The target property may hold no value (an empty text then writes none).
    bool TargetIsNullable = false;

    QVariant Value(const DataItem& item) const;
    // Writes value into the item through the converter; false when the binding cannot write.
    bool UpdateSource(const DataItem& item, const QVariant& value) const;
};

} // namespace vanrik
