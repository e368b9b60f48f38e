#pragma once

#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

namespace vanrik {

// What the warning badge reads of the project checker's error list: how many findings it lists, and its
// zen-mode switch. Raises "BindableProjectErrors" when the list is replaced and "ZenMode" when that changes;
// FindingsChanged when findings come and go.
class IErrorCheckingListVM : public ViewModelBase
{
public:
    static constexpr const char* BindableProjectErrorsProperty = "BindableProjectErrors";
    static constexpr const char* ZenModeProperty = "ZenMode";

    ~IErrorCheckingListVM() override = default;

    virtual int BindableProjectErrorsCount() const = 0;
    virtual bool ZenMode() const = 0;

    Signal<> FindingsChanged;
};

} // namespace vanrik
