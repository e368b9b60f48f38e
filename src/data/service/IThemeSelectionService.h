#pragma once

#include "utility/ViewModelBase.h"

namespace vanrik {

// The colour theme the user chose: 0 follow the system, 1 light, 2 dark (the UI framework's numbering).
class IThemeSelectionService : public ViewModelBase
{
public:
    static constexpr int FollowSystem = 0;
    static constexpr int Light = 1;
    static constexpr int Dark = 2;

    virtual int CurrentRequestedTheme() const = 0;
    virtual void SetCurrentRequestedTheme(int theme) = 0;
};

} // namespace vanrik
