#pragma once

namespace vanrik {

// How a page was reached: a new navigation or a step back through the back stack.
enum class NavigationMode
{
    New,
    Back,
};

} // namespace vanrik
