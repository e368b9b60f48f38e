#pragma once

#include "app/services/IProgressBar.h"

#include <QString>
#include <memory>

namespace vanrik {

// An in-window modal pop-up.
class IModalPopup
{
public:
    virtual ~IModalPopup() = default;
    // While true the pop-up offers no way to close it; a change is announced.
    virtual void SetDisableClosing(bool value) = 0;
    virtual bool DisableClosing() const = 0;
};

// The project page's panel for in-window pop-ups, and the maker of the progress bar shown in them.
class IOverlayHost
{
public:
    virtual ~IOverlayHost() = default;
    virtual std::shared_ptr<IProgressBar> CreateProgressBar() = 0;
    // Shows the bar in a new modal pop-up sized to it.
    virtual std::shared_ptr<IModalPopup> AddFixedSizeOverlay(std::shared_ptr<IProgressBar> content,
                                                             const QString& title) = 0;
    // Closes every pop-up on the panel.
    virtual void RemoveAllOverlays() = 0;
};

} // namespace vanrik
