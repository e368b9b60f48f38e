#pragma once

#include "utility/NText.h"

namespace vanrik {

// The content object of a help-site page read in the edit context.
struct WordPressPostContent
{
    NText RawContent;
};

} // namespace vanrik
