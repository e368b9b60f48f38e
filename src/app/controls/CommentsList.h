#pragma once

#include "utility/NText.h"
#include "utility/Signal.h"

namespace vanrik {

// What the comment lists share across the window: the description of the item whose comments box had the focus
// last (a zone's or an element's name), for the plan's "comment with position" entry.
class CommentsList
{
public:
    static NText GetLastFocusedBoxDescription();
    // Called by a comments box when it takes the focus; none when no box has it any more.
    static void SetLastFocusedBoxDescription(const NText& description);
    // Raised after the description changed.
    static Signal<>& LastFocusedBoxChanged();
};

} // namespace vanrik
