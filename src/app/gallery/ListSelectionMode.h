#pragma once

namespace vanrik {

// How many items of a list the user may select.
enum class ListSelectionMode { None = 0, Single = 1, Multiple = 2, Extended = 3 };

} // namespace vanrik
