#include "data/json/PreviewMessageContracts.h"

#include "data/json/JsonCollections.h"

namespace vanrik {

namespace {

struct PreviewMessageKeys
{
    JsonKey navigationEnabled{u"navigationEnabled"};
    JsonKey connectionSummary{u"connectionSummary"};
    JsonKey groupBySystem{u"groupBySystem"};
    JsonKey groupByCategory{u"groupByCategory"};
    JsonKey filterActuatorCategories{u"filterActuatorCategories"};
    JsonKey selectedActuatorCategories{u"selectedActuatorCategories"};
    JsonKey selectedSystemsAndSubsystems{u"selectedSystemsAndSubsystems"};
    JsonKey zoneFilter{u"zoneFilter"};
    JsonKey selectedZoneId{u"selectedZoneId"};
    JsonKey filterSensors{u"filterSensors"};
    JsonKey selectedSensorId{u"selectedSensorId"};
    JsonKey exportColors{u"exportColors"};
    JsonKey exportTextColors{u"exportTextColors"};
    JsonKey selectedExportType{u"selectedExportType"};
    JsonKey exportSortOrder{u"exportSortOrder"};
    JsonKey projectTitle{u"projectTitle"};
};

const PreviewMessageKeys& previewMessageKeys()
{
    static const PreviewMessageKeys k;
    return k;
}

void writeTexts(JsonWriter& w, const std::vector<QString>& texts)
{
    JsonCollections::writeArray(w, texts, [](JsonWriter& w, const QString& t) { w.writeString(t); });
}

} // namespace

void PreviewMessageContracts::Write(JsonWriter& w, const FeatureFlagResponse& v)
{
    const PreviewMessageKeys& k = previewMessageKeys();
    w.writeStartObject();
    w.writePropertyName(k.navigationEnabled);
    w.writeBool(v.NavigationEnabled);
    w.writePropertyName(k.connectionSummary);
    w.writeBool(v.ConnectionSummary);
    w.writeEndObject();
}

void PreviewMessageContracts::Write(JsonWriter& w, const FlagPostResponse& v)
{
    const PreviewMessageKeys& k = previewMessageKeys();
    w.writeStartObject();
    w.writePropertyName(k.groupBySystem);
    w.writeBool(v.GroupBySystem);
    w.writePropertyName(k.groupByCategory);
    w.writeBool(v.GroupByCategory);
    w.writePropertyName(k.filterActuatorCategories);
    w.writeBool(v.FilterActuatorCategories);
    w.writePropertyName(k.selectedActuatorCategories);
    JsonCollections::writeListInt64(w, v.SelectedActuatorCategories);
    w.writePropertyName(k.selectedSystemsAndSubsystems);
    JsonCollections::writeListInt64(w, v.SelectedSystemsAndSubsystems);
    w.writePropertyName(k.zoneFilter);
    Write(w, v.ZoneFilter);
    w.writePropertyName(k.selectedZoneId);
    w.writeOptional(v.SelectedZoneId);
    w.writePropertyName(k.filterSensors);
    w.writeBool(v.FilterSensors);
    w.writePropertyName(k.selectedSensorId);
    w.writeString(v.SelectedSensorId);
    w.writePropertyName(k.exportColors);
    writeTexts(w, v.ExportColors);
    w.writePropertyName(k.exportTextColors);
    writeTexts(w, v.ExportTextColors);
    w.writePropertyName(k.selectedExportType);
    Write(w, v.SelectedExportType);
    w.writePropertyName(k.exportSortOrder);
    Write(w, v.ExportSortOrder);
    w.writeEndObject();
}

void PreviewMessageContracts::Write(JsonWriter& w, const ProjectMetaMessage& v)
{
    w.writeStartObject();
    w.writePropertyName(previewMessageKeys().projectTitle);
    w.writeString(v.ProjectTitle);
    w.writeEndObject();
}

QString PreviewMessageContracts::ToJson(const FeatureFlagResponse& v)
{
    JsonWriter w;
    Write(w, v);
    return w.toString();
}

QString PreviewMessageContracts::ToJson(const FlagPostResponse& v)
{
    JsonWriter w;
    Write(w, v);
    return w.toString();
}

QByteArray PreviewMessageContracts::ToUtf8(const ProjectMetaMessage& v)
{
    JsonWriter w;
    Write(w, v);
    return w.toByteArray();
}

void PreviewMessageContracts::Write(JsonWriter& w, ExportType v)
{
    w.writeNumber(static_cast<std::int32_t>(v));
}

void PreviewMessageContracts::Write(JsonWriter& w, ExportSortOrder v)
{
    w.writeNumber(static_cast<std::int32_t>(v));
}

void PreviewMessageContracts::Write(JsonWriter& w, ZoneFilter v)
{
    w.writeNumber(static_cast<std::int32_t>(v));
}

ExportType PreviewMessageContracts::ReadExportType(const JsonElement& e)
{
    return e.getEnumNumber<ExportType>();
}

ExportSortOrder PreviewMessageContracts::ReadExportSortOrder(const JsonElement& e)
{
    return e.getEnumNumber<ExportSortOrder>();
}

ZoneFilter PreviewMessageContracts::ReadZoneFilter(const JsonElement& e)
{
    return e.getEnumNumber<ZoneFilter>();
}

} // namespace vanrik
