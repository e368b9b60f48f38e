#pragma once

#include <cstdint>
#include <optional>

namespace vanrik {

// The owner kind of a comment, stored as its number beside the owner's id. System comments carry the system's
// SystemId, not its tag id; General comments belong to the project and have no owner object.
enum class CommentType : std::int32_t { Element = 0, Zone = 1, System = 2, General = 3, Flag = 4 };

} // namespace vanrik
