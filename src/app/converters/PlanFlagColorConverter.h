#pragma once

#include <QBrush>

namespace vanrik {

// The colour of a plan flag's comment state: grey when all comments are resolved, orange otherwise.
class PlanFlagColorConverter
{
public:
    static const QBrush& GetFlagBrush(bool allCommentsResolved);
};

} // namespace vanrik
