#pragma once

namespace vanrik {

// The kind of alarm source; the number is stored.
enum class DetectorType : int { AM = 0, NAM = 1, RAS = 2, BMA = 3, GA = 4, Anlage = 5 };

} // namespace vanrik
