#pragma once

namespace vanrik {

// The blob column of a floor row: Background (with PlanHash) or Pdf.
enum class FloorDataKind { Background = 0, Pdf = 1 };

} // namespace vanrik
