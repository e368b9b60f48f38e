#pragma once

#include <cstdint>

namespace vanrik {

// The owner kind of an attachment; the same numbers as the comments' owner kinds.
enum class AttachmentType : std::int32_t { Element = 0, Zone = 1, System = 2, General = 3, Flag = 4 };

} // namespace vanrik
