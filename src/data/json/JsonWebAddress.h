#pragma once

#include "data/json/JsonElement.h"
#include "utility/NText.h"

#include <QStringView>

namespace vanrik {

// Addresses that arrive in replies of web services (links to open, action buttons, feed and item addresses) are
// only taken when they are absolute http or https addresses; anything else (file:, javascript:, relative paths)
// reads as absent, so no caller can be made to open or fetch it.
class JsonWebAddress
{
public:
    static bool IsHttpAddress(QStringView text);
    // A JSON string or null as getNText reads it (other kinds fail); a text that is no http(s) address gives null.
    static NText Read(const JsonElement& element);
};

} // namespace vanrik
