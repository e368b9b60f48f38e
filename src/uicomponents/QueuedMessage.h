#pragma once

#include "utility/NText.h"

#include <QString>

namespace vanrik {

// A plain message asked for while no window was registered; shown once one registers.
struct QueuedMessage
{
    QString Message;
    NText Title;

    friend bool operator==(const QueuedMessage&, const QueuedMessage&) = default;
};

} // namespace vanrik
