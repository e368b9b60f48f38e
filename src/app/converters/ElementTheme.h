#pragma once

namespace vanrik {

// The theme a view asks for: the application's, light or dark.
enum class ElementTheme : int { Default = 0, Light = 1, Dark = 2 };

} // namespace vanrik
