#pragma once

#include "utility/ObservableObject.h"
#include "utility/Signal.h"

#include <QStringList>

namespace vanrik::test {

// Notes the name of every property change an object announces, in order.
struct PropertyRecorder
{
    explicit PropertyRecorder(ObservableObject& o)
        : connection(o.PropertyChanged.connect([this](const QString& name) { names << name; }))
    {
    }
    QStringList names;
    ScopedConnection connection;
};

} // namespace vanrik::test
