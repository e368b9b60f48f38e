#pragma once

#include "data/model/Comment.h"
#include "data/model/VanrikCommentsExportElement.h"
#include "utility/Guid.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vanrik {

// The body of a comments exchange file: the comments of a project and the connection details of its plan
// elements. Every member starts empty. Items of the lists may be null (null pointers, absent records) when a body
// read from a file holds null items.
struct VanrikCommentsExport
{
    std::int32_t Version = 0;
    std::optional<Guid> ProjectID;
    std::optional<std::vector<CommentPtr>> Comments;
    std::optional<std::vector<std::optional<VanrikCommentsExportElement>>> Elements;
};

} // namespace vanrik
