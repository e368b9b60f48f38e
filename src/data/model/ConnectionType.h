#pragma once

namespace vanrik {

// How an element is connected: directly to the control panel, through a coupler, or through building
// automation; the number is stored.
enum class ConnectionType : int { DIRECT = 0, KOPPLER = 1, GA = 2 };

} // namespace vanrik
