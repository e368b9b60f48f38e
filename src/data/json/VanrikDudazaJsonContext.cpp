#include "data/json/VanrikDudazaJsonContext.h"

#include "data/json/JsonDocument.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {

constexpr QStringView kWebViewMessageTypeName = u"VanrikWebViewMessage";

const JsonKey& keyTarget()
{
    static const JsonKey k(u"target");
    return k;
}
const JsonKey& keyMessageType()
{
    static const JsonKey k(u"messageType");
    return k;
}
const JsonKey& keyMessage()
{
    static const JsonKey k(u"message");
    return k;
}

} // namespace

void VanrikDudazaJsonContext::Write(JsonWriter& w, const VanrikWebViewMessage& v)
{
    w.writeStartObject();
    w.writePropertyName(keyTarget());
    w.writeString(v.Target);
    w.writePropertyName(keyMessageType());
    w.writeString(v.MessageType);
    w.writePropertyName(keyMessage());
    w.writeString(v.Message);
    w.writeEndObject();
}

QString VanrikDudazaJsonContext::ToJson(const VanrikWebViewMessage& v)
{
    JsonWriter w;
    Write(w, v);
    return w.toString();
}

std::optional<VanrikWebViewMessage> VanrikDudazaJsonContext::ReadVanrikWebViewMessage(const JsonElement& e)
{
    if (e.isNull())
        return std::nullopt;
    VanrikWebViewMessage v;
    bool target = false, messageType = false, message = false;
    for (const auto& m : e.membersOf(kWebViewMessageTypeName)) {
        if (m.is(u"target")) {
            v.Target = m.nonNullParameter(kWebViewMessageTypeName, u"Target").getString();
            target = true;
        } else if (m.is(u"messageType")) {
            v.MessageType = m.nonNullParameter(kWebViewMessageTypeName, u"MessageType").getString();
            messageType = true;
        } else if (m.is(u"message")) {
            v.Message = m.value().getNText();
            message = true;
        }
    }
    e.requireKeys(kWebViewMessageTypeName, {{u"target", target}, {u"messageType", messageType}, {u"message", message}});
    return v;
}

std::optional<VanrikWebViewMessage> VanrikDudazaJsonContext::TryGetTargetedMessage(QStringView text, QStringView target,
                                                                                  ILogger& logger)
{
    if (text.trimmed().isEmpty() || !text.startsWith(u'{'))
        return std::nullopt;
    std::optional<VanrikWebViewMessage> message;
    try {
        message = ReadVanrikWebViewMessage(JsonDocument::parse(text).root());
    } catch (const FormatError& e) {
        logger.LogWarning(QStringLiteral("VanrikWebView received an invalid message."), {}, &e);
        return std::nullopt;
    }
    if (!message || message->Target != target)
        return std::nullopt;
    return message;
}

} // namespace vanrik
