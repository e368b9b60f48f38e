#pragma once

#include "data/json/ExportDocumentContracts.h"
#include "data/json/JsonDocument.h"
#include "data/json/JsonWriter.h"
#include "utility/Errors.h"

#include <QString>
#include <functional>

namespace vanrik::test {

inline JsonElement parse(const char* json) { return JsonDocument::parse(json).root(); }

// The text a write function puts out.
template <typename F>
QString written(F&& write)
{
    JsonWriter w;
    write(w);
    return w.toString();
}

// The text of an export document or one of its records.
template <typename T>
QString writeExportDocument(const T& v)
{
    JsonWriter w;
    ExportDocumentContracts::Write(w, v);
    return w.toString();
}

// The message of the failure the call raises.
inline QString failureOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const VanrikError& e) {
        return e.message();
    }
    return QStringLiteral("(no failure)");
}

} // namespace vanrik::test
