#pragma once

#include "utility/Signal.h"

#include <QString>

namespace vanrik {

class Frame;

// A failed navigation of a window's inner frame is logged under its breadcrumb, sent to crash reporting
// and thrown again, so that it reaches the handler of unhandled failures instead of leaving an empty frame.
class NavigationFailureReport
{
public:
    static Connection Attach(Frame* frame, QString breadcrumb);
};

} // namespace vanrik
