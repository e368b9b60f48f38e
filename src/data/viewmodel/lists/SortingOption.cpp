#include "data/viewmodel/lists/SortingOption.h"

#include <array>

namespace vanrik {

namespace {

constexpr std::array<const char*, 8> kNames = {"Type", "Type_DESC", "Floor", "Floor_DESC",
                                               "Room", "Room_DESC", "Number", "Number_DESC"};

} // namespace

QString SortingOptionName(SortingOption option)
{
    const int index = int(option);
    if (index < 0 || index >= int(kNames.size()))
        return QString::number(index);
    return QString::fromLatin1(kNames[std::size_t(index)]);
}

std::optional<SortingOption> ParseSortingOption(const QString& name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == QLatin1String(kNames[i]))
            return SortingOption(int(i));
    }
    return std::nullopt;
}

} // namespace vanrik
