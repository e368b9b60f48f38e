#pragma once

namespace vanrik {

// The icon set chosen for a new project.
enum class PreferredIcons : int { None = 0, Swiss = 1, International = 2 };

} // namespace vanrik
