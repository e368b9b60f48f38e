#include "app/controls/CommentsList.h"

namespace vanrik {

namespace {

NText& lastFocused()
{
    static NText description;
    return description;
}

} // namespace

NText CommentsList::GetLastFocusedBoxDescription()
{
    return lastFocused();
}

void CommentsList::SetLastFocusedBoxDescription(const NText& description)
{
    if (lastFocused() == description)
        return;
    lastFocused() = description;
    LastFocusedBoxChanged().emit();
}

Signal<>& CommentsList::LastFocusedBoxChanged()
{
    static Signal<> changed;
    return changed;
}

} // namespace vanrik
