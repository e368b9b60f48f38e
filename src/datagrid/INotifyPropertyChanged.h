#pragma once

#include "utility/Signal.h"

#include <QString>

namespace vanrik {

class INotifyPropertyChanged
{
public:
    virtual ~INotifyPropertyChanged() = default;
    virtual Signal<const QString&>& PropertyChanged() = 0;
};

} // namespace vanrik
