#pragma once

#include <QString>
#include <functional>

namespace vanrik {

// Navigation parameter of the sign-in page from the first-run welcome page: the start the user chose
// ("firstRunStartViewer" or "firstRunStartingQuillet") and what runs after a successful sign-in instead of going
// back.
struct LoginViewPageParameter
{
    QString Mode;
    std::function<void()> Continuation;
};

} // namespace vanrik
