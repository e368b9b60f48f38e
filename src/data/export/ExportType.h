#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace vanrik {

// The export kinds; the number is what documents and messages carry, the name is the key of saved preview settings.
enum class ExportType : std::int32_t {
    CompleteMatrix = 0,
    MinimalMatrix = 1,
    OverviewMatrix = 2,
    ZoneMatrix = 3,
    Pruefbuch = 4,
    Pruefplan = 5,
    SensorList = 6,
    ActuatorList = 7,
    FavoriteList = 8,
    ZoneList = 9,
    QuilletMatrix = 10,
    AggregatedPruefbuch = 11,
    MinimalPruefplan = 12,
};

// The declared member names.
inline constexpr std::pair<ExportType, std::u16string_view> kExportTypeNames[] = {
    {ExportType::CompleteMatrix, u"CompleteMatrix"},
    {ExportType::MinimalMatrix, u"MinimalMatrix"},
    {ExportType::OverviewMatrix, u"OverviewMatrix"},
    {ExportType::ZoneMatrix, u"ZoneMatrix"},
    {ExportType::Pruefbuch, u"Pruefbuch"},
    {ExportType::Pruefplan, u"Pruefplan"},
    {ExportType::SensorList, u"SensorList"},
    {ExportType::ActuatorList, u"ActuatorList"},
    {ExportType::FavoriteList, u"FavoriteList"},
    {ExportType::ZoneList, u"ZoneList"},
    {ExportType::QuilletMatrix, u"QuilletMatrix"},
    {ExportType::AggregatedPruefbuch, u"AggregatedPruefbuch"},
    {ExportType::MinimalPruefplan, u"MinimalPruefplan"},
};

} // namespace vanrik
