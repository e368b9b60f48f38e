#pragma once

#include <cstdint>

namespace vanrik {

// The order of the actuators in an export ("Standard", "Alphabetisch", "Adressierung" on the export page).
enum class ExportSortOrder : std::int32_t {
    Standard = 0,
    Alphabetical = 1,
    Adressierung = 2,
};

} // namespace vanrik
