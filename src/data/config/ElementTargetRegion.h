#pragma once

namespace vanrik {

// Which projects, by region, a catalogue entry is meant for.
enum class ElementTargetRegion : int { DeDeOrDeCH = 0, DeDe = 1, DeCh = 2 };

} // namespace vanrik
