#pragma once

#include "data/export/ExportSortOrder.h"
#include "data/export/ExportType.h"
#include "data/export/ZoneFilter.h"
#include "data/json/FeatureFlagResponse.h"
#include "data/json/FlagPostResponse.h"
#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/json/ProjectMetaMessage.h"

#include <QByteArray>

namespace vanrik {

// Messages from the host to its preview pages and the project title report; only ever written. Every key is
// always written, enumerations as their numbers. The preview's filter messages (arrays of texts) and its saved
// visible properties (export kind names to arrays of texts) use the collection contracts of JsonCollections.
class PreviewMessageContracts
{
public:
    static void Write(JsonWriter& w, const FeatureFlagResponse& value);
    static void Write(JsonWriter& w, const FlagPostResponse& value);
    static void Write(JsonWriter& w, const ProjectMetaMessage& value);
    // The compact text of each, as the preview receives it.
    static QString ToJson(const FeatureFlagResponse& value);
    static QString ToJson(const FlagPostResponse& value);
    // The request body: UTF-8 without byte-order mark.
    static QByteArray ToUtf8(const ProjectMetaMessage& value);

    // Export kinds, sort orders and zone filters travel as numbers; only numbers are read back.
    static void Write(JsonWriter& w, ExportType value);
    static void Write(JsonWriter& w, ExportSortOrder value);
    static void Write(JsonWriter& w, ZoneFilter value);
    static ExportType ReadExportType(const JsonElement& e);
    static ExportSortOrder ReadExportSortOrder(const JsonElement& e);
    static ZoneFilter ReadZoneFilter(const JsonElement& e);
};

} // namespace vanrik
