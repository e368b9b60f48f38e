#pragma once

#include "utility/NText.h"

#include <QString>

namespace vanrik {

// A targeted message between a hosted web page and the host ("scanner" / "action" / "start").
struct VanrikWebViewMessage
{
    QString Target;
    QString MessageType;
    NText Message;

    friend bool operator==(const VanrikWebViewMessage&, const VanrikWebViewMessage&) = default;
};

} // namespace vanrik
