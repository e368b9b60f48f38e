#pragma once

namespace vanrik {

// How a text control wraps its text (the numbers are those stored in page settings).
enum class TextWrapping { NoWrap = 1, Wrap = 2, WrapWholeWords = 3 };

} // namespace vanrik
