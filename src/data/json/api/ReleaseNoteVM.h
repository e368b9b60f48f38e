#pragma once

#include "utility/DateTimeOffset.h"
#include "utility/NText.h"

namespace vanrik::api {

// One release note as the release notes route answers it.
struct ReleaseNoteVM
{
    DateTimeOffset PublishDate;
    NText Title;
    NText RawContent;
    NText Source;

    friend bool operator==(const ReleaseNoteVM&, const ReleaseNoteVM&) = default;
};

} // namespace vanrik::api
