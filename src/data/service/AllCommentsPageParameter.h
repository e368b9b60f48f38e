#pragma once

#include "utility/NText.h"

#include <any>

namespace vanrik {

// Navigation parameter. PrepopulateLocation is handed to the page's property of the same name.
struct AllCommentsPageParameter
{
    NText ScrollToCommentId;
    std::any PrepopulateLocation;
};

} // namespace vanrik
