#pragma once

namespace vanrik {

class VanrikWindow;

// A page that is told which top-level window hosts it (the main window or an auxiliary window).
class IWindowAwarePage
{
public:
    virtual ~IWindowAwarePage() = default;
    virtual VanrikWindow* CurrentWindow() const = 0;
    virtual void SetCurrentWindow(VanrikWindow* window) = 0;
};

} // namespace vanrik
