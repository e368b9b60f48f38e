#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"

#include <QVector2D>
#include <optional>

namespace vanrik {

// The plain 2-D vector has no serialised members (its coordinates are fields): it is written as {} and any JSON
// object reads as (0, 0). Members whose coordinates must survive use a converter of their own.
class JsonVector2
{
public:
    static void write(JsonWriter& w, const QVector2D&)
    {
        w.writeStartObject();
        w.writeEndObject();
    }
    static void write(JsonWriter& w, const std::optional<QVector2D>& value)
    {
        if (value)
            write(w, *value);
        else
            w.writeNull();
    }
    static QVector2D read(const JsonElement& e)
    {
        e.membersOf(u"Vector2"); // checks that it is an object; every key is skipped
        return QVector2D(0, 0);
    }
    static std::optional<QVector2D> readNullable(const JsonElement& e)
    {
        return e.getNullable([](const JsonElement& x) { return read(x); });
    }
};

} // namespace vanrik
