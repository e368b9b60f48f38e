#pragma once

#include "utility/ViewModelBase.h"

namespace vanrik {

// The zen-mode switch shared by every error list of a project, remembered per user.
class IErrorCheckingListViewState : public ViewModelBase
{
public:
    static constexpr const char* ZenModeProperty = "ZenMode";

    ~IErrorCheckingListViewState() override = default;

    virtual bool ZenMode() const = 0;
    virtual void SetZenMode(bool value) = 0;
    // Loads the saved switch once and removes the saved value.
    virtual void RestoreState() = 0;
    virtual void SaveState() = 0;
};

} // namespace vanrik
