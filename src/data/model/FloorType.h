#pragma once

namespace vanrik {

enum class FloorType { NormalFloor = 0, Schema = 1 };

} // namespace vanrik
