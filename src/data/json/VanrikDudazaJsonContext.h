#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/json/VanrikWebViewMessage.h"
#include "utility/ILogger.h"

#include <QStringView>
#include <optional>

namespace vanrik {

// The application's own contracts, apart from the data library's: the targeted web view message. (Arrays of
// texts and texts use the common collection and value forms.)
class VanrikDudazaJsonContext
{
public:
    static void Write(JsonWriter& w, const VanrikWebViewMessage& value);
    static QString ToJson(const VanrikWebViewMessage& value);
    // All three keys are required; "target" and "messageType" admit no null, "message" does. The document null
    // reads as no message.
    static std::optional<VanrikWebViewMessage> ReadVanrikWebViewMessage(const JsonElement& e);

    // A hosted page's text message for `target`: nothing for a blank text, a text whose first character is not
    // "{", or another target; a text that does not read as a message is logged as a warning and gives nothing.
    static std::optional<VanrikWebViewMessage> TryGetTargetedMessage(QStringView text, QStringView target, ILogger& logger);
};

} // namespace vanrik
