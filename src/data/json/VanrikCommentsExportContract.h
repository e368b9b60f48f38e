#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/model/VanrikCommentsExport.h"
#include "utility/IClock.h"

#include <QByteArray>
#include <QByteArrayView>

namespace vanrik {

// The comments exchange body: "version", "projectId", "comments", "elements", always in this order. The file
// around it (header line, encryption) belongs to the comments exchange.
class VanrikCommentsExportContract
{
public:
    static void write(JsonWriter& writer, const VanrikCommentsExport& value);
    static VanrikCommentsExport read(const JsonElement& element, const IClock& clock = *systemClock());

    // Compact UTF-8 bytes of the body, and the body read back from them (FormatError for anything that does not
    // fit; no partial value).
    static QByteArray toUtf8(const VanrikCommentsExport& value);
    static VanrikCommentsExport fromUtf8(QByteArrayView utf8, const IClock& clock = *systemClock());
};

} // namespace vanrik
