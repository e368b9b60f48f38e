#include "data/json/VanrikCommentsExportContract.h"

#include "data/json/CommentContract.h"
#include "data/json/JsonCollections.h"
#include "data/json/JsonDocument.h"
#include "data/json/VanrikCommentsExportElementContract.h"

namespace vanrik {

namespace {

struct CommentsExportKeys
{
    JsonKey Version{u"version"};
    JsonKey ProjectId{u"projectId"};
    JsonKey Comments{u"comments"};
    JsonKey Elements{u"elements"};
};

const CommentsExportKeys& commentsExportKeys()
{
    static const CommentsExportKeys k;
    return k;
}

constexpr QStringView kCommentsExportTypeName = u"VanrikCommentsExport";

} // namespace

void VanrikCommentsExportContract::write(JsonWriter& w, const VanrikCommentsExport& v)
{
    const CommentsExportKeys& k = commentsExportKeys();
    w.writeStartObject();
    w.writePropertyName(k.Version);
    w.writeNumber(v.Version);
    w.writePropertyName(k.ProjectId);
    w.writeOptional(v.ProjectID);
    w.writePropertyName(k.Comments);
    if (v.Comments)
        JsonCollections::writeArray(w, *v.Comments, [](JsonWriter& w, const CommentPtr& c) { CommentContract::write(w, c.get()); });
    else
        w.writeNull();
    w.writePropertyName(k.Elements);
    if (v.Elements)
        JsonCollections::writeArray(w, *v.Elements, &VanrikCommentsExportElementContract::writeNullable);
    else
        w.writeNull();
    w.writeEndObject();
}

VanrikCommentsExport VanrikCommentsExportContract::read(const JsonElement& element, const IClock& clock)
{
    if (element.kind() != JsonKind::Object)
        element.failConvert(kCommentsExportTypeName);
    VanrikCommentsExport v;
    for (const auto& m : element.membersOf(kCommentsExportTypeName)) {
        const JsonElement& e = m.value();
        if (m.is(u"version")) {
            v.Version = m.nonNull(kCommentsExportTypeName).getInt32();
        } else if (m.is(u"projectId")) {
            v.ProjectID = e.getNullable([](const JsonElement& x) { return x.getGuid(); });
        } else if (m.is(u"comments")) {
            v.Comments = e.getNullable([&clock](const JsonElement& x) {
                return JsonCollections::readArray<CommentPtr>(
                    x, [&clock](const JsonElement& item) { return CommentContract::read(item, clock); });
            });
        } else if (m.is(u"elements")) {
            v.Elements = e.getNullable([](const JsonElement& x) {
                return JsonCollections::readArray<std::optional<VanrikCommentsExportElement>>(
                    x, &VanrikCommentsExportElementContract::readNullable);
            });
        }
    }
    return v;
}

QByteArray VanrikCommentsExportContract::toUtf8(const VanrikCommentsExport& value)
{
    JsonWriter w;
    write(w, value);
    return w.toByteArray();
}

VanrikCommentsExport VanrikCommentsExportContract::fromUtf8(QByteArrayView utf8, const IClock& clock)
{
    const JsonDocument doc = JsonDocument::parse(utf8);
    return read(doc.root(), clock);
}

} // namespace vanrik
