#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/json/api/ProjectInfoResponse.h"
#include "data/json/api/ReleaseNoteVM.h"

#include <optional>
#include <vector>

namespace vanrik::api {

// The local web API's own contracts (apart from the data library's): the project properties and the release
// notes. Keys are never left out, nulls are written as null. Reading needs every key; members that admit no null
// refuse it. (Export kinds, their tables and arrays of texts use the common forms of the data library.)
class VanrikJsonContext
{
public:
    static void Write(JsonWriter& w, const ProjectInfoResponse& value);
    static std::optional<ProjectInfoResponse> ReadProjectInfoResponse(const JsonElement& e);
    static QByteArray ToUtf8(const ProjectInfoResponse& value);

    static void Write(JsonWriter& w, const std::optional<ReleaseNoteVM>& value);
    static std::optional<ReleaseNoteVM> ReadReleaseNoteVM(const JsonElement& e);
    // The release notes body: a JSON array in feed order.
    static void Write(JsonWriter& w, const std::vector<std::optional<ReleaseNoteVM>>& notes);
    static std::vector<std::optional<ReleaseNoteVM>> ReadReleaseNotes(const JsonElement& e);
    static QByteArray ToUtf8(const std::vector<std::optional<ReleaseNoteVM>>& notes);
};

} // namespace vanrik::api
