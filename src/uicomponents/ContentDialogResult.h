#pragma once

namespace vanrik {

// How a content dialog was closed: None by the close button, Escape or being hidden.
enum class ContentDialogResult : int { None = 0, Primary = 1, Secondary = 2 };

// The button that Enter presses.
enum class ContentDialogButton : int { None = 0, Primary = 1, Secondary = 2, Close = 3 };

} // namespace vanrik
