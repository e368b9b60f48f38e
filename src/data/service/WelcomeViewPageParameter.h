#pragma once

#include <functional>

namespace vanrik {

// Navigation parameter. Continuation runs when the user leaves the welcome page.
struct WelcomeViewPageParameter
{
    std::function<void()> Continuation;
};

} // namespace vanrik
