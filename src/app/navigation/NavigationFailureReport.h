#pragma once

#include "utility/Signal.h"

#include <QString>
#include <memory>

namespace vanrik {

class Frame;
class ILogger;

// A failed navigation of a window's frame leaves its breadcrumb with crash reporting and in the log, is sent to
// crash reporting and is thrown again, so that it reaches the handler of unhandled failures instead of leaving an
// empty frame. Without a logger of its own the report logs under this class's category.
class NavigationFailureReport
{
public:
    static Connection Attach(Frame* frame, QString breadcrumb, std::shared_ptr<ILogger> logger = nullptr);
};

} // namespace vanrik
