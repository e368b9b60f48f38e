#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <initializer_list>

namespace vanrik {

// One entry of a picker: the enumeration value and its label.
struct BindableKeyValuePair
{
    int Key = 0;
    QString Value;

    // One pair per entry of a label table, in the table's order.
    template <typename Enum>
    static QList<BindableKeyValuePair> FromLabels(const QMap<Enum, QString>& labels)
    {
        QList<BindableKeyValuePair> pairs;
        pairs.reserve(labels.size());
        for (auto it = labels.cbegin(); it != labels.cend(); ++it)
            pairs.append(BindableKeyValuePair{int(it.key()), it.value()});
        return pairs;
    }
    // One pair per given value, in the given order (for tables whose display order is not the values' order).
    template <typename Enum>
    static QList<BindableKeyValuePair> FromLabels(const QMap<Enum, QString>& labels, std::initializer_list<Enum> order)
    {
        QList<BindableKeyValuePair> pairs;
        pairs.reserve(qsizetype(order.size()));
        for (Enum value : order)
            pairs.append(BindableKeyValuePair{int(value), labels.value(value)});
        return pairs;
    }
    friend bool operator==(const BindableKeyValuePair&, const BindableKeyValuePair&) = default;
};

} // namespace vanrik
