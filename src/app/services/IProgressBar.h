#pragma once

#include "utility/Signal.h"

#include <memory>
#include <stop_token>

namespace vanrik {

class ProgressReporter;

// The progress bar shown while a project opens.
class IProgressBar
{
public:
    virtual ~IProgressBar() = default;

    // Raised once the bar has been shown.
    Signal<> Loaded;
    virtual bool IsLoaded() const = 0;

    // The faster animation used for long operations.
    virtual void SetBoosterMode(bool value) = 0;
    virtual bool BoosterMode() const = 0;
    // Shows a cancel button that requests a stop on the source while the source still exists.
    virtual void MakeOperationCancellable(std::weak_ptr<std::stop_source> source) = 0;
    // Empties the cancellation slot; the cancel button then does nothing.
    virtual void ClearCancellationSource() = 0;
    // Follows the reporter's fractions 0 to 1.
    virtual void SetProgressIndicator(std::shared_ptr<ProgressReporter> progress) = 0;
};

} // namespace vanrik
