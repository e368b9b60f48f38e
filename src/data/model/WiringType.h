#pragma once

namespace vanrik {

// How a line is monitored; the number is stored.
enum class WiringType : int { NotSpecified = 0, UEW1 = 1, UEW2 = 2, UEW3 = 3 };

} // namespace vanrik
