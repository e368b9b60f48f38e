#include "data/export/ExportTypeTexts.h"

#include "data/strings/Resources.h"

namespace vanrik {

namespace {

struct Keys
{
    ExportType type;
    const char16_t* fileName;
    const char16_t* description;
    const char16_t* swissDescription;
};

constexpr Keys kKeys[] = {
    {ExportType::CompleteMatrix, u"Export_FileName_Matrix", u"Export_CompleteMatrix_Description", nullptr},
    {ExportType::MinimalMatrix, u"Export_FileName_MinimalMatrix", u"Export_MinimalMatrix_Description", nullptr},
    {ExportType::OverviewMatrix, u"Export_FileName_OverviewMatrix", u"Export_OverviewMatrix_Description", nullptr},
    {ExportType::ZoneMatrix, u"Export_FileName_ZoneMatrix", u"Export_ZoneMatrix_Description", nullptr},
    {ExportType::Pruefbuch, u"Export_FileName_Inspectionbook", u"Export_InspectionBook_Description",
     u"Export_InspectionBook_Description_CH"},
    {ExportType::Pruefplan, u"Export_FileName_Inspectionplan", u"Export_InspectionPlan_Description",
     u"Export_InspectionPlan_Description_CH"},
    {ExportType::SensorList, u"Export_FileName_Sensorlist", u"Export_Sensorlist_Description", nullptr},
    {ExportType::ActuatorList, u"Export_FileName_Actuatorlist", u"Export_Actuatorlist_Description", nullptr},
    {ExportType::FavoriteList, u"Export_FileName_Favoritelist", u"Export_Favoritelist_Description", nullptr},
    {ExportType::ZoneList, u"Export_FileName_Zonelist", u"Export_Zonelist_Description", nullptr},
    {ExportType::QuilletMatrix, u"Export_FileName_QuilletMatrix", u"Export_QuilletMatrix_Description", nullptr},
};

const Keys* find(ExportType type)
{
    for (const Keys& k : kKeys)
        if (k.type == type)
            return &k;
    return nullptr;
}

} // namespace

NText ExportTypeTexts::FileName(ExportType type)
{
    const Keys* k = find(type);
    return k ? Resources::Get(k->fileName) : std::nullopt;
}

NText ExportTypeTexts::Description(ExportType type, const QString& region)
{
    const Keys* k = find(type);
    if (!k)
        return std::nullopt;
    if (k->swissDescription && region == u"de-CH")
        return Resources::Get(k->swissDescription);
    return Resources::Get(k->description);
}

} // namespace vanrik
