#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/model/Comment.h"
#include "utility/IClock.h"

namespace vanrik {

// A comment: "id", "type" (owner kind as its number), "elementId", "isChecked", "message", "created",
// "userMail", "tokens", always in this order. Deletion and import times, the owner object and the other members
// are never written and their keys are skipped when read.
//
// A comment is read through its constructor, so Created is the time of reading until a "created" key replaces
// it. A missing or null "message" reads as the empty text; an owner kind that names no kind fails the read.
class CommentContract
{
public:
    // A null comment is written as null.
    static void write(JsonWriter& writer, const Comment* value);
    // null reads as a null pointer.
    static CommentPtr read(const JsonElement& element, const IClock& clock = *systemClock());
};

} // namespace vanrik
