#pragma once

#include <exception>
#include <functional>

namespace vanrik {

// Where every failure that ends a fire-and-forget task goes; the shell installs the real
// handler (crash reporting). Until then failures are written to the Qt log.
using UnhandledFailureHandler = std::function<void(std::exception_ptr)>;

void setUnhandledFailureHandler(UnhandledFailureHandler handler);
void reportUnhandledFailure(std::exception_ptr failure) noexcept;

} // namespace vanrik
