#pragma once

#include <QList>
#include <QMap>
#include <QString>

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
    friend bool operator==(const BindableKeyValuePair&, const BindableKeyValuePair&) = default;
};

} // namespace vanrik
