#pragma once

#include <QStringList>

namespace vanrik {

// Names of one side of a connection matrix that match more than one element, or none.
struct ConnectionProblems
{
    QStringList Duplicates;
    QStringList Missing;

    bool HasProblems() const noexcept { return !Duplicates.isEmpty() || !Missing.isEmpty(); }
};

} // namespace vanrik
