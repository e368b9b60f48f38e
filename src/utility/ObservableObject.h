#pragma once

#include "utility/Signal.h"

#include <QAnyStringView>
#include <QString>

namespace vanrik {

// Base of objects that announce changes of their own properties. Handlers receive the property's
// name and run synchronously on the thread that made the change.
class ObservableObject
{
public:
    ObservableObject() = default;
    ObservableObject(const ObservableObject&) = delete;
    ObservableObject& operator=(const ObservableObject&) = delete;
    virtual ~ObservableObject() = default;

    Signal<const QString&> PropertyChanged;

    // Announces a changed property. The name's text is only built when somebody listens, so
    // objects nobody observes (entities during a bulk load) pay nothing.
    void OnPropertyChanged(QAnyStringView propertyName)
    {
        if (PropertyChanged.handlerCount() == 0)
            return;
        PropertyChanged.emit(propertyName.toString());
    }
};

} // namespace vanrik
