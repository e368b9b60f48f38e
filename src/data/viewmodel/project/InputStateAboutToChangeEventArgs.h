#pragma once

#include "data/viewmodel/project/ViewInputState.h"

namespace vanrik {

// Handed to the listeners before the editor mode changes; one that sets Cancel keeps the old mode.
struct InputStateAboutToChangeEventArgs
{
    ViewInputState OldState = ViewInputState::Normal;
    ViewInputState NewState = ViewInputState::Normal;
    bool Cancel = false;
};

} // namespace vanrik
