#include "data/json/VanrikUICompJsonContext.h"

#include "data/json/JsonWebAddress.h"

namespace vanrik {

namespace {

constexpr QStringView kUpdaterResponseTypeName = u"UnpackagedUpdaterResponse";

struct UpdaterResponseKeys
{
    JsonKey currentVersion{u"CurrentVersion"};
    JsonKey updatePath{u"UpdatePath"};
    JsonKey updateHash{u"UpdateHash"};
    JsonKey skipUpdatePromptFrom{u"SkipUpdatePromptFrom"};
};

const UpdaterResponseKeys& updaterResponseKeys()
{
    static const UpdaterResponseKeys k;
    return k;
}

} // namespace

void VanrikUICompJsonContext::Write(JsonWriter& w, const UnpackagedUpdaterResponse& v)
{
    const UpdaterResponseKeys& k = updaterResponseKeys();
    w.writeStartObject();
    w.writePropertyName(k.currentVersion);
    Write(w, v.CurrentVersion);
    w.writePropertyName(k.updatePath);
    w.writeString(v.UpdatePath);
    w.writePropertyName(k.updateHash);
    w.writeString(v.UpdateHash);
    w.writePropertyName(k.skipUpdatePromptFrom);
    Write(w, v.SkipUpdatePromptFrom);
    w.writeEndObject();
}

std::optional<UnpackagedUpdaterResponse> VanrikUICompJsonContext::ReadUnpackagedUpdaterResponse(const JsonElement& e)
{
    if (e.isNull())
        return std::nullopt;
    UnpackagedUpdaterResponse v;
    bool version = false, path = false, hash = false;
    for (const auto& m : e.membersOf(kUpdaterResponseTypeName)) {
        if (m.is(u"CurrentVersion")) {
            v.CurrentVersion = ReadVersion(m.nonNullParameter(kUpdaterResponseTypeName, u"CurrentVersion"));
            version = true;
        } else if (m.is(u"UpdatePath")) {
            const JsonElement& x = m.nonNullParameter(kUpdaterResponseTypeName, u"UpdatePath");
            if (!JsonWebAddress::IsHttpAddress(x.getString()))
                x.fail(QStringLiteral("The update path is not an http or https address."));
            v.UpdatePath = x.getString();
            path = true;
        } else if (m.is(u"UpdateHash")) {
            v.UpdateHash = m.nonNullParameter(kUpdaterResponseTypeName, u"UpdateHash").getString();
            hash = true;
        } else if (m.is(u"SkipUpdatePromptFrom")) {
            v.SkipUpdatePromptFrom = m.value().getNullable(ReadVersion);
        }
    }
    e.requireKeys(kUpdaterResponseTypeName, {{u"CurrentVersion", version}, {u"UpdatePath", path}, {u"UpdateHash", hash}});
    return v;
}

void VanrikUICompJsonContext::Write(JsonWriter& w, const Version& v)
{
    w.writeString(v.toString());
}

void VanrikUICompJsonContext::Write(JsonWriter& w, const std::optional<Version>& v)
{
    if (v)
        Write(w, *v);
    else
        w.writeNull();
}

Version VanrikUICompJsonContext::ReadVersion(const JsonElement& e)
{
    const QString text = e.kind() == JsonKind::String ? e.getString() : QString();
    // Exactly the components: no blanks around them.
    const auto v = text == text.trimmed() ? Version::tryParse(text) : std::nullopt;
    if (!v)
        e.failConvert(u"Version");
    return *v;
}

} // namespace vanrik
