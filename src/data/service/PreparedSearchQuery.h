#pragma once

#include <QStringList>

namespace vanrik {

// A query ready for matching: its words upper-cased, in the order they stand in the query; never an empty word.
struct PreparedSearchQuery
{
    QStringList Terms;

    friend bool operator==(const PreparedSearchQuery&, const PreparedSearchQuery&) = default;
};

} // namespace vanrik
