#pragma once

#include "utility/IContext.h"
#include "utility/Signal.h"

#include <functional>
#include <memory>

namespace vanrik {

// Reports fractions 0 to 1 of a long operation. Reports made off the user-interface thread are posted to it,
// so listeners (the progress bar) always hear them there.
class ProgressReporter : public std::enable_shared_from_this<ProgressReporter>
{
public:
    // Without a context every report is announced on the reporting thread.
    explicit ProgressReporter(std::shared_ptr<IContext> context = nullptr) : m_context(std::move(context)) {}

    Signal<double> ProgressChanged;

    void Report(double value);
    double LastValue() const { return m_last; }
    // A callable for operations that take a plain reporter; it keeps the reporter alive.
    std::function<void(double)> AsFunction();

private:
    std::shared_ptr<IContext> m_context;
    double m_last = 0;
};

} // namespace vanrik
