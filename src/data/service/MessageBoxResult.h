#pragma once

namespace vanrik {

enum class MessageBoxResult : int { None = 0, OK = 1, Cancel = 2, Yes = 6, No = 7 };

} // namespace vanrik
