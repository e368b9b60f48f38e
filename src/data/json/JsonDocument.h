#pragma once

#include "data/json/JsonElement.h"

#include <QByteArrayView>
#include <QStringView>
#include <memory>

class QIODevice;

namespace vanrik {

// A strictly parsed JSON text. Comments, trailing commas, literals such as NaN, invalid UTF-8, text after the root
// value and nesting deeper than 64 levels fail with FormatError naming the JSON path, the line and the byte
// position in the line (both from 0). A UTF-8 byte-order mark at the very start is skipped. Duplicate keys are
// kept in input order (JsonElement::find and key-by-key reading let the later one win).
class JsonDocument
{
public:
    static constexpr int kMaxDepth = 64;

    static JsonDocument parse(QByteArrayView utf8);
    static JsonDocument parse(QStringView text);
    static JsonDocument parse(const char* utf8) { return parse(QByteArrayView(utf8)); }
    // Reads the device to its end.
    static JsonDocument parse(QIODevice& device);

    JsonElement root() const { return JsonElement(m_data, 0); }

private:
    explicit JsonDocument(std::shared_ptr<const JsonData> data) : m_data(std::move(data)) {}
    std::shared_ptr<const JsonData> m_data;
};

} // namespace vanrik
