#pragma once

#include "data/json/WordPressPostContent.h"

#include <optional>

namespace vanrik {

// A help-site page reply; only its content object is read.
struct WordPressPostResponse
{
    std::optional<WordPressPostContent> Content;
};

} // namespace vanrik
