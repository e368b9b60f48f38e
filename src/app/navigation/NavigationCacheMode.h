#pragma once

namespace vanrik {

// Whether a frame keeps a page it leaves: Disabled makes a new page on every navigation to its type, Required keeps
// the one page and shows it again on every later navigation to its type in that frame, as it was left.
enum class NavigationCacheMode { Disabled, Required };

} // namespace vanrik
