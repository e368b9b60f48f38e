#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"

#include <QVector2D>
#include <optional>

namespace vanrik {

// An optional vector as the text "X;Y" (for example "12.5;-3"); an absent vector is null.
class NullableVector2Converter
{
public:
    static void write(JsonWriter& writer, const std::optional<QVector2D>& value);
    // null, a value that is not a string, the empty string, or not exactly two parts: absent. A part that is no
    // number: FormatError.
    static std::optional<QVector2D> read(const JsonElement& element);
};

} // namespace vanrik
