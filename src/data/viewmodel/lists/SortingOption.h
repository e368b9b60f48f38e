#pragma once

#include <QString>
#include <optional>

namespace vanrik {

// The orders of the favourites list; the names are stored as the remembered order.
enum class SortingOption : int {
    Type = 0,
    Type_DESC = 1,
    Floor = 2,
    Floor_DESC = 3,
    Room = 4,
    Room_DESC = 5,
    Number = 6,
    Number_DESC = 7,
};

QString SortingOptionName(SortingOption option);
// The member of exactly that name, or none.
std::optional<SortingOption> ParseSortingOption(const QString& name);

} // namespace vanrik
