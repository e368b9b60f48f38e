#pragma once

#include "data/json/FloorDTO.h"
#include "data/json/JsonExportDocument.h"
#include "data/json/JsonExportDocumentPrivate.h"
#include "data/json/JsonWriter.h"
#include "data/json/PlaneElementPrivateDTO.h"
#include "data/json/PlanElementDTO.h"
#include "data/json/ZoneDTO.h"
#include "data/json/ZonePrivateDTO.h"

#include <QByteArray>

namespace vanrik {

// The JSON export documents and their records; only ever written. Compact, every key escaped by the writer
// ("Ausl\u00F6sebereich"). A private record writes its own keys before those of its public base.
class ExportDocumentContracts
{
public:
    static void Write(JsonWriter& w, const JsonExportDocument& value);
    static void Write(JsonWriter& w, const JsonExportDocumentPrivate& value);
    // The export file's bytes: UTF-8 without byte-order mark.
    static QByteArray ToUtf8(const JsonExportDocument& value);
    static QByteArray ToUtf8(const JsonExportDocumentPrivate& value);

    static void Write(JsonWriter& w, const ZoneDTO& value);
    static void Write(JsonWriter& w, const ZonePrivateDTO& value);
    static void Write(JsonWriter& w, const FloorDTO& value);
    static void Write(JsonWriter& w, const PlanElementDTO& value);
    static void Write(JsonWriter& w, const PlaneElementPrivateDTO& value);
};

} // namespace vanrik
