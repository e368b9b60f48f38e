#pragma once

#include "utility/Signal.h"

namespace vanrik {

// Decides when the project page's open info bars are to be closed.
class IInfoBarDismissalService
{
public:
    virtual ~IInfoBarDismissalService() = default;
    Signal<> DismissInfoBars;
    virtual void Dispose() = 0;
};

} // namespace vanrik
