#pragma once

namespace vanrik {

// The animation asked for a navigation. Carried with the navigation; the frame itself switches at once.
enum class NavigationTransition
{
    Default,
    Suppress,
    Entrance,
    Slide,
    DrillIn,
};

} // namespace vanrik
