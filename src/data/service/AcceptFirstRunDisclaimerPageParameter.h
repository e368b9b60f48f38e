#pragma once

#include <functional>

namespace vanrik {

// Navigation parameter. Continuation runs once the user has accepted.
struct AcceptFirstRunDisclaimerPageParameter
{
    std::function<void()> Continuation;
};

} // namespace vanrik
